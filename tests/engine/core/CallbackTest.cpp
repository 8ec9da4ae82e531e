// Multicast callbacks and observable values.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Callback.h"
#include "engine/core/Observable.h"

using namespace engine;

// Attaches lambdas that record their calls and checks that a handler stays attached as long as the
// Subscription from Attach holds it, also when subscriptions change during a call or the callback
// dies first, and that Observable reports old and new values the same way.
TEST(CallbackTest, HandlersRunInAttachOrderAndDetachWithTheirSubscription) {
    Callback<int> cb;
    std::vector<int> seen;
    Subscription a = cb.Attach([&](int v) { seen.push_back(v * 10); });
    std::optional<Subscription> b = cb.Attach([&](int v) { seen.push_back(v * 100); });
    cb.Invoke(1);
    EXPECT_EQ(seen, (std::vector<int>{10, 100}));
    b.reset();
    cb.Invoke(2);
    // Invoking with 2 adds only 20, from the first handler; the second would have added 200.
    EXPECT_EQ(seen, (std::vector<int>{10, 100, 20}));
    EXPECT_EQ(cb.Count(), 1u);
}

TEST(CallbackTest, HandlerMayDetachItselfOrAttachAnotherWhileCalled) {
    Callback<> cb;
    int first = 0, added = 0;
    Subscription self;
    Subscription later;
    self = cb.Attach([&] {
        ++first;
        self.Reset();
        later = cb.Attach([&] { ++added; });
    });
    cb.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 0) << "attached during the call: runs from the next call";
    cb.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 1);
}

TEST(CallbackTest, SubscriptionOutlivingItsCallbackIsHarmless) {
    Subscription s;
    {
        Callback<> cb;
        s = cb.Attach([] {});
    }
    s.Reset();
    SUCCEED();
}

TEST(ObservableTest, NotifiesOnlyOnChange) {
    Observable<int> v(3);
    std::vector<std::pair<int, int>> changes;
    Subscription s = v.OnChanged.Attach([&](const int& o, const int& n) { changes.emplace_back(o, n); });
    v = 3;
    v = 5;
    // Stores 9 without a call, so assigning 9 next is no change and the following pair starts from
    // 9.
    v.SetSilently(9);
    v = 9;
    v = 1;
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{3, 5}, {9, 1}}));
}
