/*
 * Exercises the resource cache against a small folder of real files. The fixture writes one
 * template and one text, then points Resources at them; tests load or instantiate through
 * CResources and compare StorageLoads, the number of times storage was asked, with the number of
 * requests. Files are changed or removed between requests to show whether an answer came from the
 * cache.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.h"
#include "core/CResources.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/scene/SceneRuntime.h"

using namespace shark;

namespace {
class CResourcesTest : public testing::Test {
protected:
    void SetUp() override {
        // The template has a position of its own and one child, so tests can tell whether a copy
        // kept that pose and brought its child along.
        Write("Prefab/Rock.json", R"({"name": "Rock", "position": [1, 2, 3], "children": [{"name": "Moss"}]})");
        Write("Texts/hello.txt", "hello");
        Resources::SetRoot(_dir.Path());
    }
    void Write(const std::string& rel, const std::string& text) {
        const auto p = _dir.Path() / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    TempDir _dir;
};
}  // namespace

TEST_F(CResourcesTest, ASecondLoadReturnsTheSameResourceWithoutTouchingStorage) {
    auto a = CResources::Load<Template>("Prefab/Rock");
    ASSERT_TRUE(a);
    // Even with the file gone, the cached template answers.
    std::filesystem::remove(_dir.Path() / "Prefab/Rock.json");
    auto b = CResources::Load<Template>("Prefab/Rock");
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(CResources::Load<TextAsset>("Texts/hello")->Text, "hello");
    // One for each distinct path, the rock and the text; the repeated rock request adds nothing.
    EXPECT_EQ(CResources::Cache().StorageLoads(), 2);
}

TEST_F(CResourcesTest, AMissingPathIsRememberedAndEveryInstantiateGivesNothing) {
    LogCapture log;
    EXPECT_FALSE(CResources::Load<Template>("Prefab/Nothing"));
    Write("Prefab/Nothing.json", R"({"name": "LateComer"})");  // appears later: still missing for this run
    EXPECT_FALSE(CResources::Instantiate("Prefab/Nothing"));
    EXPECT_FALSE(CResources::Instantiate("Prefab/Nothing", glm::vec3(1.0f)));
    // The cast selects the overload that takes a parent; a null parent is allowed.
    EXPECT_FALSE(CResources::Instantiate("Prefab/Nothing", static_cast<Transform*>(nullptr)));
    EXPECT_FALSE(CResources::Instantiate("Prefab/Nothing", glm::vec3(0.0f), glm::quat(1, 0, 0, 0), nullptr));
    // The first failed lookup is the only one: the four instantiations are answered from the
    // remembered miss.
    EXPECT_EQ(CResources::Cache().StorageLoads(), 1);
    EXPECT_EQ(SceneRuntime::ObjectCount(), 0u);
}

TEST_F(CResourcesTest, AskingForAnotherTypeThanTheFirstLoadIsAnError) {
    // The first load fixes the type kept for this path, so the template requests below fail
    // although the file is a valid template.
    ASSERT_TRUE(CResources::Load<TextAsset>("Prefab/Rock"));  // the JSON file read as text
    LogCapture log;
    EXPECT_FALSE(CResources::Load<Template>("Prefab/Rock"));
    EXPECT_TRUE(log.Contains("was loaded as text, not as object template"));
    EXPECT_FALSE(CResources::Instantiate("Prefab/Rock"));
}

TEST_F(CResourcesTest, TheFourInstantiateFormsPlaceTheCopy) {
    GameObject* parent = GameObject::Create("Parent");
    // Away from the origin, so that a world position can be told from a local one in the checks
    // below.
    parent->GetTransform().SetPosition(glm::vec3(10, 0, 0));
    const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));

    GameObject* kept = CResources::Instantiate("Prefab/Rock");
    GameObject* placed = CResources::Instantiate("Prefab/Rock", glm::vec3(5, 0, 5));
    GameObject* under = CResources::Instantiate("Prefab/Rock", &parent->GetTransform());
    GameObject* full = CResources::Instantiate("Prefab/Rock", glm::vec3(0, -120, 0), turn, &parent->GetTransform());
    for (GameObject* o : {kept, placed, under, full}) {
        ASSERT_TRUE(o);
        EXPECT_EQ(o->Name(), "Rock");
        EXPECT_EQ(o->ChildCount(), 1u);
    }
    // Without a placement the copy keeps the template's own pose.
    EXPECT_EQ(kept->GetTransform().Position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(kept->Parent(), nullptr);
    EXPECT_EQ(placed->GetTransform().Position(), glm::vec3(5, 0, 5));
    EXPECT_EQ(placed->Parent(), nullptr);
    EXPECT_EQ(under->Parent(), parent);
    // The parent is at x = 10 and the template at (1, 2, 3), yet the copy ends at the world
    // origin: this form uses neither.
    EXPECT_EQ(under->GetTransform().Position(), glm::vec3(0.0f));
    EXPECT_EQ(full->Parent(), parent);
    // The given pose is in world space: the parent's x = 10 does not shift it.
    EXPECT_NEAR(glm::distance(full->GetTransform().Position(), glm::vec3(0, -120, 0)), 0.0f, 1e-4f);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(full->GetTransform().Rotation(), turn)), 1.0f, 1e-5f);
    // Copies are independent objects; the cache kept one template.
    EXPECT_NE(kept, placed);
    EXPECT_EQ(CResources::Cache().StorageLoads(), 1);
}

TEST_F(CResourcesTest, TheSharkModuleKeepsACacheOfItsOwn) {
    auto game = CResources::Load<Template>("Prefab/Rock");
    auto shark = sharks::CResources::Load<Template>("Prefab/Rock");
    ASSERT_TRUE(game && shark);
    // The same path yields two separate template objects, one for each cache.
    EXPECT_NE(game.get(), shark.get());
    // Each cache counts its own single load; a shared counter would read 2.
    EXPECT_EQ(CResources::Cache().StorageLoads(), 1);
    EXPECT_EQ(sharks::CResources::Cache().StorageLoads(), 1);
}
