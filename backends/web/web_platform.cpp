/*
 * Connects the engine's platform hooks to the browser through small inline JavaScript functions.
 * The constructor installs two factories to be called later, one for the preference store and one
 * for the HTTP client, while the overrides ask the browser afresh on each call. Language detection
 * stands apart as a free function that shortens the browser's tag.
 */
#include "backends/web/web_platform.h"

#include <emscripten.h>

#include <cstdlib>

#include "backends/web/fetch_http_client.h"
#include "backends/web/web_pref_store.h"

namespace web {

namespace {

EM_JS(int, js_online, (), { return navigator.onLine ? 1 : 0; });
EM_JS(void, js_open_url, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
// The text is copied to the heap with _malloc, so the caller must free it. lengthBytesUTF8 leaves
// out the closing zero, hence the + 1.
EM_JS(char*, js_language, (), {
    const tag = (navigator.languages && navigator.languages[0]) || navigator.language || "en";
    const n = lengthBytesUTF8(tag) + 1;
    const p = _malloc(n);
    stringToUTF8(tag, p, n);
    return p;
});

}  // namespace

WebPlatform::WebPlatform() {
    logToStderr = true;  // the console
    // A null from open, when storage is refused, is passed on to the caller.
    openStore = [](const std::string&, const std::function<void(const std::string&)>& log)
        -> std::unique_ptr<eng::PrefStore> { return WebPrefStore::open(log); };
    makeHttp = [](bool offline) -> std::unique_ptr<eng::HttpClient> {
        auto http = std::make_unique<FetchHttpClient>();
        http->offline = offline;
        return http;
    };
}

bool WebPlatform::internetReachable() { return !forcedOffline && js_online() != 0; }

void WebPlatform::launchURL(const std::string& url) { js_open_url(url.c_str()); }

std::string browserLanguage() {
    char* raw = js_language();
    std::string tag = raw ? raw : "en";
    std::free(raw);
    // Browsers say zh-TW / zh-HK for traditional and zh-CN / zh-SG for simplified script.
    if (tag.rfind("zh", 0) == 0) {
        if (tag.find("Hant") != std::string::npos || tag.find("TW") != std::string::npos ||
            tag.find("HK") != std::string::npos || tag.find("MO") != std::string::npos)
            return "zh-Hant";
        if (tag.find("Hans") != std::string::npos || tag.find("CN") != std::string::npos ||
            tag.find("SG") != std::string::npos)
            return "zh-Hans";
        return "zh";
    }
    // "en-US" becomes "en"; without a hyphen find gives npos and the whole tag stays, as with
    // "ja".
    return tag.substr(0, tag.find('-'));
}

}  // namespace web
