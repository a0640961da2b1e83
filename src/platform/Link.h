#pragma once
// A seam between a part of the program and one that lives above it, which it may not include: the game
// core and the player's shark, the boss, missions, analytics, ...; the fish world and the atlas or the
// flight controls. The upper part implements the interface I and installs itself with Link<I>::Use when
// it comes up; until then Get() is null and the caller skips the call, which is exactly "that part is
// absent". The caller never owns what is installed.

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
