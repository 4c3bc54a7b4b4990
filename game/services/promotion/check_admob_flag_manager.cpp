/*
 * Asks the promotion server once per component start whether NoAdmobFlag is to be set. The routine
 * waits for the reply without blocking the frame, then publishes the result in two static members
 * that outlive the component and are shared by its instances.
 */
#include "game/services/promotion/check_admob_flag_manager.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/scheduler.h"
#include "game/services/promotion/promotion_replies.h"
#include "game/services/promotion/promotion_request.h"

namespace th {

ENG_REGISTER(CheckAdmobFlagManager)
void CheckAdmobFlagManager::describe(eng::TypeBuilder<CheckAdmobFlagManager>&) {}

// The statics survive a scene change, so a new run in the same process would otherwise begin with
// the previous run's answer.
void CheckAdmobFlagManager::resetRun() {
    NoAdmobFlag = false;
    Answered = false;
}

void CheckAdmobFlagManager::start() { world().scheduler().start(this, check()); }

eng::Routine CheckAdmobFlagManager::check() {
    std::string url = promotionAddress(kPath);
    if (url.empty()) {
        world().log("[CheckAdmobFlagManager] no promotion server is set; NoAdmobFlag stays false");
        Answered = true;
        co_return;
    }
    auto reply = promotionGet(*this, "admob_flag", url);
    // (a raw pointer: the awaited lambda must own nothing; `reply` keeps it alive)
    PromotionReply* pending = reply.get();
    co_await eng::WaitUntil{[pending] { return pending->done; }};
    // Set for failed and refused replies too, so code waiting for an answer is not held up. No
    // suspension follows before the flag itself is written.
    Answered = true;
    const eng::HttpResponse& r = reply->response;
    if (!r.ok()) {
        world().log("[CheckAdmobFlagManager] the flag could not be read (" +
                    (r.error.empty() ? "status " + std::to_string(r.status) : r.error) + "); NoAdmobFlag stays false");
        co_return;
    }
    std::string error;
    if (auto flag = parseFlagReply(r.body, error)) NoAdmobFlag = flag->noAdmobFlag;
    else world().log("[CheckAdmobFlagManager] reply refused: " + error + "; NoAdmobFlag stays false");
}

}  // namespace th
