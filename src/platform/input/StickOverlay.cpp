#include "platform/input/StickOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/Statics.h"
#include "platform/input/GameInput.h"
#include "platform/input/TouchStick.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/Textures.h"
#include "platform/ui/UiDisplay.h"

namespace shark {

namespace {
constexpr int TextureSide = 128;

// Ids of the generated textures; cleared with the texture cache, which hands its ids out again.
TextureId ringTexture = 0;
TextureId knobTexture = 0;
const Statics::Registrar reg("StickOverlay", &StickOverlay::Reset);

// White with coverage in alpha: a ring between `inner` and the edge (inner 0: a disc), its edges
// smoothed over one pixel.
RgbaImage Round(float inner) {
    RgbaImage image{TextureSide, TextureSide, std::vector<std::uint8_t>(TextureSide * TextureSide * 4, 255)};
    const float outer = TextureSide * 0.5f - 1.0f;
    for (int y = 0; y < TextureSide; ++y) {
        for (int x = 0; x < TextureSide; ++x) {
            const float d = std::hypot(x + 0.5f - TextureSide * 0.5f, y + 0.5f - TextureSide * 0.5f);
            const float a = std::clamp(outer - d + 0.5f, 0.0f, 1.0f) *
                            (inner > 0.0f ? std::clamp(d - inner + 0.5f, 0.0f, 1.0f) : 1.0f);
            image.Pixels[(y * TextureSide + x) * 4 + 3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
        }
    }
    return image;
}
}  // namespace

void StickOverlay::Draw(SpriteBatch& overlay, glm::ivec2 framePixels) {
    const TouchStick& stick = GameInput::Touch();
    if (!stick.Active() || !GameInput::TouchControlsEnabled() || framePixels.x <= 0 || framePixels.y <= 0)
        return;
    if (!ringTexture) ringTexture = Textures::Create("input/stick-ring", Round(TextureSide * 0.5f - 7.0f));
    if (!knobTexture) knobTexture = Textures::Create("input/stick-knob", Round(0.0f));

    // The stick lives in the UI's pixels, top-left origin; the overlay batch in the frame's, bottom-left.
    const glm::vec2 display = UiDisplay::Size();
    const glm::vec2 scale = glm::vec2(framePixels) / display;
    const auto onScreen = [&](glm::vec2 p) {
        return glm::vec3(p.x * scale.x, static_cast<float>(framePixels.y) - p.y * scale.y, 0.0f);
    };
    const float radius = stick.Radius() * std::min(scale.x, scale.y);

    Sprite ring;
    ring.Texture = ringTexture;
    ring.Position = onScreen(stick.Origin());
    ring.Size = glm::vec2(2.0f * radius);
    ring.Color = {1.0f, 1.0f, 1.0f, 0.45f};
    ring.SortingOrder = SortingOrder;
    overlay.Draw(ring);

    Sprite knob = ring;
    knob.Texture = knobTexture;
    knob.Position = onScreen(stick.Knob());
    knob.Size = glm::vec2(2.0f * KnobOfRadius * radius);
    knob.Color = {1.0f, 1.0f, 1.0f, 0.6f};
    knob.SortingOrder = SortingOrder + 1;
    overlay.Draw(knob);
}

void StickOverlay::Reset() {
    ringTexture = knobTexture = 0;
}

}  // namespace shark
