/*
 * Starts two routines and one timer side by side: the letters loop, the paper falls for a limited
 * time, and the timer reveals the title button and thank-you text. The three do not wait for one
 * another. Object references are checked before use, so a scene lacking one of them loses only
 * that part of the show.
 */
#include "game/flow/ending.h"

#include "engine/anim/animator.h"
#include "engine/platform/platform.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/time/scheduler.h"
#include "game/flow/kami.h"
#include "game/flow/scene_fader.h"

namespace th {

ENG_REGISTER(Ending)
void Ending::describe(eng::TypeBuilder<Ending>& t) {
    t.field("CongratuText", &Ending::CongratuText, "the congratulation line, one child per letter");
    t.field("TitleBtn", &Ending::TitleBtn, "back to the title, shown after 6 s");
    t.field("ThankText", &Ending::ThankText, "thank-you text, shown after 6 s");
    t.field("Kami", &Ending::Kami, "the paper-piece template");
    t.method("ShowTitleBtn", &Ending::ShowTitleBtn);
    t.method("PushTitleBtn", &Ending::PushTitleBtn);
}

void Ending::start() {
    // The letters repeat forever by design: not something to wait for.
    world().scheduler().start(this, congratulate(), /*endless=*/true);
    world().scheduler().start(this, paper());
    // The timer counts in milliseconds while the routines wait in seconds: 6.0 * 1000 = 6000.
    world().scheduler().after(this, kTitleBtnDelay * 1000, [this] { ShowTitleBtn(); });
}

// A missing line, letter or animator makes this do nothing, so the caller's rhythm is kept.
void Ending::fireOnLetters(const char* trigger, int i) {
    eng::GameObject* line = CongratuText.get();
    eng::GameObject* letter = line ? line->childByName(std::to_string(i)) : nullptr;
    if (auto* anim = letter ? letter->getComponent<eng::Animator>() : nullptr) anim->setTrigger(trigger);
}

eng::Routine Ending::congratulate() {
    for (;;) {
        co_await eng::WaitSeconds{1.5f};
        if (eng::GameObject* line = CongratuText.get()) line->setActive(true);
        co_await eng::WaitSeconds{1.5f};
        for (int i = 0; i < kLetters; ++i) {
            fireOnLetters("1WordMove", i);
            co_await eng::WaitSeconds{0.1f};
        }
        co_await eng::WaitSeconds{0.5f};
        for (int i = 0; i < kLetters; ++i) {
            fireOnLetters("Flash", i);
            co_await eng::WaitSeconds{0.02f};
        }
        co_await eng::WaitSeconds{1.0f};
    }
}

// After the first second a piece is due every 0.05 s, so 200 pieces take about 10 s.
eng::Routine Ending::paper() {
    co_await eng::WaitSeconds{1.0f};
    eng::GameObject* tpl = Kami.get();
    if (!tpl) {
        world().log("Ending: no paper-piece template");
        co_return;
    }
    for (int k = 0; k < kPieces; ++k) {
        eng::GameObject* piece = world().instantiate(*tpl, gameObject());
        if (piece) {
            piece->setName("Kami" + std::to_string(k));
            if (auto* kami = piece->getComponent<th::Kami>()) kami->setWorldPosition({float(world().platform().randomRange(-3, 6)), 6});
            piece->setActive(true);
            // Counts only copies that were really made, so piecesMade can end below kPieces.
            ++made_;
        }
        co_await eng::WaitSeconds{0.05f};
    }
}

void Ending::ShowTitleBtn() {
    if (eng::GameObject* b = TitleBtn.get()) b->setActive(true);
    if (eng::GameObject* t = ThankText.get()) t->setActive(true);
}

void Ending::PushTitleBtn() { SceneFader::LoadWithFade(world(), "Title", 0.3f); }

}  // namespace th
