// Tweens: where each kind ends, sequences, delayed calls, time scale and dead targets.
#include "engine/anim/tween.h"
#include "tests/engine/engine_test_support.h"

namespace enginetest {
namespace {

using eng::GameObject;
using eng::Vec2;

// Runs tweens on the world's runner in fixed time steps and compares positions, colours and
// journal lines with values worked out by hand. A test builds a tween or sequence, moves it into
// play(), which takes ownership, and then calls step(). Anything needed later, such as the
// completion handler, is therefore set before play(), and the returned id is the way to reach the
// tween afterwards. Step counts are chosen to land on or just before the moment under test.
class TweenTest : public EngineTest {
protected:
    // The expected numbers in the tests start from here: position (10, 20) and an image with alpha
    // 1.
    GameObject* thing() {
        GameObject* o = world.createObject("thing");
        o->rect.anchoredPosition = {10, 20};
        o->addComponent<eng::Image>()->color = {1, 0, 0, 1};
        return o;
    }
    // An eighth is exact in binary, so eight steps add up to exactly 1 and a tween ends on the
    // step expected. With 0.1 the sum could drift past or short of the end.
    static constexpr float kDt = 0.125f;
};

TEST_F(TweenTest, EachKindEndsExactlyWhereItWasSent) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<eng::PropertyTween>(GameObject*)> make;
        std::function<void(GameObject*)> check;
    };
    const Case cases[] = {
        {"move", [](GameObject* o) { return eng::moveTo(o, {300, -40}, 1, eng::Ease::OutCubic); },
         [](GameObject* o) { EXPECT_EQ(o->rect.anchoredPosition, (Vec2{300, -40})); }},
        {"scale", [](GameObject* o) { return eng::scaleTo(o, {2, 0.5f}, 1, eng::Ease::InCubic); },
         [](GameObject* o) { EXPECT_EQ(o->rect.localScale, (Vec2{2, 0.5f})); }},
        {"rotate", [](GameObject* o) { return eng::rotateTo(o, -90, 1, eng::Ease::InOutSine); },
         [](GameObject* o) { EXPECT_FLOAT_EQ(o->rect.rotation, -90); }},
        {"fade image", [](GameObject* o) { return eng::fadeTo(o, 0.25f, 1); },
         [](GameObject* o) { EXPECT_FLOAT_EQ(o->getComponent<eng::Image>()->color.a, 0.25f); }},
        {"jump", [](GameObject* o) { return eng::jumpTo(o, {110, 20}, 50, 2, 1); },
         [](GameObject* o) { EXPECT_EQ(o->rect.anchoredPosition, (Vec2{110, 20})); }},
    };
    for (auto& c : cases) {
        GameObject* o = thing();
        bool done = false;
        auto t = c.make(o);
        t->onComplete = [&] { done = true; };
        world.tweens().play(std::move(t));
        // Seven steps reach 0.875 of the one second, so completion now would be early; the eighth
        // lands on the end.
        step(7, kDt);
        EXPECT_FALSE(done) << c.name;
        step(1, kDt);
        EXPECT_TRUE(done) << c.name;
        c.check(o);
        EXPECT_FALSE(world.tweens().busy()) << c.name;
        world.destroyImmediate(o);
    }
}

TEST_F(TweenTest, FadeUsesTheCanvasGroupWhenThereIsOne) {
    GameObject* o = thing();
    auto* group = o->addComponent<eng::CanvasGroup>();
    world.tweens().play(eng::fadeTo(o, 0, 0.5f));
    step(4, kDt);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    // The group takes the whole fade, so the image keeps its own alpha of 1.
    EXPECT_FLOAT_EQ(o->getComponent<eng::Image>()->color.a, 1);
    EXPECT_FLOAT_EQ(eng::groupAlpha(o), 0);
}

TEST_F(TweenTest, JumpRisesToItsHeightHalfWayThroughEachHop) {
    GameObject* o = thing();
    // The target equals the start, so any change in y comes from the hops alone. Two hops in one
    // second last 0.5 each, with their tops at 0.25 and 0.75.
    world.tweens().play(eng::jumpTo(o, {10, 20}, 80, 2, 1));
    step(2, kDt);  // a quarter: the top of the first hop (up is negative y)
    EXPECT_FLOAT_EQ(o->rect.anchoredPosition.y, 20 - 80);
    step(2, kDt);  // half: landed between the hops
    EXPECT_FLOAT_EQ(o->rect.anchoredPosition.y, 20);
    step(2, kDt);
    EXPECT_FLOAT_EQ(o->rect.anchoredPosition.y, 20 - 80);
}

