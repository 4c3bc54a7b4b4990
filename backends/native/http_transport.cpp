/*
 * Resolves the HTTP module's request function with dlopen and dlsym on first use, then answers
 * later calls from the kept result, success or failure.
 */
#include "backends/native/http_transport.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>

namespace native {

HttpPerform loadHttpPerform(std::string& error) {
    static std::once_flag once;
    static HttpPerform perform = nullptr;
    static std::string failure;
    std::call_once(once, [] {
        std::error_code ec;
        const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
        const std::string file = ec ? kHttpModuleFile : (self.parent_path() / kHttpModuleFile).string();
        void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            failure = std::string("the HTTP module cannot be loaded: ") + dlerror();
            return;
        }
        perform = reinterpret_cast<HttpPerform>(dlsym(module, kHttpPerformSymbol));
        if (!perform) failure = std::string("the HTTP module has no ") + kHttpPerformSymbol;
    });
    // The failure text is kept as well, so each later call reports it again; a failed load is not
    // tried again in this process.
    if (!perform) error = failure;
    return perform;
}

}  // namespace native
