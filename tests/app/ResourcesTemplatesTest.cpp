// The shipped object templates of the shark skins, the effects and the sea floor, loaded from the real
// resources folder with the game's components registered: every file loads and comes alive without a
// logged complaint, every sprite names a committed atlas and a rectangle of it, and every skin carries
// what the sharks look for in it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/GameComponents.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/TailAnimator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Textures.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneRuntime.h"
#include "platform/scene/Template.h"
#include "platform/tween/Tweens.h"
#include "sharks/FollowTarget.h"
#include "sharks/SharkDirection.h"
#include "sharks/SharkHead.h"

using namespace shark;
namespace fs = std::filesystem;

namespace {

const fs::path Res = SHARK_RESOURCES;

// Every skin the game can ask for: the player's and the shop's, the hunters' variants, the seal's pup.
const std::vector<std::string> Skins = {
    "shark",    "hammerhead",  "bonnethead", "tigershark", "whaleshark", "threshershark",
    "foxshark", "sawfish",     "megalodon",  "seal",       "seal_baby",  "crescshark",
    "worca",    "ancient",     "dragon",     "fang",       "croco",      "dyno",
    "silver",   "bonus_coins", "bonus_fat",  "bonus_stop"};
// Skins nobody steers: no direction marker in them.
const std::set<std::string> Unsteered = {"silver", "bonus_coins", "bonus_fat", "bonus_stop", "seal_baby"};

// Resource paths of the skin, effect and floor templates ("Prefab/FX/fx_bonus"). Listed rather than
// globbed where other parts of the game keep their own templates in the same folder.
std::vector<std::string> TemplatePaths(const std::string& folder) {
    std::vector<std::string> out;
    if (folder == "Prefab/fishes") {
        for (const auto& e : fs::directory_iterator(Res / folder))
            if (e.path().extension() == ".json") out.push_back(folder + "/" + e.path().stem().string());
    } else if (folder == "Prefab/FX") {
        for (const char* n : {"fx_fish_hunter", "fx_fish_spawn", "fx_buble_blast", "fx_bonus", "fx_power",
                              "fx_chunk_spawn", "fx_chunk_spawn_yellow"})
            out.push_back(folder + "/" + n);
    } else {
        for (int i = 0; i < 22; ++i) out.push_back(folder + "/E" + std::to_string(i));
        for (int i = 0; i < 5; ++i) out.push_back(folder + "/G" + std::to_string(i));
        for (int i = 0; i < 3; ++i) out.push_back(folder + "/P" + std::to_string(i));
    }
    std::sort(out.begin(), out.end());
    return out;
}

struct AtlasTable {
    glm::vec2 SizePx{0.0f};
    std::vector<glm::vec4> Rects;  // (w, h, x, y) as fractions of the sheet
};

const AtlasTable* TableFor(const std::string& sprite) {
    static std::map<std::string, AtlasTable> cache;
    if (auto it = cache.find(sprite); it != cache.end()) return &it->second;
    std::ifstream in(Res / (sprite + ".json"));
    if (!in) return nullptr;
    const nlohmann::json j = nlohmann::json::parse(in);
    AtlasTable t;
    t.SizePx = {j["width"].get<float>(), j["height"].get<float>()};
    for (const auto& s : j["sprites"])
        t.Rects.emplace_back(s["w"].get<float>() / t.SizePx.x, s["h"].get<float>() / t.SizePx.y,
                             s["x"].get<float>() / t.SizePx.x, s["y"].get<float>() / t.SizePx.y);
    return &cache.emplace(sprite, std::move(t)).first->second;
}

// A texture rectangle must be one of the atlas's sprites (to within a tenth of a pixel), which also
// keeps it inside the sheet and off the neighbours.
::testing::AssertionResult IsAtlasSprite(const std::string& where, const std::string& sprite,
                                         const glm::vec4& uv) {
    const AtlasTable* t = TableFor(sprite);
    if (!t) return ::testing::AssertionFailure() << where << ": no atlas table for \"" << sprite << "\"";
    if (uv.x <= 0 || uv.y <= 0 || uv.z < 0 || uv.w < 0 || uv.x + uv.z > 1.0f || uv.y + uv.w > 1.0f)
        return ::testing::AssertionFailure() << where << ": rectangle leaves the sheet";
    const glm::vec4 tol(0.1f / t->SizePx.x, 0.1f / t->SizePx.y, 0.1f / t->SizePx.x, 0.1f / t->SizePx.y);
    for (const glm::vec4& r : t->Rects)
        if (glm::all(glm::lessThanEqual(glm::abs(r - uv), tol))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << where << ": rectangle (" << uv.x << ", " << uv.y << ", " << uv.z
                                         << ", " << uv.w << ") is no sprite of " << sprite;
}

class ShippedTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents();
        Time::UseClock(std::make_unique<FixedClock>(1.0 / 60.0));
        Resources::SetRoot(Res);
        SceneRuntime::Install();
        Tweens::Install();
    }