TEST_F(TweenTest, EasesMapTheEndsAndTheirNamesParse) {
    const char* names[] = {"Linear", "InQuad", "OutQuad", "InOutQuad", "InCubic", "OutCubic",
                           "InOutCubic", "InSine", "OutSine", "InOutSine", "OutBack", "OutBounce"};
    for (auto* n : names) {
        eng::Ease e;
        // ASSERT leaves the test on failure, so e is not read below without having been set.
        ASSERT_TRUE(eng::easeFromName(n, e)) << n;
        EXPECT_FLOAT_EQ(eng::applyEase(e, 0), 0) << n;
        EXPECT_FLOAT_EQ(eng::applyEase(e, 1), 1) << n;
    }
    eng::Ease e;
    // One extra letter must be refused; a prefix match is not enough.
    EXPECT_FALSE(eng::easeFromName("OutCubicc", e));
    // In cubic gives 0.5 cubed, 0.125; out cubic mirrors it as 1 - 0.125, and out quad gives 1 -
    // 0.25.
    EXPECT_FLOAT_EQ(eng::applyEase(eng::Ease::InCubic, 0.5f), 0.125f);
    EXPECT_FLOAT_EQ(eng::applyEase(eng::Ease::OutCubic, 0.5f), 0.875f);
    EXPECT_FLOAT_EQ(eng::applyEase(eng::Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_NEAR(eng::applyEase(eng::Ease::InOutSine, 0.5f), 0.5f, 1e-6);
}

TEST_F(TweenTest, SequenceRunsStepsCallbacksAndIntervalsOnItsTimeline) {
    GameObject* o = thing();
    auto seq = std::make_unique<eng::Sequence>();
    seq->appendCallback([&] { note("begin"); });
    seq->append(eng::moveTo(o, {100, 20}, 0.5f, eng::Ease::Linear));
    // Joined steps start together with the step before: the move fills 0 to 0.5 and the scale 0 to
    // 0.25. The shorter scale adds no length, so with the pause the total is 0.5 + 0.5 = 1.
    seq->join(eng::scaleTo(o, {3, 3}, 0.25f, eng::Ease::Linear));
    seq->appendCallback([&] { note("moved to " + std::to_string(int(o->rect.anchoredPosition.x))); });
    seq->appendInterval(0.5f);
    seq->appendCallback([&] { note("after the pause"); });
    seq->onComplete = [&] { note("complete"); };
    EXPECT_FLOAT_EQ(seq->duration(), 1.0f);
    world.tweens().play(std::move(seq));

    step(1, kDt);
    EXPECT_EQ(takeJournal(), Lines{"begin"});
    step(1, kDt);
    EXPECT_EQ(o->rect.localScale, (Vec2{3, 3}));
    // At 0.25 the scale is finished but the move is half way: 10 + 90 / 2 = 55.
    EXPECT_FLOAT_EQ(o->rect.anchoredPosition.x, 55);
    step(2, kDt);
    EXPECT_EQ(takeJournal(), Lines{"moved to 100"});
    step(3, kDt);
    EXPECT_EQ(takeJournal(), Lines{});
    step(1, kDt);
    // A callback placed at the very end still runs, and does so before onComplete.
    EXPECT_EQ(takeJournal(), (Lines{"after the pause", "complete"}));
    EXPECT_FALSE(world.tweens().busy());
}

TEST_F(TweenTest, DelayedCallsFireOnceAfterTheirDelayInScaledTime) {
    world.tweens().play(eng::delayedCall(0.5f, [] { note("half"); }));
    world.tweens().play(eng::delayedCall(0, [] { note("now"); }));
    world.clock().timeScale = 0.5f;
    // At half speed each step counts as 0.0625, so seven give 0.4375, short of the 0.5 delay, and
    // the eighth reaches it. The zero delay fires without waiting for that.
    step(7, kDt);
    EXPECT_EQ(takeJournal(), Lines{"now"});
    step(1, kDt);
    EXPECT_EQ(takeJournal(), Lines{"half"});
    step(10, kDt);
    EXPECT_EQ(takeJournal(), Lines{});
}

TEST_F(TweenTest, TweenThatIgnoresTimeScaleRunsInRealTime) {
    GameObject* o = thing();
    auto t = eng::moveTo(o, {110, 20}, 0.5f, eng::Ease::Linear);
    t->ignoreTimeScale = true;
    world.tweens().play(std::move(t));
    world.clock().timeScale = 0;
    step(2, kDt);
    // Two unscaled steps make 0.25 of 0.5 seconds, half of the way from 10 to 110, although scaled
    // time stands still.
    EXPECT_FLOAT_EQ(o->rect.anchoredPosition.x, 60);
}

TEST_F(TweenTest, TweenOnADestroyedObjectEndsQuietlyAloneOrInASequence) {
    GameObject* a = thing();
    GameObject* b = thing();
    auto t = eng::moveTo(a, {0, 0}, 1);
    t->onComplete = [] { note("single completed"); };
    world.tweens().play(std::move(t));
    auto seq = std::make_unique<eng::Sequence>();
    auto step1 = eng::moveTo(b, {0, 0}, 1);
    step1->onComplete = [] { note("step completed"); };
    seq->append(std::move(step1));
    seq->appendCallback([] { note("after the step"); });
    world.tweens().play(std::move(seq));
    step(2, kDt);
    world.destroy(a);
    world.destroy(b);
    step(20, kDt);
    // Neither move reports completion once its object is gone, but the sequence carries on past
    // the dead step to its next callback.
    EXPECT_EQ(takeJournal(), Lines{"after the step"});
    EXPECT_FALSE(world.tweens().busy());
}

TEST_F(TweenTest, KillingFromInsideACallbackStopsTheTweenSafely) {
    GameObject* o = thing();
    auto seq = std::make_unique<eng::Sequence>();
    eng::TweenRunner::Id id = 0;
    seq->appendCallback([&] {
        note("first");
        // Reads id by reference, since play() returns it only after the sequence has been built
        // and handed over. Both callbacks are due at time 0, so the kill must also hold back
        // "second" in the same step.
        world.tweens().kill(id);
    });
    seq->appendCallback([&] { note("second"); });
    seq->append(eng::moveTo(o, {500, 500}, 1));
    id = world.tweens().play(std::move(seq));
    auto other = eng::moveTo(o, {0, 0}, 1);
    other->onComplete = [] { note("other completed"); };
    // Removes the other move at 0.25, while the runner is in the middle of its update; its
    // completion must not run.
    world.tweens().play(eng::delayedCall(0.25f, [&] { world.tweens().killTarget(o->handle()); }));
    eng::TweenRunner::Id otherId = world.tweens().play(std::move(other));
    step(4, kDt);
    EXPECT_EQ(takeJournal(), Lines{"first"});
    EXPECT_FALSE(world.tweens().isPlaying(id));
    EXPECT_FALSE(world.tweens().isPlaying(otherId));
    EXPECT_EQ(world.tweens().count(), 0u);
}

TEST_F(TweenTest, KillWithCompleteRunsTheCompletion) {
    auto t = eng::valueTween(0, 1, 1, eng::Ease::Linear, [](float) {});
    t->onComplete = [] { note("completed"); };
    auto id = world.tweens().play(std::move(t));
    step(1, kDt);
    world.tweens().kill(id, true);
    // Runs well past the tween's natural end, to show that completion is not reported a second
    // time.
    step(10, kDt);
    EXPECT_EQ(takeJournal(), Lines{"completed"});
}

TEST_F(TweenTest, LoopsAndYoyoReturnToTheStartAndEndlessOnesHoldNothingBack) {
    // Starts outside the 0 to 10 range, so a setter that was never called would show.
    float value = -1;
    auto t = eng::valueTween(0, 10, 0.5f, eng::Ease::Linear, [&](float v) { value = v; });
    // With yoyo the second loop runs backwards: four steps up to 10, then four back to 0.
    t->loops = 2;
    t->yoyo = true;
    world.tweens().play(std::move(t));
    step(4, kDt);
    EXPECT_FLOAT_EQ(value, 10);
    step(4, kDt);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_FALSE(world.tweens().busy());

    auto forever = eng::valueTween(0, 1, 0.5f, eng::Ease::Linear, [](float) {});
    forever->loops = -1;
    world.tweens().play(std::move(forever));
    step(100, kDt);
    EXPECT_EQ(world.tweens().count(), 1u);
    // An endless tween still counts as playing but must not make the world busy, or anything
    // waiting for it to settle would wait forever.
    EXPECT_FALSE(world.busy());
}

}  // namespace
}  // namespace enginetest
