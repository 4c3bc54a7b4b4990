// Event streams and observable values.
#include "engine/streams/stream.h"
#include "tests/engine/engine_test_support.h"

namespace enginetest {
namespace {

// Checks who receives a pushed value, and in what order. Handlers write lines with note(), and
// takeJournal() returns the lines gathered since its last call, so one comparison covers order,
// missing calls and extra calls. subscriberCount() then shows whether ended subscriptions have
// really left the subject.
class StreamTest : public EngineTest {};

TEST_F(StreamTest, SubjectPushesToSubscribersInOrderUntilDisposed) {
    eng::Subject<int> s;
    auto a = s.subscribe([](const int& v) { note("a " + std::to_string(v)); });
    auto b = s.subscribe([](const int& v) { note("b " + std::to_string(v)); });
    s.onNext(1);
    a.dispose();
    a.dispose();  // twice is harmless
    s.onNext(2);
    EXPECT_EQ(takeJournal(), (Lines{"a 1", "b 1", "b 2"}));
    EXPECT_EQ(s.subscriberCount(), 1u);
}

TEST_F(StreamTest, WhereAndFirstFilterTheValues) {
    eng::Subject<int> s;
    auto even = s.asObservable().where([](const int& v) { return v % 2 == 0; });
    auto evens = even.subscribe([](const int& v) { note("even " + std::to_string(v)); });
    // Hangs off the same filtered stream as evens but subscribes later, so for the value 2 its
    // line follows "even 2".
    auto firstEven = even.first().subscribe([](const int& v) { note("first even " + std::to_string(v)); });
    auto firstAny = s.asObservable().first().subscribe([](const int& v) { note("first " + std::to_string(v)); });
    for (int v : {1, 2, 3, 4}) s.onNext(v);
    EXPECT_EQ(takeJournal(), (Lines{"first 1", "even 2", "first even 2", "even 4"}));
    EXPECT_EQ(s.subscriberCount(), 1u);  // the firsts ended themselves
}

TEST_F(StreamTest, SubscriptionsOfADestroyedOwnerAreSkippedAndDropped) {
    eng::Subject<std::string> s;
    auto* keep = world.createObject("keep")->addComponent<TestRecorder>();
    auto* gone = world.createObject("gone")->addComponent<TestRecorder>();
    s.subscribe(keep, [](const std::string& v) { note("keep " + v); });
    s.subscribe(gone, [](const std::string& v) { note("gone " + v); });
    // Throws away whatever adding the two recorders logged, so the comparison below starts at the
    // first push.
    takeJournal();
    s.onNext("one");
    world.destroy(gone->gameObject());
    // The teardown lines come from this step, after keep.start. The recorder on "gone" has no
    // start line because its object was already marked for destruction.
    step();
    s.onNext("two");
    EXPECT_EQ(takeJournal(), (Lines{"keep one", "gone one", "keep.start", "gone.onDisable", "gone.onDestroy", "keep two"}));
    EXPECT_EQ(s.subscriberCount(), 1u);
}

TEST_F(StreamTest, HandlersMaySubscribeAndDisposeWhileAValueIsPushed) {
    eng::Subject<int> s;
    // Declared before the first handler so that it can be captured by reference; it is filled in
    // below, before any push.
    eng::Subscription second;
    auto first = s.subscribe([&](const int& v) {
        note("first " + std::to_string(v));
        second.dispose();
        // A handler added during a push misses that value: "late" sees 2 but not 1. The test on v
        // keeps the second push from adding another.
        if (v == 1) s.subscribe([](const int& w) { note("late " + std::to_string(w)); });
    });
    second = s.subscribe([](const int& v) { note("second " + std::to_string(v)); });
    s.onNext(1);
    s.onNext(2);
    EXPECT_EQ(takeJournal(), (Lines{"first 1", "first 2", "late 2"}));
    first.dispose();
}

TEST_F(StreamTest, ObservableValuePushesItsCurrentValueThenEveryChange) {
    eng::ObservableValue<int> coins(3);
    auto sub = coins.subscribe(nullptr, [](const int& v) { note("coins " + std::to_string(v)); });
    coins.set(3);  // no change, no push
    coins.set(5);
    coins.set(6);
    EXPECT_EQ(coins.get(), 6);
    sub.dispose();
    coins.set(7);
    EXPECT_EQ(takeJournal(), (Lines{"coins 3", "coins 5", "coins 6"}));
}

TEST_F(StreamTest, ObservableOutlivingItsSubjectSubscribesToNothing) {
    eng::Observable<int> obs;
    {
        eng::Subject<int> s;
        obs = s.asObservable();
    }
    // The subject died with the inner scope, so this must yield a subscription that can still be
    // disposed.
    auto sub = obs.subscribe([](const int&) { note("never"); });
    sub.dispose();
    EXPECT_EQ(takeJournal(), Lines{});
}

}  // namespace
}  // namespace enginetest
