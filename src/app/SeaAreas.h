#pragma once
// The sea areas' side of the HUD's greeting: SeaAreasLink answered from GameSea's statics (the name of
// the area entered last and its event). The HUD lies below the world and may not include it, so the
// set-up, which sees both, installs this before any scene comes up.

#include "core/SeaAreasLink.h"

namespace shark {

class SeaAreas final : public ISeaAreas {
public:
    const std::string& CurrentArea() const override;
    Notification<>& OnNewArea() override;

    // Installs the one instance behind SeaAreasLink (it holds no state: GameSea's statics are the truth).
    static void Install();
};

}  // namespace shark
