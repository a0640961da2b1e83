#pragma once
// A tween of any property of a scene object (a component or a game object), linked to the object's
// life: the getter and setter receive the object while it lives, and once it is destroyed the tween ends
// silently. The target key is the object itself, so Tweens::Kill(&image) cancels that image's tweens
// and nothing else on its game object. UI shortcuts are one call each:
//
//     TweenProperty<float>(*group, [](CanvasGroup& g) { return g.Alpha; },
//                          [](CanvasGroup& g, float a) { g.Alpha = a; }, 1.0f, 0.7f);

#include <functional>
#include <type_traits>

#include "platform/scene/Ref.h"
#include "platform/tween/Tweens.h"

namespace shark {

template <TweenValueType T, typename C>
Tween TweenProperty(C& object, std::type_identity_t<std::function<T(C&)>> get,
                    std::type_identity_t<std::function<void(C&, T)>> set, T end, float duration) {
    Ref<C> ref(object);
    Tween t = Tweens::To<T>(
        [ref, get = std::move(get)]() -> T {
            C* o = ref.Get();
            return o && get ? get(*o) : T{};
        },
        [ref, set = std::move(set)](T v) {
            if (C* o = ref.Get(); o && set) set(*o, v);
        },
        end, duration);
    return t.SetTarget(&object).SetLink([ref] { return static_cast<bool>(ref); });
}

}  // namespace shark
