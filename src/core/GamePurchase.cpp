/*
 * Exposes the static ads-off switch through the interface GameOptions holds; each query reads the
 * current value, so later changes need no second Init.
 */
#include "core/GamePurchase.h"

#include "core/GameOptions.h"
#include "core/ProfileLinks.h"
#include "platform/Log.h"
#include "platform/Statics.h"

namespace shark {

namespace {
Statics::Registrar reg("GamePurchase", &GamePurchase::Reset);

class PurchaseState final : public IPurchaseState {
public:
    bool AdsDisabled() const override { return GamePurchase::AdsDisabled; }
};

// Static lifetime is required: GameOptions keeps the bare pointer.
const PurchaseState purchaseState;
}  // namespace

void GamePurchase::Init() {
    Log::Info("[purchase] init dumb");
    GameOptions::UsePurchase(&purchaseState);
}

void GamePurchase::Reset() {
    AdsDisabled = false;
}

}  // namespace shark
