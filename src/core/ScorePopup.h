#pragma once
// ScorePopup: a "+N" over an effect the game has just made in the world (a swallowed hunter's price, an
// emptied spawn point's bonus), raised as an event. The HUD's pop-up label (screens/UIBonus), enabled on that effect or one of its
// children, takes the text and draws it; the part that raises it never knows who draws, and with no
// label listening nothing is drawn.

#include <string>

#include "platform/Notification.h"
#include "platform/Statics.h"

namespace shark {

class GameObject;

class ScorePopup {
public:
    // `effect` is the root of the effect object that carries the label.
    static void Raise(GameObject& effect, const std::string& text) { OnRaised().Raise(effect, text); }
    static Notification<GameObject&, const std::string&>& OnRaised() {
        // Registered at the first use: until then there is no listener to drop, which is the start state.
        static const Statics::Registrar reg("ScorePopup", &ScorePopup::Reset);
        return _raised;
    }
    static void Reset() { _raised.Clear(); }

private:
    static inline Notification<GameObject&, const std::string&> _raised;
};

}  // namespace shark
