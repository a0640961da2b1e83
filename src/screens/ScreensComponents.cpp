/*
 * Gathers the registration of the screen and HUD components behind one call, so that scenes and
 * templates can create them by name from data. The specializations called here are defined in the
 * components' own source files; this code only declares them and then calls them one after
 * another. It keeps no state of its own. A new component needs its header, its declaration and its
 * call here.
 */
#include "screens/ScreensComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "screens/Coins.h"
#include "screens/FloatBob.h"
#include "screens/ShowAfterLevel.h"
#include "screens/SoundSource.h"
#include "screens/UIBonus.h"
#include "screens/UIBooster.h"
#include "screens/UICoinCollection.h"
#include "screens/UIColor.h"
#include "screens/UIEndGame.h"
#include "screens/UIEnergy.h"
#include "screens/UIGame.h"
#include "screens/UIHealth.h"
#include "screens/UINewSkinUnlock.h"
#include "screens/UINewUnlock.h"
#include "screens/UIOptions.h"
#include "screens/UIProfileNotice.h"
#include "screens/UIRotate.h"
#include "screens/UISettings.h"
#include "screens/UIShop.h"
#include "screens/UIShopButton.h"
#include "screens/UIShopPreview.h"
#include "screens/UIShowAfter.h"
#include "screens/UITouchGlobe.h"
#include "screens/UITrySkin.h"
#include "screens/UIWelcomeBack.h"

namespace shark {

// Defined beside each component by SHARK_REGISTER_COMPONENT.
template <>
void RegisterComponent<Coins>();
// An explicit specialization has to be declared before its first use. Without these declarations
// the calls below would instantiate the general template, which the language forbids when a
// specialization is defined elsewhere.
template <>
void RegisterComponent<FloatBob>();
// A different component from UIShowAfter further down; the two have separate headers and need
// separate entries.
template <>
void RegisterComponent<ShowAfterLevel>();
template <>
void RegisterComponent<SoundSource>();
template <>
void RegisterComponent<UIBonus>();
template <>
void RegisterComponent<UIBooster>();
template <>
void RegisterComponent<UICoinCollection>();
template <>
void RegisterComponent<UIColor>();
template <>
void RegisterComponent<UIEndGame>();
template <>
void RegisterComponent<UIEnergy>();
template <>
void RegisterComponent<UIGame>();
template <>
void RegisterComponent<UIHealth>();
template <>
void RegisterComponent<UINewSkinUnlock>();
template <>
void RegisterComponent<UINewUnlock>();
template <>
void RegisterComponent<UIOptions>();
template <>
void RegisterComponent<UIProfileNotice>();
template <>
void RegisterComponent<UIRotate>();
template <>
void RegisterComponent<UISettings>();
template <>
void RegisterComponent<UIShop>();
template <>
void RegisterComponent<UIShopButton>();
template <>
void RegisterComponent<UIShopPreview>();
template <>
void RegisterComponent<UIShowAfter>();
template <>
void RegisterComponent<UITouchGlobe>();
template <>
void RegisterComponent<UITrySkin>();
template <>
void RegisterComponent<UIWelcomeBack>();

// By name; the registry keys on the name, so the order here changes nothing.
void RegisterScreensComponents() {
    // The direct calls also tie the program to the components' source files: a specialization that
    // is declared but never defined fails at link time, not later when a scene asks for the
    // component.
    RegisterComponent<Coins>();
    RegisterComponent<FloatBob>();
    RegisterComponent<ShowAfterLevel>();
    RegisterComponent<SoundSource>();
    RegisterComponent<UIBonus>();
    RegisterComponent<UIBooster>();
    // UICoinCollection looks for a SoundSource on its own object in Awake and stays silent without
    // one, so an object carrying both needs both entries.
    RegisterComponent<UICoinCollection>();
    RegisterComponent<UIColor>();
    RegisterComponent<UIEndGame>();
    RegisterComponent<UIEnergy>();
    RegisterComponent<UIGame>();
    RegisterComponent<UIHealth>();
    RegisterComponent<UINewSkinUnlock>();
    RegisterComponent<UINewUnlock>();
    RegisterComponent<UIOptions>();
    RegisterComponent<UIProfileNotice>();
    RegisterComponent<UIRotate>();
    RegisterComponent<UISettings>();
    RegisterComponent<UIShop>();
    RegisterComponent<UIShopButton>();
    RegisterComponent<UIShopPreview>();
    RegisterComponent<UIShowAfter>();
    RegisterComponent<UITouchGlobe>();
    RegisterComponent<UITrySkin>();
    RegisterComponent<UIWelcomeBack>();
}

}  // namespace shark
