// The skin shop as it ships: the Shop screen of the game scene (its subtree taken from
// resources/Scenes/game.json) under a screen-flow controller with a bare menu, the real skin models,
// headless 60 Hz frames, a profile in memory and scripted ads. Taps go through the UI's hit tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EndScreensFixture.h"
#include "core/GameConfig.h"
#include "core/GameOptions.h"
#include "core/GamePurchase.h"
#include "core/Main.h"
#include "platform/Ads.h"
#include "platform/Analytics.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/RemoteSwitches.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/fx/FxComponents.h"
#include "platform/render/GraphicsComponents.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/scene/Template.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/ScrollSnap.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiDisplay.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiProbe.h"
#include "schools/SchoolsComponents.h"
#include "screens/UIShop.h"
#include "screens/UIShopButton.h"
#include "sharks/SharksComponents.h"

using namespace shark;
using nlohmann::json;

namespace {

const std::string ShopPath = "UI/MainContainer/Shop";
const std::filesystem::path ResourcesDir = SHARK_RESOURCES;

// An empty or malformed file makes json::parse throw, so a broken resource fails the test at once
// instead of yielding an empty document.
json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

// Takes the first child with that name and returns a copy. No match gives a null json, and calling
// value() on null throws, so a missing parent in a nested lookup ends in an exception, while a
// missing last child comes back as null.
json Child(const json& o, const std::string& name) {
    for (const json& c : o.value("children", json::array()))
        if (c.value("name", "") == name) return c;
    return json();
}

// The Shop subtree as the game scene holds it.
json ShippedShop() {
    const json scene = ReadJson(ResourcesDir / "Scenes" / "game.json");
    for (const json& o : scene["objects"])
        if (o.value("name", "") == "UI") return Child(Child(o, "MainContainer"), "Shop");
    return json();
}

// Every UIShopButton of the subtree, in scene order.
void CollectButtons(const json& o, std::vector<json>& out) {
    // Walks the tree depth first: an object's own buttons come before those of its children, which
    // keeps the order of the file.
    for (const json& c : o.value("components", json::array()))
        if (c.value("type", "") == "UIShopButton") out.push_back(c);
    for (const json& child : o.value("children", json::array())) CollectButtons(child, out);
}

class Shop : public shark::screenstest::EndScreensFixture {
protected:
    // Runs before each test and is also called by hand, after Statics::ResetAll(), in tests that
    // loop over cases and need a new profile for each. The component types have to be registered
    // and the resource root set before LoadScene builds anything from the shipped data.
    void SetUp() override {
        EndScreensFixture::SetUp();
        // The shipped skin models: sharks, their tails and sprites.
        RegisterGraphicsComponents();
        RegisterFxComponents();
        RegisterSchoolsComponents();
        RegisterSharksComponents();
        // The shop as it ships: the real models and fonts.
        Resources::SetRoot(ResourcesDir);
        GameOptions::Init();
    }

    // The controller, a menu and the shipped shop; the menu is up once this returns.
    void LoadScene() {
        // Main names its screens by path, so these strings have to match the object names built
        // below. The shop is the real one; the rest is the least that the screen switch needs.
        json ui = {{"name", "UI"},
                   {"components",
                    {{{"type", "RectTransform"}},
                     {{"type", "Canvas"}},
                     {{"type", "Main"},
                      {"MainContainer", "UI/MainContainer"},
                      {"Menu", "UI/MainContainer/Menu"},
                      {"Shop", ShopPath}}}}};
        json menu = {{"name", "Menu"},
                     {"active", false},
                     {"components",
                      {{{"type", "RectTransform"},
                        {"AnchorMin", {0, 0}},
                        {"AnchorMax", {1, 1}},
                        {"SizeDelta", {0, 0}}},
                       {{"type", "CanvasGroup"}}}}};
        // Anchors from 0 to 1 with no size delta stretch the container over its parent, and the
        // menu likewise. The shop therefore lays itself out at full size, which the hit tests of
        // the taps depend on.
        json container = {{"name", "MainContainer"},
                          {"components",
                           {{{"type", "RectTransform"},
                             {"AnchorMin", {0, 0}},
                             {"AnchorMax", {1, 1}},
                             {"SizeDelta", {0, 0}}}}},
                          {"children", {menu, ShippedShop()}}};
        ui["children"] = {container};
        // The tree is written out as text and parsed as a template, so the shop passes through the
        // template parser rather than being assembled by hand. The label only names the source.
        const TemplateResult t = Template::Parse(json{{"objects", {ui}}}.dump(), "shop_scene");
        ASSERT_TRUE(t) << t.Error;
        Scene = t.Value;
        InstantiateAll(*Scene);
        // The switch to a screen takes several frames; asking for the active screen's name comes
        // after it has run its course.
        Frames(SwitchFrames);
        ASSERT_NE(Main::Instance(), nullptr);
        ASSERT_EQ(Main::Instance()->ActiveScreenName(), "Menu");
    }

