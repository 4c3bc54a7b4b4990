#pragma once
// The wire half of the native HTTP client lives in a module of its own (libtrickhouse_http.so, built
// from backends/native_http/), loaded when the first request is sent: the HTTP and TLS libraries
// behind it cost megabytes of memory as soon as they are loaded, and most runs send nothing.
#include <cstdint>
#include <string>

#include "engine/platform/http.h"

namespace native {

// Runs one request on the calling thread until it is answered, fails or reaches `deadlineNs` (the
// steady clock's count since its epoch).
using HttpPerform = void (*)(const eng::HttpRequest& req, const std::string& base, const std::string& path,
                             int64_t deadlineNs, eng::HttpResponse& out);
inline constexpr const char* kHttpPerformSymbol = "trickhouse_http_perform";
inline constexpr const char* kHttpModuleFile = "libtrickhouse_http.so";

// The module's request function, loaded once per process from the folder of the running program;
// null with `error` set when it cannot be loaded.
HttpPerform loadHttpPerform(std::string& error);

}  // namespace native
