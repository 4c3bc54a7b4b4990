/*
 * Stands in for a device's video player: depending on the mode it answers at once, or fetches the
 * address over the platform's HTTP client and reports whether a non-empty body arrived.
 */
#include "engine/platform/device_apps.h"

#include "engine/platform/http.h"
#include "engine/platform/platform.h"

namespace eng {

void StandInVideoPlayback::prepare(const std::string& url, std::function<void(const std::string&)> done) {
    if (mode == Mode::Prepared) return done("");
    if (mode == Mode::Error) return done("the video player reports an error");
    if (!isHttpAddress(url)) return done("not an http or https address");
    HttpRequest req;
    req.url = url;
    req.timeoutSeconds = timeoutSeconds;
    req.maxBodyBytes = maxBytes;
    // The callback captures only a copy of done, not this object, so a late reply does not depend
    // on the player still existing.
    platform_.http().request(std::move(req), [done](const HttpResponse& r) {
        if (!r.ok()) done(r.error.empty() ? "status " + std::to_string(r.status) : r.error);
        else if (r.body.empty()) done("the video is empty");
        else done("");
    });
}

bool StandInVideoPlayback::setMode(const std::string& name) {
    if (name == "download") mode = Mode::Download;
    else if (name == "prepared") mode = Mode::Prepared;
    else if (name == "error") mode = Mode::Error;
    else return false;
    return true;
}

}  // namespace eng