    // A fatal assertion leaves only this helper, not the test that called it. Tests that change
    // coins or owned skins after this call ShopUi()->Show() before they look at prices and
    // buttons.
    void OpenShop() {
        LoadScene();
        Main::Instance()->OnShop();
        Frames(SwitchFrames);
        ASSERT_EQ(Main::Instance()->ActiveScreenName(), "Shop");
        ASSERT_NE(ShopUi(), nullptr);
    }

    static GameObject* Object(const std::string& path) { return UiProbe::FindAny(path); }
    static UIShop* ShopUi() {
        GameObject* o = Object(ShopPath);
        return o ? o->GetComponent<UIShop>() : nullptr;
    }
    // A path that finds nothing counts as not visible, just like a hidden object. A check that
    // something is hidden therefore also passes on a misspelt path.
    static bool Visible(const std::string& path) {
        GameObject* o = Object(path);
        return o && o->ActiveInHierarchy();
    }
    // A finger's tap at the element's centre; false (and nothing happens) when a finger could not make it.
    static bool Tap(const std::string& path) {
        GameObject* o = Object(path);
        if (!o) return false;
        const TapCheck check = UiProbe::CheckTap(*o);
        if (!check.Ok) return false;
        // Down and up fall on the same point with no frame between them, so the gesture has no
        // travel. The single frame afterwards lets the screen react before the test looks at it.
        UiInput::Pointer(PointerPhase::Down, check.Window);
        UiInput::Pointer(PointerPhase::Up, check.Window);
        Frames(1);
        return true;
    }
    // A swipe across the pages, right to left, over a quarter of a second.
    static void SwipeLeft() {
        const glm::vec2 from(600.0f, 800.0f), to(100.0f, 800.0f);
        UiInput::Pointer(PointerPhase::Down, from);
        // Fifteen moves of about 33 units, one a frame, cover the 500 units in 15 / 60 = 0.25 s.
        // The last step has a factor of 1 and so ends where the finger lifts; the 30 frames after
        // it give the page time to settle.
        for (int i = 1; i <= 15; ++i) {
            UiInput::Pointer(PointerPhase::Move, from + (to - from) * (static_cast<float>(i) / 15.0f));
            Frames(1);
        }
        UiInput::Pointer(PointerPhase::Up, to);
        Frames(30);
    }
    // The placeholder turns a missing object or label into a readable mismatch in the comparison
    // instead of a crash on a null pointer.
    static std::string TextAt(const std::string& path) {
        GameObject* o = Object(path);
        Text* t = o ? o->GetComponentInChildren<Text>(true) : nullptr;
        return t ? t->GetText() : std::string("<no label>");
    }
    static std::string SkinPath(const std::string& page, const std::string& skin) {
        return ShopPath + "/Pages/Content/" + page + "/" + skin;
    }
    // Needs a loaded scene, because ShopUi() is used without a null check. The order is that of
    // Buttons(), and the lottery test leans on it to leave the last skin locked.
    static std::vector<UIShopButton*> Common() {
        std::vector<UIShopButton*> out;
        for (const Ref<UIShopButton>& b : ShopUi()->Buttons())
            if (b && b->Type == UIShopButtonType::Common) out.push_back(b.Get());
        return out;
    }
    // Reads the profile rather than the look of the buttons. Sets taken before and after a draw
    // can then be compared to find the winner.
    static std::set<std::string> OwnedCommon() {
        std::set<std::string> owned;
        for (UIShopButton* b : Common())
            if (GameOptions::FishSkinIsOpen(b->Id)) owned.insert(b->Id);
        return owned;
    }
    // Writes to the profile only, so it works before the scene exists. With the shop already open,
    // Show() has to follow.
    static void OwnCommon(const std::vector<std::string>& ids) {
        for (const std::string& id : ids) GameOptions::FishSkinSetOpen(id);
    }
    // Events pile up in Analytics until it is reset, so the size of the result counts every such
    // event so far, not just those of the last action.
    static std::vector<AnalyticsEvent> Custom(const std::string& name) {
        std::vector<AnalyticsEvent> out;
        for (const AnalyticsEvent& e : Analytics::Events())
            if (e.Kind == AnalyticsKind::Custom && e.Name == name) out.push_back(e);
        return out;
    }

