#pragma once
// Shared by the mission card and level track tests: the screens' 720 × 1280 canvas with a profile in
// memory, the small catalogue of fixtures/cards_missions.json, a player shark that journals its calls,
// a level being played (Pause off), and the real card templates of resources/Prefab/UI.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "UiTap.h"
#include "core/CResources.h"
#include "core/GameBase.h"
#include "core/GameOptions.h"
#include "core/ProfileLinks.h"
#include "core/game/FakeLinks.h"
#include "missions/GameMissions.h"
#include "missions/MissionsComponents.h"
#include "missions/UIMission.h"
#include "platform/ui/RectTransform.h"
#include "screens/ScreenFixture.h"

namespace shark::cardstest {

using screenstest::Frame;

class FileCatalogue : public IMissionCatalogueSource {
public:
    std::string BuiltInText() const override { return Text; }
    std::optional<std::string> TableText() const override { return std::nullopt; }
    std::string Text;
};

struct Travel : IGlobeTravel {
    float Metres = 0.0f;
    float TravelDistance() const override { return Metres; }
};

class CardFixture : public screenstest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        RegisterMissionsComponents();
        Catalogue.Text = ReadFixture("cards_missions.json");
        GameMissions::UseCatalogueSource(&Catalogue);
        GameOptions::UseGlobe(&Distance);
        GameMissions::Init();
        PlayerSharkLink::Use(&Shark);
        GameBase::Pause = false;
    }
    void TearDown() override {
        GameOptions::UseGlobe(nullptr);
        PlayerSharkLink::Reset();
    }

    static std::string ReadFixture(const std::string& name) {
        std::ifstream in(std::string(SHARK_MISSIONS_FIXTURES) + "/" + name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // A copy of a card template on the canvas.
    UIMission* Card(const char* path) {
        GameObject* o = CResources::Instantiate(path, &CanvasObject->GetTransform());
        if (!o) return nullptr;
        return o->GetComponent<UIMission>();
    }
    static bool Shown(const Ref<GameObject>& o) { return o.Get() && o->ActiveInHierarchy(); }
    template <typename T>
    static bool Shown(const Ref<T>& c) {
        return c.Get() && c->GetGameObject().ActiveInHierarchy();
    }
    static void Tap(GameObject& o) {
        test::TapCentre(o, 1280.0f, [] { Frames(1); });
    }
    static int EndLevelCalls(const fakes::Journal& j) {
        int n = 0;
        for (const std::string& c : j) n += c == "level ended by shark";
        return n;
    }

    FileCatalogue Catalogue;
    Travel Distance;
    fakes::Journal Journal;
    fakes::FakeShark Shark{Journal};
};

}  // namespace shark::cardstest
