#pragma once
// Requests of the promotion features: GET with the settings' time limit and a size limit, each
// shown to the driver as {"type":"http","feature","url"} when sent and again with "status" (or
// "error") and "bytes" when answered. Step routines wait on the returned reply.
#include <memory>
#include <string>

#include "engine/platform/http.h"

namespace eng {
class Component;
}

namespace th {

struct PromotionReply {
    bool done = false;
    eng::HttpResponse response;
};

inline constexpr size_t kMaxPictureBytes = 2u << 20;

// The promotion server's address for `pathAndQuery`; "" when no server is set.
std::string promotionAddress(const std::string& pathAndQuery);
// Sends one GET; the reply is filled in on the main thread while `owner` lives (limit 0: the
// settings' reply size limit).
std::shared_ptr<PromotionReply> promotionGet(eng::Component& owner, const std::string& feature, const std::string& url,
                                             size_t maxBytes = 0);

}  // namespace th
