#pragma once
// Shared by the new-skin tests: the end-screen scene of fixtures/Scenes/end_screens.json with the
// shipped claim screen (UI/MainContainer/NewSkinUnlock, taken from resources/Scenes/game.json) added to
// it, the shipped templates of the new-skin bar and the try-out bubble, the shipped UI atlas table, and
// a journaling stand-in for the player's shark. The pieces are put together in a folder of the test's
// own, so the scene files stay as they are.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "EndScreensFixture.h"
#include "TempDir.h"
#include "core/PlayerSharkLink.h"
#include "core/game/FakeLinks.h"
#include "platform/Random.h"
#include "screens/UINewSkinUnlock.h"
#include "screens/UINewUnlock.h"
#include "screens/UITrySkin.h"

namespace shark::screenstest {

class NewSkinFixture : public EndScreensFixture {
protected:
    static constexpr const char* ClaimPath = "UI/MainContainer/NewSkinUnlock";
    static constexpr const char* EndBarPath = "UI/MainContainer/End/NewUnlock";
    static constexpr const char* MenuBarPath = "UI/MainContainer/Menu/NewUnlock";
    static constexpr const char* BubblePath = "UI/MainContainer/Menu/TrySkin";

    void SetUp() override {
        EndScreensFixture::SetUp();
        namespace fs = std::filesystem;
        const fs::path data = Data.Path();
        fs::copy(SHARK_SCREENS_FIXTURES, data,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const fs::path shipped = SHARK_RESOURCES;
        for (const char* file : {"Prefab/UI/NewUnlock.json", "Prefab/UI/TrySkin.json", "Atlas/UI.json"}) {
            fs::create_directories((data / file).parent_path());
            fs::copy_file(shipped / file, data / file, fs::copy_options::overwrite_existing);
        }
        nlohmann::json scene = ReadJson(data / "Scenes/end_screens.json");
        nlohmann::json& ui = scene["objects"][0];
        for (auto& c : ui["components"])
            if (c["type"] == "Main") c["NewSkinUnlock"] = ClaimPath;
        nlohmann::json claim = FindObject(ReadJson(shipped / "Scenes/game.json"), "NewSkinUnlock");
        ASSERT_FALSE(claim.is_null()) << "game.json has no NewSkinUnlock screen";
        for (auto& child : ui["children"])
            if (child["name"] == "MainContainer") child["children"].push_back(claim);
        std::ofstream(data / "Scenes/end_screens.json") << scene.dump(1);
        Resources::SetRoot(data);
        PlayerSharkLink::Use(&Shark);
    }

    void TearDown() override {
        PlayerSharkLink::Reset();
        EndScreensFixture::TearDown();
    }

    static nlohmann::json ReadJson(const std::filesystem::path& path) {
        std::ifstream in(path);
        return nlohmann::json::parse(in);
    }
    // The first object named `name` at any depth.
    static nlohmann::json FindObject(const nlohmann::json& node, const std::string& name) {
        if (node.is_object() && node.value("name", "") == name && node.contains("components")) return node;
        if (node.is_object() || node.is_array()) {
            for (const auto& child : node) {
                nlohmann::json found = FindObject(child, name);
                if (!found.is_null()) return found;
            }
        }
        return nullptr;
    }

    static std::string Active() { return Main::Instance()->ActiveScreenName(); }
    static UINewSkinUnlock* ClaimScreen() { return Object(ClaimPath)->GetComponent<UINewSkinUnlock>(); }
    static UINewUnlock* Bar(const std::string& path) {
        GameObject* o = Object(path);
        return o ? o->GetComponent<UINewUnlock>() : nullptr;
    }
    static UITrySkin* Bubble() {
        GameObject* o = Object(BubblePath);
        return o ? o->GetComponent<UITrySkin>() : nullptr;
    }
    int Journaled(const std::string& call) const {
        int n = 0;
        for (const std::string& c : Journal) n += c == call;
        return n;
    }
    // Skins marked owned in the profile.
    static void Own(const std::set<std::string>& skins) {
        for (const std::string& s : skins) GameOptions::FishSkinSetOpen(s);
    }
    // How often each value `draw` gives comes up over `n` runs on consecutive seeds.
    static std::map<std::string, int> Tally(int n, const std::function<std::string()>& draw) {
        std::map<std::string, int> counts;
        for (int seed = 1; seed <= n; ++seed) {
            Random::InitState(static_cast<std::uint64_t>(seed));
            ++counts[draw()];
        }
        return counts;
    }

    TempDir Data;
    fakes::Journal Journal;
    fakes::FakeShark Shark{Journal};
};

}  // namespace shark::screenstest
