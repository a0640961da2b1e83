// The real program on damaged copies of the shipped data: a start-up scene that is cut off ends the run with
// a message and its own exit code; one bad value in it is named with its object and the menu still comes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>

#include "GameProcess.h"
#include "TempDir.h"
#include "platform/App.h"

namespace shark::apptest {
namespace {

// A copy of the shipped resources whose `scene` (the game scene unless named) is `edit`ed.
std::filesystem::path DamagedCopy(const TempDir& data, const std::function<std::string(std::string)>& edit,
                                  const std::string& sceneName = "game") {
    const char* bin = std::getenv("SHARK_BIN_DIR");
    const auto shipped = std::filesystem::canonical(std::filesystem::path(bin ? bin : ".") / "resources");
    const auto resources = data.Path() / "resources";
    std::filesystem::copy(shipped, resources, std::filesystem::copy_options::recursive);
    const auto scene = resources / "Scenes" / (sceneName + ".json");
    std::string text;
    {
        std::ifstream in(scene);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::remove(scene);  // it may be a link into the source tree
    std::ofstream(scene) << edit(text);
    return resources;
}

TEST(DamagedData, ACutOffStartUpSceneEndsTheRunWithAMessageAndCode5) {
    struct Case {
        const char* Scene;
        const char* Line;  // who gave up, in its own words
    };
    const Case cases[] = {
        {"Start", "[platform] scene: the start scene \"Start\" cannot be loaded; stopping"},
        {"MainScene", "[platform] remote config ready: the scene \"MainScene\" cannot be loaded; stopping"},
        {"game", "[platform] splash: the game scene \"game\" cannot be loaded; stopping"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Scene);
        TempDir profile;
        TempDir data;
        const auto resources = DamagedCopy(
            data, [](std::string text) { return text.substr(0, text.size() / 2); }, c.Scene);
        const RunResult run =
            RunGame(profile.Path(), "--frames 3000 --resources \"" + resources.string() + "\"");
        EXPECT_EQ(run.ExitCode, App::ExitSceneUnloadable) << run.Output;
        EXPECT_NE(run.Output.find(std::string("Scenes/") + c.Scene + ".json: malformed JSON at byte"),
                  std::string::npos)
            << run.Output;
        EXPECT_NE(run.Output.find(c.Line), std::string::npos) << run.Output;
    }
}

TEST(DamagedData, APositionWithTwoNumbersIsNamedWithItsObjectAndTheMenuStillComes) {
    TempDir profile;
    TempDir data;
    std::string object;
    const auto resources = DamagedCopy(data, [&](std::string text) {
        // The first object placed with three numbers loses its last one.
        std::smatch m;
        const std::regex position(
            R"re("name": "([^"]+)",\s*"position": \[([^,\]]+), ([^,\]]+), ([^,\]]+)\])re");
        if (!std::regex_search(text, m, position)) return text;
        object = m[1].str();
        return m.prefix().str() + "\"name\": \"" + object + "\", \"position\": [" + m[2].str() + ", " +
               m[3].str() + "]" + m.suffix().str();
    });
    ASSERT_FALSE(object.empty()) << "no object with a name and a position found in the game scene";
    TempDir scripts;
    const auto script = scripts.Path() / "menu.txt";
    std::ofstream(script) << "wait-screen Menu 30\nquit\n";
    const RunResult run = RunGame(
        profile.Path(), "--resources \"" + resources.string() + "\" --script \"" + script.string() + "\"");
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("Scenes/game.json: /objects/"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("/position: expected a list of 3 numbers, got a list of 2 (object \"" + object +
                              "\"); the field is skipped"),
              std::string::npos)
        << run.Output;
}

}  // namespace
}  // namespace shark::apptest
