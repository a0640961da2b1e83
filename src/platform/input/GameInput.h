#pragma once
// GameInput: the steering the game reads each frame. One two-axis stick in −1 … 1, gathered from the
// sources that are on (the touch stick, the keyboard, the first gamepad, a value set directly, a
// script or the autopilot), the global touch-controls switch, and the back key.
//
// Sampling: the window's events arrive through HandleEvent as the window host pumps them; Update, hooked
// into the frame's Input phase by Install, turns what they left into this frame's stick and back key.
// Nothing changes between two samples, so every component sees the same input for the whole frame.
//
// Combining: the longest of the sources' vectors wins (on a tie the earlier in the order above), so a
// thumb on the screen is never diluted by an idle gamepad, and a player can take over from the
// autopilot by steering harder. The touch stick, keys, gamepad and autopilot give vectors inside the
// unit disc; a value set directly or by a script is taken as given, each axis clamped to −1 … 1.
//
// Touch stick: a left-button mouse drag or a finger. A drag that starts on the UI (UiInput took the
// pointer) never steers; the stick answers only while the touch-controls switch is on, and switching
// it off lets go of a drag in progress. Pointer ids are those UiWindowInput gives the UI (mouse 0,
// fingers from 1), so the two agree on who owns a touch. The keys and the gamepad are not touch
// controls: they steer whatever the switch says (the shark itself ignores them while paused).
//
// The same events also feed FlightControls (a free-flight camera's keys and mouse), sampled with the rest.
//
// Back key: Escape, the phone's back key and gamepad B. A press goes to the top-most UI screen first
// (UiInput::Back, the one routing of the back key); when no screen takes it, BackPressed is true for
// exactly one frame, the next sample. Key repeats are not presses.

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

union SDL_Event;

namespace shark {

class IAutopilotSenses;
class TouchStick;

class GameInput {
public:
    // This frame's stick; (0, 0) when nothing steers.
    static glm::vec2 Stick();
    // The back key went down, and no screen took it, this frame.
    static bool BackPressed();

    // The touch stick and touch buttons answer only while this is on.
    static void SetTouchControlsEnabled(bool enabled);
    static bool TouchControlsEnabled();
    // The player's stick: its radius times `radiusScale`, and `fixed` keeps it at FixedStickCentre
    // (shares of the frame) instead of where the drag starts. Applies from the next drag on.
    static constexpr glm::vec2 FixedStickCentre{0.5f, 0.75f};
    static void SetTouchStickStyle(float radiusScale, bool fixed);
    static float TouchStickScale();
    static bool TouchStickFixed();
    // Inverted steering: the touch stick's value points the other way (the shark swims away from the
    // drag, as if pushing the sea). Keys and gamepad keep their directions.
    static void SetTouchStickInverted(bool inverted);
    static bool TouchStickInverted();

    // Holds a stick value until set again ((0, 0) lets go); Stick() reads it at once.
    static void SetStick(glm::vec2 stick);

    // Hooks Update into App::Phase(FramePhase::Input); again after Statics::ResetAll.
    static void Install();
    // One sample of every source; the Input phase runs it once per frame.
    static void Update();

    // One window-system event: pointers, keys, gamepads, focus.
    static void HandleEvent(const SDL_Event& e);
    // Frame pixels per window unit, for mouse positions on high-DPI windows (fingers come as 0 … 1
    // over the frame and need none).
    static void SetPointerScale(glm::vec2 pixelsPerUnit);
    // A back press from any source: returns whether a screen took it; otherwise the next sample
    // reports BackPressed. Window hosts that route the back key themselves call this.
    static bool RouteBack();
    // Whether the event is a keyboard back key (Escape, the phone's back key) going down.
    static bool IsKeyboardBack(const SDL_Event& e);

    // Scripted input: one value per frame, then (0, 0) once the list runs out; or a function of the
    // frame number counted from 0 at the first frame the script runs. A new script replaces the old.
    static void Script(std::vector<glm::vec2> perFrame);
    static void Script(std::function<glm::vec2(std::int64_t frame)> stickOfFrame);
    static void StopScript();
    static bool Scripted();

    // The autopilot steers from what `senses` reports each frame; null switches it off. Not owned.
    static void UseAutopilot(IAutopilotSenses* senses);
    static bool AutopilotOn();

    // The touch stick as it stands, for drawing.
    static const TouchStick& Touch();

    static void Reset();
};

}  // namespace shark
