// The real game on damaged data: one file of each kind (scene, template, atlas table, mission catalogue,
// remote switch file) cut, emptied, given wrong types, made enormous or replaced by words. Each run ends
// with a line that says what is wrong, and either reaches the menu and exits 0 or stops with its own exit
// code; never a crash or a hang, and the profile is never lost. scripts/bad-files runs every file with
// every damage.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "WholeGame.h"
#include "platform/App.h"

using namespace shark;
using namespace shark::wholetest;

namespace {

enum class Damage { Cut, Empty, WrongTypes, Enormous, NotJson };

// Every number becomes text, every text its length, every list an object keyed by position.
nlohmann::json WrongTypes(const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>() ? "yes" : "no";
    if (value.is_number()) return value.dump();
    if (value.is_string()) return value.get<std::string>().size();
    nlohmann::json out = nlohmann::json::object();
    if (value.is_array())
        for (std::size_t i = 0; i < value.size(); ++i) out[std::to_string(i)] = WrongTypes(value[i]);
    if (value.is_object())
        for (const auto& [key, v] : value.items()) out[key] = WrongTypes(v);
    return value.is_structured() ? out : value;
}

std::string Damaged(const std::string& text, Damage damage) {
    switch (damage) {
        case Damage::Cut:
            return text.substr(0, text.size() / 2);
        case Damage::Empty:
            return {};
        case Damage::WrongTypes:
            return WrongTypes(nlohmann::json::parse(text)).dump();
        case Damage::Enormous: {
            // A tool gone wrong that appended the file to itself over and over: 32 MB.
            std::string out;
            out.reserve((32u << 20) + text.size());
            while (out.size() < (32u << 20)) out += text;
            return out;
        }
        case Damage::NotJson:
            return "this is not a data file\n";
    }
    return text;
}

std::filesystem::path ShippedResources() {
    const char* bin = std::getenv("SHARK_BIN_DIR");
    return std::filesystem::canonical(std::filesystem::path(bin ? bin : ".") / "resources");
}

// A resources folder of links to the shipped files, the one at `damaged` written out damaged instead.
void MirrorWith(const std::filesystem::path& folder, const std::string& damaged, const std::string& content) {
    const auto shipped = ShippedResources();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(shipped)) {
        const auto rel = std::filesystem::relative(entry.path(), shipped);
        if (entry.is_directory()) {
            std::filesystem::create_directories(folder / rel);
        } else if (rel.generic_string() == damaged) {
            std::ofstream(folder / rel, std::ios::binary) << content;
        } else {
            std::filesystem::create_symlink(entry.path(), folder / rel);
        }
    }
}

struct Case {
    const char* File;  // under resources/, or remote_config.json in the profile
    Damage How;
    int ExitCode;      // 0: the menu was reached
    const char* Line;  // what the log says of it
};

struct Ended {
    int ExitCode = -2;  // -1: a signal ended it; -2: it hung and was killed
    std::string Output;
    bool FileRead = false;
    std::vector<std::string> Profile;
    bool MovedAside = false;
};

Ended PlayDamaged(const Case& c) {
    TempDir work;
    const auto profile = work.Path() / "profile";
    std::filesystem::create_directories(profile);
    WriteProfile(profile, {{"Mission", 5}, {"Coins", 1234}});
    std::vector<std::string> args = {"--autoplay", "--frames", "3000"};
    std::filesystem::path target;
    if (std::string(c.File) == "remote_config.json") {
        target = profile / c.File;
        std::ofstream(target) << Damaged(R"({"new_unlock": true, "try_skin": 100, "ads_interval": 60})",
                                         c.How);
    } else {
        const auto resources = work.Path() / "resources";
        MirrorWith(resources, c.File, Damaged(ReadFile(ShippedResources() / c.File), c.How));
        target = resources / c.File;
        args.push_back("--resources");
        args.push_back(resources.string());
    }
    const auto output = work.Path() / "out.log";
    Ended e;
    {
        GameChild game(profile, args, output);
        // 3000 frames take about a second headless; two minutes is a hang even under the sanitizers.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (game.Running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (!game.Kill()) e.ExitCode = game.Wait();
    }
    e.Output = ReadFile(output);
    // The file was written just before the run: a read leaves its access time past its change time.
    struct stat st {};
    if (stat(target.c_str(), &st) == 0)
        e.FileRead = st.st_atim.tv_sec > st.st_mtim.tv_sec ||
                     (st.st_atim.tv_sec == st.st_mtim.tv_sec && st.st_atim.tv_nsec > st.st_mtim.tv_nsec);
    e.Profile = ReadOnlyDb(profile / "profile.db").Rows("SELECT key, value FROM prefs WHERE key = 'Mission'");
    for (const auto& entry : std::filesystem::directory_iterator(profile))
        if (entry.path().filename().string().find("unreadable") != std::string::npos) e.MovedAside = true;
    return e;
}

}  // namespace

TEST(WholeGameBadFiles, EachDamagedFileIsNamedAndTheGameReachesTheMenuOrStopsWithItsCode) {
    const Case cases[] = {
        {"Scenes/game.json", Damage::WrongTypes, App::ExitSceneUnloadable,
         "Scenes/game.json: /objects: expected a list of objects"},
        {"Prefab/Hunter.json", Damage::Empty, 0, "Prefab/Hunter.json: malformed JSON at byte 1"},
        {"Prefab/UI/MissionBar.json", Damage::Cut, 0, "Prefab/UI/MissionBar.json: malformed JSON at byte"},
        {"Atlas/Units.json", Damage::WrongTypes, 0,
         "atlas \"Atlas/Units\": the table needs \"texture\", \"width\" and \"height\""},
        {"Atlas/UI.json", Damage::Enormous, 0, "Atlas/UI.json: [json.exception.parse_error.101]"},
        {"missions.json", Damage::NotJson, 0,
         "[mission] catalogue not readable: missions.json: not a JSON document"},
        {"remote_config.json", Damage::Enormous, 0, "remote_config.json stops making sense at byte"},
        {"remote_config.json", Damage::Empty, 0,
         "remote_config.json is not a JSON object of values; using defaults"},
    };
    // All at once: each run is one process, mostly waiting on its own frames.
    std::vector<std::future<Ended>> runs;
    for (const Case& c : cases) runs.push_back(std::async(std::launch::async, PlayDamaged, c));
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Case& c = cases[i];
        const Ended e = runs[i].get();
        SCOPED_TRACE(testing::Message() << c.File << ", damage " << static_cast<int>(c.How) << "\n"
                                        << e.Output);
        ASSERT_NE(e.ExitCode, -2) << "hung";
        ASSERT_NE(e.ExitCode, -1) << "crashed";
        EXPECT_TRUE(e.FileRead) << "the run never read the damaged file, so it proves nothing";
        EXPECT_EQ(e.ExitCode, c.ExitCode);
        EXPECT_NE(e.Output.find(c.Line), std::string::npos);
        if (c.ExitCode == 0) {
            EXPECT_NE(e.Output.find("[main] screen: Menu"), std::string::npos);
        }
        EXPECT_EQ(e.Output.find("runtime error:"), std::string::npos);
        // The player's progress is kept: day 6 or on (the bot may win it), not a fresh profile.
        ASSERT_EQ(e.Profile.size(), 1u);
        EXPECT_GE(std::stoi(e.Profile[0].substr(e.Profile[0].find('|') + 1)), 5) << e.Profile[0];
        EXPECT_FALSE(e.MovedAside);
    }
}
