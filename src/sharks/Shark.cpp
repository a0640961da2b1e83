#include "sharks/Shark.h"

#include "core/GameOptions.h"

namespace shark {

bool Shark::SameSkinAndNotABoss(const Shark& shark) const {
    if (GameOptions::LevelIsBoss()) return false;
    return SameSkin(shark);
}

}  // namespace shark
