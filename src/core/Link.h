#pragma once
// The seam between the game core and a part of the game that lives elsewhere (the player's shark, the
// boss, missions, analytics, ...). That part implements the interface I and installs itself with
// Link<I>::Use when it comes up; until then Get() is null and the core skips the call, which is exactly
// "that part is absent". The core never owns what is installed.

#include <typeinfo>

#include "platform/Statics.h"

namespace shark {

template <typename I>
class Link {
public:
    static I* Get() { return _current; }
    static void Use(I* impl) {
        // Registered at the first install: until then the slot is empty, which is its start state.
        static const Statics::Registrar reg(typeid(I).name(), &Link::Reset);
        _current = impl;
    }
    static void Reset() { _current = nullptr; }

private:
    static inline I* _current = nullptr;
};

}  // namespace shark