    // Keeps the parsed scene alive in the fixture after LoadScene returns; loading again replaces
    // it.
    std::shared_ptr<const Template> Scene;
};

// The first five Common skins of the shipped page: owning these leaves four locked.
const std::vector<std::string> FiveCommon = {"shark", "hammerhead", "bonnethead", "tigershark", "foxshark"};

// --- the catalogue of the shipped scene -------------------------------------------------------------

TEST(ShopScene, EverySkinDrawnIsOnOnePageWithAnIconAndItsOwnNumber) {
    // Works on the resource files alone, with no fixture and no running scene. Four things have to
    // agree: the buttons of the shop, the model files, the icons in the atlas and the numbers of
    // the buttons.
    std::vector<json> buttons;
    CollectButtons(ShippedShop(), buttons);
    ASSERT_FALSE(buttons.empty());

    // Skins are the models in Prefab/fishes, apart from the booster carriers, the seal's pup and the
    // silver hunter, which nobody wears.
    std::set<std::string> skins;
    for (const auto& e : std::filesystem::directory_iterator(ResourcesDir / "Prefab" / "fishes")) {
        const std::string name = e.path().stem().string();
        // A new model that is not meant to be worn has to be excluded here, otherwise the
        // comparison of the two sets below fails for want of a button.
        if (name.starts_with("bonus_") || name == "seal_baby" || name == "silver") continue;
        skins.insert(name);
    }
    std::set<std::string> sprites;
    const json atlas = ReadJson(ResourcesDir / "Atlas" / "UI.json");
    for (const json& s : atlas["sprites"]) sprites.insert(s.value("name", ""));

    std::set<std::string> ids;
    std::set<int> nums;
    std::map<int, int> perPage;
    for (const json& b : buttons) {
        const std::string id = b.value("Id", "");
        SCOPED_TRACE(id);
        EXPECT_TRUE(ids.insert(id).second) << "twice on the pages";
        // A button without a Num reads as 0, so two such buttons fail as sharing a number.
        EXPECT_TRUE(nums.insert(b.value("Num", 0)).second) << "Num shared";
        EXPECT_TRUE(skins.count(id)) << "no model Prefab/fishes/" << id;
        EXPECT_TRUE(sprites.count(id + "_icon")) << "no icon";
        ++perPage[b.value("Type", 0)];
    }
    // Equality checks both directions: a button without a model and a model without a button each
    // fail.
    EXPECT_EQ(ids, skins);
    // Indexing the map creates a zero for a type that never occurred, so a page without buttons
    // fails here. Buttons lacking a Type would be counted under 0, which none of these three
    // checks reads.
    EXPECT_GT(perPage[1], 0);
    EXPECT_GT(perPage[2], 0);
    EXPECT_GT(perPage[3], 0);
}

// --- prices and conditions --------------------------------------------------------------------------

TEST_F(Shop, CommonPriceRisesWithTheSkinsOwned) {
    struct Case {
        int Owned;
        int Price;
    };
    // Five Common skins on a page.
    for (const Case c : {Case{1, 1500}, Case{2, 3000}, Case{3, 7500}, Case{4, 15000}}) {
        SCOPED_TRACE(c.Owned);
        // The first argument is the number still locked, not the number owned: one owned of five
        // passes 4 and 5 and costs 1500, four owned passes 1 and 5 and costs 15000.
        EXPECT_EQ(GameOptions::FishSkinOpenPrice(5 - c.Owned, 5), c.Price);
    }
}

// Each counter is tried just below, at and just above its threshold. The text stops at the
// threshold while the condition stays true beyond it: 301 crescent fish still read as 300 / 300.
TEST_F(Shop, ConditionTextsAndThresholds) {
    struct Case {
        const char* Skin;
        int Value;  // of the counter the skin watches (Atlantis: 0 or 1)
        const char* Text;
        bool Met;
    };
    const Case cases[] = {
        {"crescshark", 299, "Catch 299 / 300 Crescent fish", false},
        {"crescshark", 300, "Catch 300 / 300 Crescent fish", true},
        {"crescshark", 301, "Catch 300 / 300 Crescent fish", true},
        {"seal", 99999, "Travel 99999 / 100 000km", false},
        {"seal", 100000, "Travel 100000 / 100 000km", true},
        {"seal", 100001, "Travel 100000 / 100 000km", true},
        {"worca", 99, "Hunt 99 / 100 sharks", false},
        {"worca", 100, "Hunt 100 / 100 sharks", true},
        {"worca", 101, "Hunt 100 / 100 sharks", true},
        {"dragon", 98, "Hunt for 99 / 100 days", false},
        {"dragon", 99, "Hunt for 100 / 100 days", false},
        {"dragon", 100, "Hunt for 100 / 100 days", true},
        {"ancient", 0, "Visit lost city of Atlantis", false},
        {"ancient", 1, "Visit lost city of Atlantis", true},
        {"fang", 0, "Play more missions", false},
        {"croco", 0, "Play more missions", false},
        {"dyno", 0, "Play more missions", false},
        {"megalodon", 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Skin << " at " << c.Value);
        // Both the stored values and those held in memory are cleared, otherwise a counter set by
        // one case would still be there for the next.
        Store->DeleteAll();
        GameOptions::Reset();
        const std::string skin = c.Skin;
        if (skin == "crescshark") GameOptions::SetCrescentFish(c.Value);
        if (skin == "seal") GameOptions::SetTravelDistance(c.Value);
        if (skin == "worca") GameOptions::SetSharksKill(c.Value);
        // The mission index counts from zero and the text shows the day, one higher. At index 99
        // the text already says 100 / 100 while the condition fails; it holds from index 100,
        // where the text no longer grows.
        if (skin == "dragon") GameOptions::SetMission(c.Value);
        // Atlantis is a flag rather than a counter, so Value 1 stands for found. The skins with no
        // line here have no counter to set, and their cases expect the condition to be false.
        if (skin == "ancient") GameOptions::SetBool("FoundAtlantis", c.Value == 1);
        EXPECT_EQ(UIShop::InfoText(skin), c.Text);
        EXPECT_EQ(UIShop::ConditionMet(skin), c.Met);
    }
}

TEST_F(Shop, TeaserJumpsAreHalfTheLockedSkinsRoundedDown) {
    // Integer halving: 5 locked give 2 teasers and 3 give 1. A single locked skin gives 0, so the
    // draw goes straight to the winner's own jump.
    for (const auto& [locked, teasers] : {std::pair{1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {8, 4}}) {
        EXPECT_EQ(UIShop::TeaserJumps(locked), teasers) << locked;
    }
}

// --- buying a Common skin ---------------------------------------------------------------------------

// The price paid is the one shown at the tap; the winner is a locked Common skin, owned and worn once
// its jump ends: after the teasers' jumps and its own, a second each.
TEST_F(Shop, TheLotteryPaysOnceForALockedCommonSkinWhenTheWinnersJumpEnds) {
    struct Case {
        std::vector<std::string> Owned;
        int Teasers;
    };
    // The page holds nine Common skins. Owning five leaves 4 locked and 2 teasers, owning the
    // shark leaves 8 and 4, and the empty list is filled in below to leave 1 and 0.
    const Case cases[] = {{FiveCommon, 2}, {{"shark"}, 4}, {{}, 0}};
    for (int seed : {1, 2, 3}) {
        for (const Case& c : cases) {
            // Each case starts from cleared statics and a fresh set-up, in that order. The seed is
            // set after both, so a failing draw can be repeated from the seed named in the trace.
            Statics::ResetAll();
            SetUp();
            Random::InitState(static_cast<std::uint64_t>(seed));
            OpenShop();
            std::vector<std::string> owned = c.Owned;
            if (owned.empty())  // all but the last Common skin
                for (std::size_t i = 0; i + 1 < Common().size(); ++i) owned.push_back(Common()[i]->Id);
            OwnCommon(owned);
            // Taken before the tap: it gives the number of locked skins for the price, and later
            // the one new id that must be the winner.
            const std::set<std::string> before = OwnedCommon();
            const int locked = static_cast<int>(Common().size() - before.size());
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << locked << " locked");
            ASSERT_EQ(UIShop::TeaserJumps(locked), c.Teasers);
            const int price = GameOptions::FishSkinOpenPrice(locked, static_cast<int>(Common().size()));
            // The spare 100 is what has to remain, so an exact balance of 100 shows that the price
            // was taken once and in full.
            GameOptions::SetCoins(price + 100);
            ShopUi()->Show();
            EXPECT_EQ(TextAt(ShopPath + "/PriceBox/Price"), std::to_string(price));

            ASSERT_TRUE(Tap(ShopPath + "/Unlock"));
            EXPECT_TRUE(ShopUi()->Busy());
            // The draw lasts one jump for each teaser and one for the winner: 2 teasers make 3
            // jumps, 3 seconds or 180 frames. The first look comes 3 frames short of that and the
            // second 2 frames past it, which pins the moment of payment closely.
            const int jumps = FramesFor((c.Teasers + 1) * UIShop::JumpSeconds);
            Frames(jumps - 3);
            EXPECT_EQ(GameOptions::Coins(), price + 100) << "paid before the winner landed";
            EXPECT_EQ(OwnedCommon(), before);
            Frames(5);
            EXPECT_EQ(GameOptions::Coins(), 100);
            // The balance is checked in memory and in the store, so a sale that was never written
            // to the profile fails as well.
            EXPECT_EQ(Store->GetInt("Coins", -1), 100);
            const std::set<std::string> after = OwnedCommon();
            ASSERT_EQ(after.size(), before.size() + 1);
            std::string winner;
            // Exactly one skin was added, as the size check above made sure, so this loop can find
            // only one id.
            for (const std::string& id : after)
                if (!before.count(id)) winner = id;
            EXPECT_EQ(GameOptions::FishSkin(), winner);
            EXPECT_EQ(Store->GetString("FishSkin"), winner);
            ASSERT_NE(ShopUi()->PreviewModel(), nullptr);
            EXPECT_EQ(ShopUi()->PreviewModel()->Name(), winner);
            const auto unlocked = Custom("skinUnlocked");
            ASSERT_EQ(unlocked.size(), 1u);
            EXPECT_EQ(std::get<std::string>(unlocked[0].Params.at("trigger")), "coins");
            // The shop may stay busy for a moment after the sale; two more frames are allowed
            // before it has to be free again.
            Frames(2);
            EXPECT_FALSE(ShopUi()->Busy());
        }
    }
}

TEST_F(Shop, TappingBuyTwiceOrSwipingDuringTheDrawChargesOnce) {
    OpenShop();
    OwnCommon(FiveCommon);
    const int price = GameOptions::FishSkinOpenPrice(4, static_cast<int>(Common().size()));
    // Three times the price leaves enough for a second and a third purchase. A double charge would
    // therefore go through and show in the balance, instead of being hidden by a lack of coins.
    GameOptions::SetCoins(price * 3);
    ShopUi()->Show();
    ASSERT_TRUE(Tap(ShopPath + "/Unlock"));
    EXPECT_FALSE(Tap(ShopPath + "/Unlock")) << "the buy button takes no second tap";
    ShopUi()->OnUnlock();  // nor does the handler itself
    // The swipe runs 45 frames, well inside the 180 of a three-jump draw, so it happens entirely
    // while the shop is busy.
    SwipeLeft();
    EXPECT_EQ(ShopUi()->ScrollSnap->CurrentPage(), 0) << "the pages stay while the draw runs";
    Frames(FramesFor(3 * UIShop::JumpSeconds) + 5);
    EXPECT_EQ(GameOptions::Coins(), price * 2);
    EXPECT_EQ(OwnedCommon().size(), FiveCommon.size() + 1);
    EXPECT_EQ(Custom("skinUnlocked").size(), 1u);
    // The same gesture now has to turn the page. This shows that the earlier one was held back by
    // the draw and not simply too weak to count.
    SwipeLeft();
    EXPECT_EQ(ShopUi()->ScrollSnap->CurrentPage(), 1) << "and move again afterwards";
}

TEST_F(Shop, NotEnoughCoinsAndNothingLeftToBuy) {
    OpenShop();
    OwnCommon(FiveCommon);
    const int price = GameOptions::FishSkinOpenPrice(4, static_cast<int>(Common().size()));
    // One coin short is the nearest miss: the price stays on show, the button goes and the text
    // gives the reason.
    GameOptions::SetCoins(price - 1);
    ShopUi()->Show();
    EXPECT_FALSE(Visible(ShopPath + "/Unlock"));
    EXPECT_TRUE(Visible(ShopPath + "/PriceBox"));
    EXPECT_EQ(TextAt(ShopPath + "/Soon"), "<size=10>Not enough coins</size>");
    // With the button hidden no tap can reach it, so the handler is called directly; it has to
    // check the balance itself. Four seconds outlast the three a draw would take here.
    ShopUi()->OnUnlock();
    Frames(FramesFor(4.0f));
    EXPECT_EQ(GameOptions::Coins(), price - 1);
    EXPECT_EQ(OwnedCommon().size(), FiveCommon.size());

    // With no locked skin left there is nothing to price, so the price box disappears too and the
    // text changes.
    for (UIShopButton* b : Common()) GameOptions::FishSkinSetOpen(b->Id);
    ShopUi()->Show();
    EXPECT_FALSE(Visible(ShopPath + "/Unlock"));
    EXPECT_FALSE(Visible(ShopPath + "/PriceBox"));
    EXPECT_EQ(TextAt(ShopPath + "/Soon"), "<size=10>Coming soon</size>");
}

// The balance spent elsewhere while the draw ran (the shop closed, an upgrade bought): no sale.
TEST_F(Shop, ADrawWhoseCoinsWereSpentMeanwhileSellsNothing) {
    OpenShop();
    OwnCommon(FiveCommon);
    const int price = GameOptions::FishSkinOpenPrice(4, static_cast<int>(Common().size()));
    GameOptions::SetCoins(price);
    ShopUi()->Show();
    ASSERT_TRUE(Tap(ShopPath + "/Unlock"));
    // Closing the shop does not cancel the draw; it runs on behind the menu. The balance is then
    // set 10 below the price, so the payment at the end of the last jump has to be refused.
    Main::Instance()->OnShopClose();
    GameOptions::SetCoins(price - 10);
    Frames(FramesFor(3 * UIShop::JumpSeconds) + 5);
    EXPECT_EQ(GameOptions::Coins(), price - 10);
    EXPECT_EQ(OwnedCommon().size(), FiveCommon.size());
    // A refused sale also has to release the shop, or it would stay locked the next time it is
    // opened.
    EXPECT_FALSE(ShopUi()->Busy());
}

// --- Rare and Legendary skins -----------------------------------------------------------------------

TEST_F(Shop, AVideoUnlocksASkinOnlyOnceItsConditionHolds) {
    struct Case {
        int Crescent;
        bool Offered;
        bool RewardEarned;
        bool Owned;
    };
    // The first case lacks one fish, so no video may be offered. The other two meet the condition
    // and differ only in whether the video was watched to the end.
    const Case cases[] = {
        {299, false, true, false},
        {300, true, true, true},
        {300, true, false, false},
    };
    for (const Case& c : cases) {
        Statics::ResetAll();
        SetUp();
        SCOPED_TRACE(testing::Message() << c.Crescent << " crescent fish, reward " << c.RewardEarned);
        // Set before the shop opens, so the page is built from a profile that already holds the
        // count.
        GameOptions::SetCrescentFish(c.Crescent);
        OpenShop();
        // The result of the tap is not checked here; the skin type asserted after the scroll shows
        // whether the page turned.
        Tap(ShopPath + "/ScrollRight");
        Frames(30);
        ASSERT_EQ(ShopUi()->GetSkinType(), "rare");
        EXPECT_EQ(TextAt(ShopPath + "/Descr"), "Tap a locked skin to see how to earn it");
        const std::string cresc = SkinPath("Rare", "crescshark");
        EXPECT_FALSE(Tap(cresc)) << "a locked skin's toggle is covered by its info button";
        ASSERT_TRUE(Tap(cresc + "/Info"));
        EXPECT_EQ(TextAt(ShopPath + "/Descr"),
                  "Catch " + std::to_string(std::min(c.Crescent, 300)) + " / 300 Crescent fish");
        EXPECT_EQ(Visible(ShopPath + "/UnlockAds"), c.Offered);
        // Without the offer there is no button to tap, so the rest of the case does not apply.
        if (!c.Offered) continue;
        Scripted->RewardEarned = c.RewardEarned;
        ASSERT_TRUE(Tap(ShopPath + "/UnlockAds"));
        EXPECT_EQ(Scripted->Requests().back().Location, "skin_rare");
        Frames(2);
        EXPECT_EQ(GameOptions::FishSkinIsOpen("crescshark"), c.Owned);
        // Unlocking also puts the skin on. After a video cut short the default shark is still
        // worn.
        EXPECT_EQ(GameOptions::FishSkin(), c.Owned ? "crescshark" : "shark");
        EXPECT_FALSE(ShopUi()->Busy());
        EXPECT_EQ(Visible(ShopPath + "/UnlockAds"), !c.Owned) << "offered again after a video cut short";
        EXPECT_EQ(Custom("skinUnlocked").size(), c.Owned ? 1u : 0u);
    }
}

TEST_F(Shop, ClosingTheShopDuringTheVideoStillUnlocksTheSkinAndNothingElse) {
    // One hundred sharks meet the condition of worca. The coins are there only to show that an
    // unlock by video leaves the balance alone.
    GameOptions::SetSharksKill(100);
    GameOptions::SetCoins(5000);
    OpenShop();
    Tap(ShopPath + "/ScrollRight");
    Frames(30);
    ASSERT_TRUE(Tap(SkinPath("Rare", "worca") + "/Info"));
    // Holding the answer keeps the video pending, which gives the test time to tap again and to
    // leave the shop before the reward arrives.
    Scripted->HoldAnswers = true;
    ASSERT_TRUE(Tap(ShopPath + "/UnlockAds"));
    EXPECT_TRUE(ShopUi()->Busy());
    // Whether this tap lands does not matter; the number of held requests tells that no second
    // video was asked for.
    Tap(ShopPath + "/UnlockAds");
    EXPECT_EQ(Scripted->Held(), 1u) << "one video for two taps";
    Main::Instance()->OnShopClose();
    Frames(SwitchFrames);
    ASSERT_EQ(Main::Instance()->ActiveScreenName(), "Menu");
    // The reward arrives with the menu on screen, so the unlock must not depend on the shop still
    // being the active screen.
    ASSERT_TRUE(Scripted->Answer());
    Frames(2);
    EXPECT_TRUE(GameOptions::FishSkinIsOpen("worca"));
    EXPECT_EQ(GameOptions::Coins(), 5000);
    EXPECT_FALSE(ShopUi()->Busy());
    EXPECT_EQ(Scripted->Held(), 0u);
}

// --- selecting, and what the shop shows -------------------------------------------------------------

TEST_F(Shop, AnOwnedSkinIsWornAtOnceAndALockedOneCannotBePicked) {
    // Owned before the shop opens, so the button is built as an open one and its toggle can be
    // reached.
    OwnCommon({"hammerhead"});
    OpenShop();
    ASSERT_NE(ShopUi()->PreviewModel(), nullptr);
    EXPECT_EQ(ShopUi()->PreviewModel()->Name(), "shark");
    EXPECT_FLOAT_EQ(ShopUi()->PreviewModel()->GetTransform().LocalScale().x, UIShop::PreviewScale);
    Transform* arrow = ShopUi()->PreviewModel()->GetTransform().Find("Direction");
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->GetGameObject().ActiveSelf()) << "no steering arrow on the shelf";