    // A live copy: loaded, placed, woken and run for a few frames (Start, first updates).
    GameObject* Live(const std::string& path) {
        TemplateResult t = Template::Load(path);
        EXPECT_TRUE(t) << t.Error;
        if (!t) return nullptr;
        GameObject* o = Instantiate(*t.Value, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_NE(o, nullptr) << path;
        for (int i = 0; i < 3; ++i) App::RunFrame();
        return o;
    }
};

// The folders' lists against the data: every component type a shipped scene or template names (any
// "components" list in any JSON file under resources/) is registered by the game's start-up, so a
// component left out of its folder's list fails here, not in a player's scene.
TEST_F(ShippedTemplates, EveryComponentTheShippedFilesNameIsRegistered) {
    std::map<std::string, std::string> named;  // type -> first file naming it
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j,
                                                                              const std::string& file) {
        if (j.is_object()) {
            const auto c = j.find("components");
            if (c != j.end() && c->is_array())
                for (const auto& e : *c)
                    if (e.is_object() && e.contains("type") && e["type"].is_string())
                        named.emplace(e["type"].get<std::string>(), file);
            for (const auto& [key, v] : j.items()) walk(v, file);
        } else if (j.is_array()) {
            for (const auto& v : j) walk(v, file);
        }
    };
    for (const auto& e : fs::recursive_directory_iterator(Res)) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        const auto j = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << e.path();
        walk(j, fs::relative(e.path(), Res).string());
    }
    for (const auto& [type, file] : named)
        EXPECT_NE(ComponentRegistry::Find(type), nullptr) << "\"" << type << "\" named in " << file;
    // The walk reaches the scenes and every kind of template: a component of each folder's list.
    for (const char* type : {"RectTransform", "SpriteRenderer", "ParticleSystem", "SphereTrigger", "Main",
                             "ECSController", "FishSandbox", "UIMission", "UIGame", "Hunter", "GlobeView"})
        EXPECT_TRUE(named.count(type)) << type;
}

TEST_F(ShippedTemplates, EveryTemplateLoadsAndComesAliveQuietly) {
    for (const char* folder : {"Prefab/fishes", "Prefab/FX", "Prefab/Env"}) {
        const auto paths = TemplatePaths(folder);
        EXPECT_FALSE(paths.empty()) << folder;
        for (const std::string& path : paths) {
            LogCapture log;
            GameObject* o = Live(path);
            ASSERT_NE(o, nullptr) << path;
            for (const std::string& line : log.Lines()) ADD_FAILURE() << path << " logged: " << line;
            Object::Destroy(o);
            App::RunFrame();
        }
    }
}

TEST_F(ShippedTemplates, EverySpriteIsARectangleOfACommittedAtlas) {
    for (const char* folder : {"Prefab/fishes", "Prefab/FX", "Prefab/Env"}) {
        for (const std::string& path : TemplatePaths(folder)) {
            GameObject* o = Live(path);
            ASSERT_NE(o, nullptr);
            for (SpriteRenderer* r : o->GetComponentsInChildren<SpriteRenderer>(true)) {
                const std::string where = path + "/" + r->GetGameObject().Name();
                ASSERT_FALSE(r->Sprite.empty()) << where;
                EXPECT_FALSE(Textures::IsMissing(Textures::Load(r->Sprite))) << where << ": " << r->Sprite;
                EXPECT_TRUE(IsAtlasSprite(where, r->Sprite, r->UvRect));
                EXPECT_GT(r->Size.x, 0.0f) << where;
            }
            for (ParticleSystem* p : o->GetComponentsInChildren<ParticleSystem>(true)) {
                if (p->Sprite.empty()) continue;
                EXPECT_TRUE(IsAtlasSprite(path, p->Sprite, p->UvRect));
            }
            Object::Destroy(o);
            App::RunFrame();
        }
    }
}

