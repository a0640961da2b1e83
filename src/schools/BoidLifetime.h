#pragma once
// Fade-out of a fish marked for removal: starts at 1 and the fish's alpha follows min(life, 1); the fish
// goes when life reaches 0. Carrying it also keeps the fish out of later group removals, so a fade is
// never restarted.

namespace shark {

struct BoidLifetime {
    float life = 0.0f;
};

}  // namespace shark