    EXPECT_FALSE(Tap(SkinPath("Common", "bonnethead"))) << "locked";
    EXPECT_EQ(GameOptions::FishSkin(), "shark");
    ASSERT_TRUE(Tap(SkinPath("Common", "hammerhead")));
    EXPECT_EQ(GameOptions::FishSkin(), "hammerhead");
    EXPECT_EQ(Store->GetString("FishSkin"), "hammerhead");
    // The preview is looked at one frame after the choice, which leaves time for the old model to
    // be replaced.
    Frames(1);
    ASSERT_NE(ShopUi()->PreviewModel(), nullptr);
    EXPECT_EQ(ShopUi()->PreviewModel()->Name(), "hammerhead");
    // Both toggles are checked because exactly one skin is worn: turning one on has to turn the
    // other off.
    EXPECT_TRUE(Object(SkinPath("Common", "hammerhead"))->GetComponent<Toggle>()->IsOn);
    EXPECT_FALSE(Object(SkinPath("Common", "shark"))->GetComponent<Toggle>()->IsOn);
}

TEST_F(Shop, WithAdsOffTheHammerheadIsOwned) {
    // Set before the shop opens; the skin then counts as open in the profile without a purchase or
    // a tap.
    GamePurchase::AdsDisabled = true;
    OpenShop();
    EXPECT_TRUE(GameOptions::FishSkinIsOpen("hammerhead"));
    EXPECT_TRUE(Object(SkinPath("Common", "hammerhead") + "/Icon")->ActiveSelf());
}

