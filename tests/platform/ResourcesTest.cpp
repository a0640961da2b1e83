/*
 * Writes small files into a temporary folder, makes it the resource root and reads them back by
 * path without extension. A missing, malformed or refused file gives an empty result, and the log
 * tells why for the last two.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.h"
#include "platform/Log.h"
#include "platform/Resources.h"

using namespace shark;

namespace {
void Write(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
    // statement, so the file is complete on return.
    std::ofstream(p, std::ios::binary) << text;
}
}  // namespace

TEST(Resources, LoadsTextAndJsonByPathWithoutExtension) {
    TempDir dir;
    Write(dir.Path() / "Texts/hello.txt", "hello");
    Write(dir.Path() / "Missions/missions.json", R"({"version": 3, "missions": []})");
    Write(dir.Path() / "Prefab/bad.json", "{\"a\": ");
    Resources::SetRoot(dir.Path());

    EXPECT_EQ(Resources::LoadText("Texts/hello"), "hello");
    EXPECT_EQ(Resources::LoadText("Missions/missions"), R"({"version": 3, "missions": []})");
    EXPECT_EQ(Resources::LoadJson("Missions/missions")->at("version"), 3);
    EXPECT_FALSE(Resources::LoadText("Texts/none"));

    LogCapture log;
    EXPECT_FALSE(Resources::LoadJson("Prefab/bad"));
    EXPECT_TRUE(log.Contains("bad.json"));
}

TEST(Resources, PathsCannotLeaveTheFolder) {
    TempDir dir;
    Write(dir.Path() / "outside.txt", "secret");
    Write(dir.Path() / "res/inside.txt", "ok");
    Resources::SetRoot(dir.Path() / "res");
    LogCapture log;
    // The file outside does exist, so a lookup that followed the first or third path would find
    // it. Each of the four paths must log one refusal.
    for (const char* p : {"../outside", "/etc/passwd", "a/../../outside", ""}) {
        EXPECT_FALSE(Resources::LoadText(p)) << p;
    }
    EXPECT_EQ(Resources::LoadText("inside"), "ok");
    EXPECT_EQ(log.Count("refused path"), 4);
}

TEST(Resources, DefaultFolderIsBesideTheExecutable) {
    // The test programs get a resources/ link beside them, as the game does.
    EXPECT_EQ(Resources::Root().filename(), "resources");
    EXPECT_TRUE(std::filesystem::is_directory(Resources::Root()));
}
