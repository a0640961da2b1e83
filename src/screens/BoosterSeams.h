#pragma once
// The screens' answer to the core's two boosters seams (BoostersLink: reset for a new level and the
// touch decoration's refresh; BoosterStartLink: a swallowed booster hunter's reward). Both the booster
// gauge and the touch decoration install it when they wake, so each call reaches whichever is there.

namespace shark {

void InstallBoosterSeams();

}  // namespace shark