// The sharks take the first sprite as the body they tint, the first SharkHead as the jaw and the first
// TailAnimator as the tail; each of those must carry its own picture, and the head must face +Y.
TEST_F(ShippedTemplates, EverySkinHasBodyJawAndTailWithTheHeadUp) {
    for (const std::string& skin : Skins) {
        SCOPED_TRACE(skin);
        GameObject* o = Live("Prefab/fishes/" + skin);
        ASSERT_NE(o, nullptr);
        auto* body = o->GetComponentInChildren<SpriteRenderer>(true);
        auto* jaw = o->GetComponentInChildren<SharkHead>(true);
        auto* tail = o->GetComponentInChildren<TailAnimator>(true);
        ASSERT_NE(body, nullptr);
        ASSERT_NE(jaw, nullptr);
        ASSERT_NE(tail, nullptr);
        EXPECT_NE(jaw->GetGameObject().GetComponentInChildren<SpriteRenderer>(true), nullptr);
        EXPECT_NE(tail->GetGameObject().GetComponentInChildren<SpriteRenderer>(true), nullptr);
        // the body's quad is the model's centre; in the model's own plane the jaw's joint lies ahead (+Y)
        // and the tail's behind
        ASSERT_EQ(jaw->GetTransform().Parent(), &body->GetTransform());
        ASSERT_EQ(tail->GetTransform().Parent(), &body->GetTransform());
        EXPECT_GT(jaw->GetTransform().LocalPosition().y, 0.5f);
        EXPECT_LT(tail->GetTransform().LocalPosition().y, -0.5f);
        EXPECT_GT(tail->WavingRange, 0.0f);
        EXPECT_GT(tail->WavingSpeed, 0.0f);
        // drawn over the fish, tail under body under jaw
        const int bodyOrder = body->SortingOrder;
        EXPECT_LT(tail->GetGameObject().GetComponentInChildren<SpriteRenderer>(true)->SortingOrder,
                  bodyOrder);
        EXPECT_GT(jaw->GetGameObject().GetComponentInChildren<SpriteRenderer>(true)->SortingOrder, bodyOrder);
        EXPECT_EQ(o->GetComponentInChildren<SharkDirection>(true) != nullptr, Unsteered.count(skin) == 0);
        EXPECT_EQ(o->GetComponentInChildren<FollowTarget>(true) != nullptr, skin == "seal_baby");
        Object::Destroy(o);
        App::RunFrame();
    }
}

// A shark at size 1 is meant to be about 4 to 5 units long: measure the model's sprite quads.
TEST_F(ShippedTemplates, ASkinAtScaleOneIsAboutFourToFiveUnitsLong) {
    for (const std::string& skin : Skins) {
        if (skin == "seal_baby") continue;  // drawn small and scaled with its parent
        GameObject* o = Live("Prefab/fishes/" + skin);
        ASSERT_NE(o, nullptr);
        float top = -1e9f, bottom = 1e9f;
        for (SpriteRenderer* r : o->GetComponentsInChildren<SpriteRenderer>(true)) {
            if (r->GetGameObject().GetComponentInParent<SharkDirection>()) continue;
            const float y = r->GetTransform().Position().y;  // the model stands in its X-Y plane here
            top = std::max(top, y + r->Size.y * 0.5f);
            bottom = std::min(bottom, y - r->Size.y * 0.5f);
        }
        // the quads carry a small transparent margin, and saws and whip tails reach further
        EXPECT_GT(top - bottom, 4.0f) << skin;
        EXPECT_LT(top - bottom, 7.5f) << skin;
        Object::Destroy(o);
        App::RunFrame();
    }
}

// Floor pieces lie under the fish, seen through deep water; the chunk places E and G pieces at the
// floor's depth itself, while P pieces stand at the centre of the swimming plane and carry their own.
TEST_F(ShippedTemplates, FloorPiecesAreDeepDimAndDrawnUnderTheFish) {
    std::vector<std::pair<std::string, float>> pieces;  // path, expected world height of its pictures
    for (int i = 0; i < 22; ++i) pieces.emplace_back("Prefab/Env/E" + std::to_string(i), 0.0f);
    for (int i = 0; i < 5; ++i) pieces.emplace_back("Prefab/Env/G" + std::to_string(i), 0.0f);
    for (int i = 0; i < 3; ++i) pieces.emplace_back("Prefab/Env/P" + std::to_string(i), -120.0f);
    for (const auto& [path, height] : pieces) {
        GameObject* o = Live(path);
        ASSERT_NE(o, nullptr) << path;
        const auto sprites = o->GetComponentsInChildren<SpriteRenderer>(true);
        EXPECT_FALSE(sprites.empty()) << path;
        for (SpriteRenderer* r : sprites) {
            EXPECT_LT(r->SortingOrder, 0) << path;
            EXPECT_LT(r->Color.a, 0.7f) << path;
            EXPECT_NEAR(r->GetTransform().Position().y, height, 1e-3f) << path;
            // lying flat: the quad's normal is the world's up axis
            const glm::vec3 n = glm::vec3(r->GetTransform().LocalToWorldMatrix() * glm::vec4(0, 0, 1, 0));
            EXPECT_NEAR(std::abs(glm::normalize(n).y), 1.0f, 1e-3f) << path;
        }
        Object::Destroy(o);
        App::RunFrame();
    }
}

}  // namespace
