/*
 * Fills in a platform's two service factories and opens nothing itself: a store is opened, or an
 * HTTP client built with its offline flag, only when a factory is called.
 */
#include "backends/native/native_services.h"

#include "backends/native/sqlite_pref_store.h"
#include "backends/native/threaded_http_client.h"

namespace native {

void installNativeServices(eng::Platform& platform) {
    platform.openStore = [](const std::string& path, const std::function<void(const std::string&)>& log)
        -> std::unique_ptr<eng::PrefStore> { return eng::SqlitePrefStore::open(path, log); };
    platform.makeHttp = [](bool offline) -> std::unique_ptr<eng::HttpClient> {
        auto http = std::make_unique<ThreadedHttpClient>();
        http->offline = offline;
        return http;
    };
}

}  // namespace native
