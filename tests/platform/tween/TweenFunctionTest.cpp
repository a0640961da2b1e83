#include "platform/tween/TweenFunction.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "TweenFixture.h"
#include "platform/tween/Tweens.h"

namespace shark {
namespace {

// Captures larger than the inline room go to the heap and must behave the same.
struct Big {
    std::array<int, 32> Numbers{};
};

TEST(TweenFunction, EmptyWhenMadeFromNothingAnEmptyStdFunctionOrANullPointer) {
    void (*none)() = nullptr;
    const std::function<void()> emptyStd;
    const TweenFunction<void()> cases[] = {TweenFunction<void()>(), TweenFunction<void()>(nullptr),
                                           TweenFunction<void()>(none), TweenFunction<void()>(emptyStd)};
    for (const TweenFunction<void()>& f : cases) EXPECT_FALSE(f);
}

TEST(TweenFunction, CallsSmallAndLargeCapturesAndTheirCopiesKeepTheirOwnState) {
    int calls = 0;
    TweenFunction<int(int)> small = [&calls, n = 0](int add) mutable {
        ++calls;
        return n += add;
    };
    Big big;
    big.Numbers[31] = 7;
    TweenFunction<int(int)> large = [big, n = 0](int add) mutable { return big.Numbers[31] + (n += add); };

    EXPECT_EQ(small(2), 2);
    TweenFunction<int(int)> smallCopy = small;
    EXPECT_EQ(small(3), 5);
    EXPECT_EQ(smallCopy(10), 12);  // the copy's count went on from 2
    EXPECT_EQ(calls, 3);

    EXPECT_EQ(large(1), 8);
    TweenFunction<int(int)> largeCopy = large;
    EXPECT_EQ(large(1), 9);
    EXPECT_EQ(largeCopy(5), 13);
}

TEST(TweenFunction, MovedFromIsEmptyAndTheCaptureLivesOnInTheTarget) {
    auto token = std::make_shared<int>(4);
    Big padding;
    for (bool large : {false, true}) {
        SCOPED_TRACE(large ? "on the heap" : "inline");
        TweenFunction<int()> f;
        if (large) {
            f = [token, padding] { return *token + padding.Numbers[0]; };
        } else {
            f = [token] { return *token; };
        }
        EXPECT_EQ(token.use_count(), 2);
        TweenFunction<int()> g = std::move(f);
        EXPECT_FALSE(f);  // NOLINT(bugprone-use-after-move): the emptiness is what is tested
        EXPECT_EQ(g(), 4);
        EXPECT_EQ(token.use_count(), 2);
        g = nullptr;
        EXPECT_EQ(token.use_count(), 1);
    }
}

TEST(TweenFunction, AnEmptyOneCalledDoesNothingAndGivesTheDefaultValue) {
    const TweenFunction<float()> get;
    EXPECT_EQ(get(), 0.0f);
    const TweenFunction<void(float)> set;
    set(1.0f);  // no crash, nothing to call
}

using TweenMemory = tweentest::TweenFixture;

// An ended tween's memory serves the next one of the same kind, so a warm game makes its tweens
// without the heap.
TEST_F(TweenMemory, AnEndedTweensMemoryIsTakenByTheNextOne) {
    float value = 0.0f;
    const auto make = [&] {
        return Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.2f);
    };
    Tween first = make();
    const void* firstCore = detail::Find(first.Id());
    Frames(3);
    EXPECT_FALSE(first.IsAlive());
    EXPECT_EQ(value, 1.0f);
    Tween second = make();
    EXPECT_EQ(detail::Find(second.Id()), firstCore);
    value = 0.0f;
    Frames(1);
    EXPECT_GT(value, 0.0f);  // the reused tween starts afresh from the value it reads
    EXPECT_LT(value, 1.0f);
}

}  // namespace
}  // namespace shark
