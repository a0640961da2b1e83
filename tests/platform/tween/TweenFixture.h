#pragma once
// Tween tests run on a fixed clock of 0.1 s frames, so times in the tests are whole frames.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Time.h"
#include "platform/tween/Tweens.h"

namespace shark::tweentest {

class TweenFixture : public ::testing::Test {
protected:
    static constexpr double Frame = 0.1;

    void SetUp() override { Time::UseClock(std::make_unique<FixedClock>(Frame)); }

    // Runs whole frames of the frame clock through the service's step.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Time::BeginFrame();
            Tweens::Update();
        }
    }

    // A float the tests animate, counting its writes.
    struct Value {
        float V = 0.0f;
        int Writes = 0;
    };
    static TweenGetter<float> Get(Value& v) {
        return [&v] { return v.V; };
    }
    static TweenSetter<float> Set(Value& v) {
        return [&v](float x) {
            v.V = x;
            ++v.Writes;
        };
    }
    // A linear float tween of v to `end`.
    static Tween Linear(Value& v, float end, float duration) {
        return Tweens::To(Get(v), Set(v), end, duration).SetEase(Ease::Linear);
    }

    // Appends `name` to the event log; for checking the order of callbacks.
    std::function<void()> Note(std::string name) {
        return [this, name = std::move(name)] { Events.push_back(name); };
    }
    std::vector<std::string> Events;
};

}  // namespace shark::tweentest
