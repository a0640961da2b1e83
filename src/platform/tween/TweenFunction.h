#pragma once
// The callable a tween keeps: its getter, setter, liveness check and callbacks.
//
// Tweens are made in the middle of play (every bite swings the jaw through a sequence of four), and
// std::function keeps only two pointers' worth of captures in place: a weak reference to the animated
// object is already three, so each of a tween's functions went to the heap. This one keeps captures of
// up to InlineBytes inside itself and goes to the heap only for larger ones. Otherwise it behaves as
// std::function: copyable, empty when made from an empty std::function or a null function pointer, and
// empty after being moved from (a tween's callback is moved out while it runs and put back afterwards).

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace shark {

template <typename Signature>
class TweenFunction;

namespace detail {
template <typename T>
struct IsStdFunction : std::false_type {};
template <typename S>
struct IsStdFunction<std::function<S>> : std::true_type {};
}  // namespace detail

template <typename R, typename... Args>
class TweenFunction<R(Args...)> {
public:
    // A weak object reference with a std::function beside it (a property tween's getter) fits.
    static constexpr std::size_t InlineBytes = 56;

    TweenFunction() noexcept {}
    TweenFunction(std::nullptr_t) noexcept {}

    template <typename F, typename D = std::decay_t<F>,
              typename = std::enable_if_t<!std::is_same_v<D, TweenFunction> &&
                                          std::is_invocable_r_v<R, D&, Args...>>>
    TweenFunction(F&& f) {
        static_assert(std::is_copy_constructible_v<D>, "a tween function must be copyable");
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> ||
                      detail::IsStdFunction<D>::value) {
            if (!f) return;
        }
        if constexpr (Inline<D>) {
            ::new (static_cast<void*>(_storage)) D(std::forward<F>(f));
        } else {
            *reinterpret_cast<D**>(_storage) = new D(std::forward<F>(f));
        }
        _ops = &OpsFor<D>;
    }

    TweenFunction(const TweenFunction& other) {
        if (other._ops) other._ops->Copy(other._storage, _storage);
        _ops = other._ops;
    }
    TweenFunction(TweenFunction&& other) noexcept { Take(other); }
    TweenFunction& operator=(const TweenFunction& other) {
        if (this != &other) {
            TweenFunction copy(other);
            Clear();
            Take(copy);
        }
        return *this;
    }
    TweenFunction& operator=(TweenFunction&& other) noexcept {
        if (this != &other) {
            Clear();
            Take(other);
        }
        return *this;
    }
    TweenFunction& operator=(std::nullptr_t) noexcept {
        Clear();
        return *this;
    }
    ~TweenFunction() { Clear(); }

    explicit operator bool() const noexcept { return _ops != nullptr; }

    R operator()(Args... args) const {
        if (!_ops) {
            if constexpr (std::is_void_v<R>) {
                return;
            } else {
                return R{};
            }
        }
        return _ops->Invoke(const_cast<unsigned char*>(_storage), std::forward<Args>(args)...);
    }

private:
    struct Ops {
        R (*Invoke)(void* storage, Args&&... args);
        void (*Copy)(const void* from, void* to);
        // Moves the callable from `from` to `to` and ends the one left in `from`.
        void (*Relocate)(void* from, void* to) noexcept;
        void (*Destroy)(void* storage) noexcept;
    };

    template <typename D>
    static constexpr bool Inline =
        sizeof(D) <= InlineBytes &&
        alignof(D) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<D>;

    template <typename D>
    static D& Get(void* storage) {
        if constexpr (Inline<D>) {
            return *std::launder(static_cast<D*>(storage));
        } else {
            return **static_cast<D**>(storage);
        }
    }

    template <typename D>
    static inline constexpr Ops OpsFor = {
        [](void* storage, Args&&... args) -> R {
            return std::invoke(Get<D>(storage), std::forward<Args>(args)...);
        },
        [](const void* from, void* to) {
            const D& source = Get<D>(const_cast<void*>(from));
            if constexpr (Inline<D>) {
                ::new (to) D(source);
            } else {
                *static_cast<D**>(to) = new D(source);
            }
        },
        [](void* from, void* to) noexcept {
            if constexpr (Inline<D>) {
                D& source = Get<D>(from);
                ::new (to) D(std::move(source));
                source.~D();
            } else {
                *static_cast<D**>(to) = *static_cast<D**>(from);
            }
        },
        [](void* storage) noexcept {
            if constexpr (Inline<D>) {
                Get<D>(storage).~D();
            } else {
                delete *static_cast<D**>(storage);
            }
        },
    };

    void Take(TweenFunction& other) noexcept {
        if (other._ops) other._ops->Relocate(other._storage, _storage);
        _ops = other._ops;
        other._ops = nullptr;
    }
    void Clear() noexcept {
        if (_ops) _ops->Destroy(_storage);
        _ops = nullptr;
    }

    alignas(std::max_align_t) unsigned char _storage[InlineBytes];
    const Ops* _ops = nullptr;
};

}  // namespace shark
