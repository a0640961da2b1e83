/*
 * Checks a component that tints a panel's image with the background colour of the current theme
 * whenever the panel is shown again. The fixture sets theme 5 and activates the panel once, which
 * leaves the image's own colour alone; Reshow then switches the panel off and on to trigger the
 * tint.
 */
#include <gtest/gtest.h>

#include <glm/vec4.hpp>

#include "ScreenFixture.h"
#include "core/GameColors.h"
#include "platform/ui/Image.h"
#include "screens/UIColor.h"

using namespace shark;
using shark::screenstest::ScreenFixture;

namespace {

class ScreensUIColor : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        GameColors::Init();
        GameColors::SetTheme(5);
        Panel = MakeInactive("Panel");
        Img = Panel->AddComponent<Image>();
        Img->Color = Own;
        Panel->AddComponent<UIColor>();
        Panel->SetActive(true);
    }
    // The expected tint: red, green and blue come from the theme in force at the time of the call,
    // while the opacity is the component's own.
    static glm::vec4 Sea() {
        const glm::vec4& b = GameColors::Background();
        return {b.r, b.g, b.b, UIColor::Alpha};
    }
    // Both switches happen without a frame between them, so the tint has to be applied during
    // activation itself.
    void Reshow() {
        Panel->SetActive(false);
        Panel->SetActive(true);
    }

    const glm::vec4 Own{0.1f, 0.2f, 0.3f, 1.0f};
    GameObject* Panel = nullptr;
    Image* Img = nullptr;
};

TEST_F(ScreensUIColor, FirstShowingKeepsTheImageColourLaterOnesTakeTheSea) {
    EXPECT_EQ(Img->Color, Own);
    Frames(1);
    EXPECT_EQ(Img->Color, Own) << "the image is only known after the first enabling";

    Reshow();
    EXPECT_EQ(Img->Color, Sea());
}

TEST_F(ScreensUIColor, EachShowingTakesTheThemeOfTheMoment) {
    Frames(1);
    Reshow();
    const glm::vec4 before = Img->Color;
    GameColors::SetTheme(6);
    // Still showing: the tint only changes when the panel is shown again.
    EXPECT_EQ(Img->Color, before);
    Reshow();
    EXPECT_EQ(Img->Color, Sea());
    EXPECT_NE(Img->Color, before);
}

TEST_F(ScreensUIColor, WithoutAnImageNothingHappens) {
    GameObject* bare = MakeInactive("Bare");
    bare->AddComponent<UIColor>();
    bare->SetActive(true);
    Frames(1);
    bare->SetActive(false);
    bare->SetActive(true);
    EXPECT_EQ(bare->GetComponent<UIColor>()->Target(), nullptr);
}

}  // namespace
