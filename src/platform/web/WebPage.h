#pragma once
// What the browser build's engine layer asks of the page around the game (page/index.html).

#include <glm/vec4.hpp>

namespace shark::web {

// The parts of the screen a notch, rounded corners or the home bar cover, in CSS pixels: left, bottom,
// right, top (the page's env(safe-area-inset-*)).
glm::vec4 SafeInsets();

// Whether the page asks for the water look's full-screen passes (?post=1); without it they stay off.
bool PostEffectWanted();

}  // namespace shark::web
