// The real program with a script, headless, both new-skin roads through the same taps a finger makes:
// a full bar opens the claim screen after a day and Claim (a watched demo video) makes the offered skin
// owned and worn; the try-out bubble over the menu starts the level in its skin without owning it.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GameProcess.h"
#include "TempDir.h"
#include "platform/PreferenceStore.h"

using namespace shark;

namespace {

apptest::RunResult Play(const TempDir& profile, const std::string& script) {
    const auto file = profile.Path() / "script.txt";
    std::ofstream(file) << script;
    return apptest::RunGame(profile.Path(), "--frames 60000 --script \"" + file.string() + "\"");
}

void DaySixWithAFullBar(const TempDir& profile) {
    SqlitePreferenceStore store(profile.Path());
    ASSERT_TRUE(store.IsOpen());
    store.SetInt("Mission", 5);
    store.SetInt("NewUnlock", 100);
    std::ofstream(profile.Path() / "remote_config.json") << R"({"new_unlock": true, "try_skin": 100})";
}

// The rest of the first output line that starts with `tag` ("" when none does).
std::string AfterTag(const std::string& output, const std::string& tag) {
    const auto at = output.find(tag);
    if (at == std::string::npos) return {};
    return output.substr(at + tag.size(), output.find('\n', at) - at - tag.size());
}

}  // namespace

TEST(NewSkinScriptEndToEnd, AFullBarOpensTheClaimScreenAndAWatchedVideoGivesTheSkin) {
    TempDir profile;
    DaySixWithAFullBar(profile);
    const apptest::RunResult run = Play(profile,
                                        "wait-screen Menu 30\n"
                                        "wait 2\n"
                                        "tap UI/MainContainer/Menu/StartButton\n"
                                        "wait-screen InGame 10\n"
                                        "wait-screen End 600\n"
                                        "wait 1\n"
                                        "tap UI/MainContainer/End/Skip\n"
                                        "wait-screen NewSkinUnlock 10\n"
                                        "wait 1\n"
                                        "tap UI/MainContainer/NewSkinUnlock/Claim\n"
                                        "wait 5\n"
                                        "wait-screen Menu 10\n"
                                        "quit\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    const std::string skin = AfterTag(run.Output, "[SkinUnlock] Current Skin: ");
    EXPECT_TRUE(skin == "croco" || skin == "dyno" || skin == "fang") << skin;
    EXPECT_NE(run.Output.find("[player] skin:" + skin), std::string::npos) << run.Output;
    SqlitePreferenceStore store(profile.Path());
    EXPECT_EQ(store.GetString("FishSkin", ""), skin);
    // Owned, not only worn for a level as a try-out would be.
    EXPECT_EQ(store.GetInt("Skin_" + skin, 0), 1);
    EXPECT_EQ(store.GetInt("NewUnlock", -1), 0);
}

TEST(NewSkinScriptEndToEnd, TheTryOutBubbleStartsTheLevelInItsSkinWithoutOwningIt) {
    TempDir profile;
    DaySixWithAFullBar(profile);
    const apptest::RunResult run = Play(profile,
                                        "wait-screen Menu 30\n"
                                        "wait 2\n"
                                        "tap UI/MainContainer/Menu/TrySkin\n"
                                        "wait 5\n"
                                        "wait-screen InGame 10\n"
                                        "quit\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    const std::string skin = AfterTag(run.Output, "[skins] try-out: ");
    ASSERT_FALSE(skin.empty()) << run.Output;
    EXPECT_NE(run.Output.find("[player] skin:" + skin), std::string::npos) << run.Output;
    SqlitePreferenceStore store(profile.Path());
    EXPECT_EQ(store.GetString("FishSkin", "shark"), "shark");
    EXPECT_FALSE(store.HasKey("Skin_" + skin));
}
