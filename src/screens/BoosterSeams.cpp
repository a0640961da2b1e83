/*
 * Forwards the core's booster requests to the booster gauge and the touch decoration. One object
 * implements both interfaces, and installing it hands that same object to both links.
 */
#include "screens/BoosterSeams.h"

#include "core/BoosterStartLink.h"
#include "core/BoostersLink.h"
#include "core/GameSounds.h"
#include "screens/UIBooster.h"
#include "screens/UITouchGlobe.h"

namespace shark {

namespace {

class BoosterSeams final : public IBoosters, public IBoosterStart {
public:
    void ResetBoosters() override {
        // A gauge with a booster running is deactivated; with no gauge or an idle one, the static
        // reset is used instead.
        if (UIBooster* gauge = UIBooster::Instance(); gauge && gauge->Type() != GameBoosterType::None) {
            gauge->Deactivate();
        } else {
            UIBooster::Reset();
        }
    }
    void MarkGlobeTouchDirty() override { UITouchGlobe::Dirty(); }
    bool StartBooster(GameBoosterType type, float seconds) override {
        const bool started = UIBooster::Start(type, seconds);
        // A refused start stays silent.
        if (started) GameSounds::Play(GameSound::BoosterStart);
        return started;
    }
};

// Static storage, because the links are given its address.
BoosterSeams seams;

}  // namespace

void InstallBoosterSeams() {
    BoostersLink::Use(&seams);
    BoosterStartLink::Use(&seams);
}

}  // namespace shark