TEST_F(Shop, TheNewSkinRoadsSkinsShowOnlyWithItsSwitch) {
    for (const bool on : {false, true}) {
        Statics::ResetAll();
        SetUp();
        // The switches are delivered before the shop opens, since the buttons are shown or hidden
        // according to their value.
        RemoteSwitches::StartWaiting();
        RemoteSwitches::Deliver({{"new_unlock", on ? "true" : "false"}});
        OpenShop();
        for (const char* id : {"fang", "croco", "dyno"}) {
            GameObject* b = nullptr;
            // The search goes through the shop's own list by id, because that list also holds the
            // hidden buttons and the page does not matter here.
            for (const Ref<UIShopButton>& r : ShopUi()->Buttons())
                if (r && r->Id == id) b = &r->GetGameObject();
            ASSERT_NE(b, nullptr) << id;
            EXPECT_EQ(b->ActiveSelf(), on) << id;
        }
        // A skin not governed by the switch has to stay visible in both rounds, so hiding the
        // whole page would not pass.
        EXPECT_TRUE(Visible(SkinPath("Rare", "worca")));
    }
}

TEST_F(Shop, APageChangeTellsTheDashboardAndTitlesThePage) {
    OpenShop();
    EXPECT_EQ(TextAt(ShopPath + "/Title"), "Common");
    EXPECT_FALSE(Visible(ShopPath + "/ScrollLeft"));
    // The first change is made by a swipe and the second by the arrow, so both ways of turning a
    // page have to update the title and send an event.
    SwipeLeft();
    EXPECT_EQ(TextAt(ShopPath + "/Title"), "Rare");
    ASSERT_TRUE(Tap(ShopPath + "/ScrollRight"));
    Frames(30);
    EXPECT_EQ(TextAt(ShopPath + "/Title"), "Legendary");
    EXPECT_FALSE(Visible(ShopPath + "/ScrollRight"));
    std::vector<std::string> pages;
    for (const AnalyticsEvent& e : Analytics::Events())
        if (e.Name == "ui_interaction") pages.push_back(std::get<std::string>(e.Params.at("button_name")));
    // Three events for two page changes: opening the shop already reports the first page. The
    // comparison also fixes their order.
    EXPECT_EQ(pages, (std::vector<std::string>{"skin_menu-common", "skin_menu-rare", "skin_menu-legendary"}));
}

// A profile naming a skin without a model (an edited file) wears the shark; owned skins stay owned.
TEST_F(Shop, AnUnknownWornSkinFallsBackToTheShark) {
    Store->SetString("FishSkin", "no_such_skin");
    Store->SetInt("Skin_worca", 1);
    // The set-up has already read the profile, so the values written straight to the store take
    // effect only after this second Init.
    GameOptions::Init();
    // Listening starts before the shop opens, because the message about the unknown skin has to be
    // caught, exactly once.
    LogCapture log;
    OpenShop();
    EXPECT_EQ(GameOptions::FishSkin(), "shark");
    EXPECT_EQ(Store->GetString("FishSkin"), "shark");
    EXPECT_TRUE(GameOptions::FishSkinIsOpen("worca"));
    ASSERT_NE(ShopUi()->PreviewModel(), nullptr);
    EXPECT_EQ(ShopUi()->PreviewModel()->Name(), "shark");
    EXPECT_EQ(log.Count("no_such_skin"), 1);
}

}  // namespace
