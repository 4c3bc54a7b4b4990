/*
 * Builds addresses on the configured promotion server and sends GET requests whose answers land in
 * a shared reply object. A step routine keeps the returned pointer and waits for done.
 */
#include "game/services/promotion/promotion_request.h"

#include "engine/platform/platform.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "game/services/service_settings.h"

namespace th {

std::string promotionAddress(const std::string& pathAndQuery) {
    std::string base = serviceSettings().promotionServer;
    // Callers must test for this empty result before sending. Otherwise trailing slashes are
    // stripped, so pathAndQuery has to bring its own leading slash.
    if (base.empty()) return "";
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + pathAndQuery;
}

std::shared_ptr<PromotionReply> promotionGet(eng::Component& owner, const std::string& feature, const std::string& url,
                                             size_t maxBytes) {
    auto reply = std::make_shared<PromotionReply>();
    eng::Platform& platform = owner.world().platform();
    platform.emit({{"type", "http"}, {"feature", feature}, {"method", "GET"}, {"url", url}});
    eng::HttpRequest req;
    req.url = url;
    req.timeoutSeconds = serviceSettings().httpTimeoutSeconds;
    req.maxBodyBytes = maxBytes ? maxBytes : serviceSettings().httpMaxBodyBytes;
    eng::Ref<eng::Component> self(&owner);
    // The callback co-owns the reply, so the caller may drop its pointer early. Once the owner is
    // gone, nothing is emitted and the reply stays untouched.
    platform.http().request(std::move(req), [reply, self, feature, url](const eng::HttpResponse& r) {
        eng::Component* c = self.get();
        if (!c || !c->isAlive()) return;
        nlohmann::json e = {{"type", "http"}, {"feature", feature}, {"url", url}, {"bytes", r.body.size()}};
        if (r.error.empty()) e["status"] = r.status;
        else e["error"] = r.error;
        c->world().platform().emit(e);
        // Stored before done is set, so whoever sees done finds the answer in place.
        reply->response = r;
        reply->done = true;
    });
    return reply;
}

}  // namespace th
