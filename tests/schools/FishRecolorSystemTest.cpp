// The colour system on its own: it draws each type in the colour the settings give it, whatever the
// game made of its theme and level (tests/app/FishRecolorTest.cpp covers the way there).

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "FishLifecycleFixture.h"
#include "platform/render/RenderTypes.h"
#include "schools/OnRequestSystem.h"
#include "schools/UpdateBoidsColorSystem.h"

namespace shark::test {
namespace {

const glm::vec4 Untouched{0.1f, 0.2f, 0.3f, 0.9f};
const glm::vec4 Normal{0.2f, 0.4f, 0.8f, 0.5f};
const glm::vec4 Gold{0.9f, 0.7f, 0.1f, 1.0f};
const glm::vec4 Power{0.6f, 0.9f, 1.0f, 0.75f};

UpdateBoidsColorSystem::Settings Colors(int target) {
    UpdateBoidsColorSystem::Settings colors;
    colors.Target = target;
    colors.Normal = Normal;
    colors.Gold = Gold;
    colors.Power = Power;
    return colors;
}

// Every channel is the base channel times a factor in [0.95, 1.05); the alpha is the base's.
void ExpectTinted(const glm::vec4& color, const glm::vec4& base, const std::string& what) {
    for (int c = 0; c < 3; ++c) {
        EXPECT_GE(color[c], base[c] * 0.95f) << what << " channel " << c;
        EXPECT_LT(color[c], base[c] * 1.05f) << what << " channel " << c;
    }
    EXPECT_EQ(color.a, base.a) << what;
}

class FishRecolorSystem : public FishLifecycleFixture {
protected:
    void SetUp() override {
        FishLifecycleFixture::SetUp();
        Systems<>();
    }

    // Fish of each type, recoloured once with the given target; the colour each ends with.
    std::map<int, glm::vec4> RecolorTypes(int target, std::initializer_list<int> types) {
        std::map<int, Entity> fish;
        for (int type : types) fish[type] = AddFish(2, type, Untouched);
        OnRequestSystem<UpdateBoidsColorSystem>(Root).Recolor(Colors(target));
        std::map<int, glm::vec4> out;
        for (const auto& [type, e] : fish) {
            out[type] = ColorOf(e);
            // The renderer's row is recoloured with it (untouched fish keep their first colour there too).
            EXPECT_EQ(DrawnRgbaOf(e), QuadInstance::PackColor(out[type])) << "type " << type;
        }
        return out;
    }
};

TEST_F(FishRecolorSystem, EachTypeTakesTheColourTheSettingsGiveIt) {
    const std::map<int, glm::vec4> got = RecolorTypes(8, {0, 1, 3, 4, 5, 8, 11});
    ExpectTinted(got.at(0), Normal, "type 0");
    ExpectTinted(got.at(1), Normal, "type 1");
    ExpectTinted(got.at(3), Gold, "gold fish");
    ExpectTinted(got.at(4), Power, "power fish");
    EXPECT_EQ(got.at(5), Untouched) << "random-colour fish keep their own colours";
    ExpectTinted(got.at(8), UpdateBoidsColorSystem::TargetYellow, "the target type");
    ExpectTinted(got.at(11), Normal, "type 11");
}

TEST_F(FishRecolorSystem, NoTargetMeansNoFishInYellow) {
    const std::map<int, glm::vec4> got = RecolorTypes(0, {0, 3, 4, 8});
    ExpectTinted(got.at(0), Normal, "type 0");
    ExpectTinted(got.at(3), Gold, "gold fish");
    ExpectTinted(got.at(4), Power, "power fish");
    ExpectTinted(got.at(8), Normal, "type 8");
}

TEST_F(FishRecolorSystem, ALaterRequestReusesTheLastColours) {
    const Entity first = AddFish(2, 4, Untouched);
    OnRequestSystem<UpdateBoidsColorSystem>(Root).Recolor(Colors(0));
    const Entity later = AddFish(2, 4, Untouched);
    RunOnRequest<UpdateBoidsColorSystem>(Root);
    ExpectTinted(ColorOf(first), Power, "first power fish");
    ExpectTinted(ColorOf(later), Power, "power fish made after the request");
}

}  // namespace
}  // namespace shark::test
