/*
 * Turns a theme number into the colours of the sea, the shark and the fish, and passes them to the
 * camera, the shark and the fish colour system. New picks the level's theme and SetTheme parses
 * its palette, tints the world at once and queues a recolouring of the fish. A frame handler
 * counts the queued delays down and is hooked in only while one is waiting. The fish colours are
 * worked out when a delay ends, so they follow the theme and level state of that moment.
 */
#include "core/GameColors.h"

#include <optional>

#include "core/FishColorsLink.h"
#include "core/FishTypes.h"
#include "core/GameConfig.h"
#include "core/GameOptions.h"
#include "core/MainCameraLink.h"
#include "core/PlayerSharkLink.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Statics.h"
#include "platform/Time.h"

namespace shark {

namespace {
Statics::Registrar reg("GameColors", &GameColors::Reset);

struct Palette {
    const char* Background;
    const char* Normal;
    const char* Power;
};

// Index = theme; 0 is the first levels' sea and looks like theme 1.
constexpr Palette Palettes[] = {
    {"#44AFF2", "#002A46", "#CEEBFF"}, {"#44AFF2", "#002A46", "#CEEBFF"}, {"#449ef3", "#002A46", "#CEEBFF"},
    {"#79CCFF", "#06303A", "#CEEBFF"}, {"#3d72ce", "#061B45", "#CEEBFF"}, {"#8A7EF2", "#0F094B", "#BDEAFF"},
    {"#2AA782", "#0C3026", "#CEEBFF"},
};
constexpr const char* SharkHex = "#FFFFFF";
constexpr const char* GoldHex = "#FFA100";
// Has to match the number of rows in Palettes; PaletteOf has the last row's index, 6, written out
// as well, so a new row changes both.
constexpr int ThemeCount = 7;
// Mission 9 still gets theme 0; mission 10 is the first with a random one.
constexpr int LastIntroMission = 9;

const Palette& PaletteOf(int theme) {
    return (theme >= 2 && theme <= 6) ? Palettes[theme] : Palettes[1];
}

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Reads "#44AFF2" as three channels, 68, 175 and 242 over 255. A missing #, a wrong length or a
// single bad digit rejects the whole text.
std::optional<glm::vec4> ParseHtml(std::string_view hex) {
    if (hex.empty() || hex.front() != '#') return std::nullopt;
    hex.remove_prefix(1);
    const std::size_t n = hex.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    const bool shortForm = n <= 4;
    const std::size_t channels = shortForm ? n : n / 2;
    // Starts at all ones, so a text without an alpha pair comes out opaque.
    glm::vec4 color{1.0f};
    for (std::size_t i = 0; i < channels; ++i) {
        int value = 0;
        if (shortForm) {
            const auto d = HexDigit(hex[i]);
            if (!d) return std::nullopt;
            value = *d * 17;  // "#F80" means "#FF8800"
        } else {
            const auto hi = HexDigit(hex[2 * i]);
            const auto lo = HexDigit(hex[2 * i + 1]);
            if (!hi || !lo) return std::nullopt;
            // "AF" gives 10 × 16 + 15 = 175.
            value = *hi * 16 + *lo;
        }
        color[static_cast<glm::length_t>(i)] = static_cast<float>(value) / 255.0f;
    }
    return color;
}
}  // namespace

void GameColors::Init() {
    _boss = glm::vec4(236.0f, 70.0f, 70.0f, 255.0f) / 255.0f;
    _yellow = glm::vec4(250.0f, 238.0f, 69.0f, 255.0f) / 255.0f;
}

void GameColors::New() {
    Theme = Random::Range(0, ThemeCount);
    if (GameOptions::Mission() <= LastIntroMission) Theme = 0;
    SetTheme(Theme);
}

// Does not store the number in Theme, so Refresh can go back to the level's own choice after a
// chunk has shown another.
void GameColors::SetTheme(int theme) {
    Dark = false;
    Log::Info(Str("[color] New Theme: ", theme, " Dark:", Dark ? "True" : "False"));

    const Palette& p = PaletteOf(theme);
    _shark = HexToColor(SharkHex);
    _background = HexToColor(p.Background);
    _normal = HexToFloat4(p.Normal);
    _power = HexToFloat4(p.Power);
    _gold = HexToFloat4(GoldHex);

    // The camera clears to white; the sea colour comes from the tint laid over the world. In high
    // quality the camera's look also leans gently towards the theme's sea colour.
    if (IMainCamera* camera = MainCameraLink::Get()) {
        camera->SetBackgroundColor(glm::vec4(1.0f));
        // The fourth component is the strength of the grade, not an alpha.
        camera->SetColorGrade(glm::vec4(_background.r, _background.g, _background.b, GradeStrength));
    }
    // Parsing left the alpha at 1; it has to be lowered before the shark's mask starts its blend
    // towards this colour.
    _background.a = BackgroundAlpha;
    if (IPlayerShark* shark = PlayerSharkLink::Get()) shark->TweenMaskColor(_background, MaskTweenSeconds);

    UpdateFishColors();
}

// Takes the sea colour of the latest SetTheme, with the mask's own higher alpha, so a theme has to
// be applied first.
void GameColors::SetCameraBg() {
    if (IMainCamera* camera = MainCameraLink::Get()) camera->SetBackgroundColor(glm::vec4(1.0f));
    if (IPlayerShark* shark = PlayerSharkLink::Get())
        shark->SetMaskColor(glm::vec4(_background.r, _background.g, _background.b, MaskAlpha));
}

void GameColors::UpdateFishColors() {
    // Each request keeps its own delay, like the one-second tween it stands for: a booster ending half a
    // second after a theme change still gets its own recolouring.
    _pendingRecolors.push_back(FishRecolorDelay);
    // Zero means not hooked; without the test, each request would add a handler and the delays
    // would run down too fast.
    if (_frameHandler == 0) _frameHandler = App::Phase(FramePhase::Tweens).Add(&GameColors::AdvanceRecolors);
}

void GameColors::AdvanceRecolors() {
    const float dt = Time::DeltaTime();
    std::size_t due = 0;
    for (float& left : _pendingRecolors) {
        left -= dt;
        if (left <= 0.0f) ++due;
    }
    // Uses the same limit as the count above. With 0.01 and 0.5 s left and a frame of 0.016 s, one
    // is due and 0.484 stays.
    std::erase_if(_pendingRecolors, [](float left) { return left <= 0.0f; });
    if (_pendingRecolors.empty()) {
        App::Phase(FramePhase::Tweens).Remove(_frameHandler);
        _frameHandler = 0;
    }
    // Runs last, when the list and the handler are settled, so a recolouring that queues another
    // one finds both in a consistent state.
    for (std::size_t i = 0; i < due; ++i) OnComplete();
}

void GameColors::OnComplete() {
    if (IFishColors* fish = FishColorsLink::Get()) fish->RunOnce(FishSettings());
}

FishColorSettings GameColors::FishSettings() {
    FishColorSettings colors;
    colors.Target = GameConfig::ABImpoveColor() ? GameOptions::LevelTargetGroup : 0;
    if (GameOptions::LevelIsGold || GameOptions::LevelAllFishIsGold) {
        colors.Target = 0;
        // The theme's own gold: GetFishColor(3) would be the target yellow when gold is the target type.
        colors.Normal = colors.Power = colors.Gold = _gold;
    } else {
        // Type 0 can't be the target, since a target has to be above 0, so this is the theme's
        // normal colour.
        colors.Normal = GetFishColor(0);
        colors.Gold = GetFishColor(FishType::Gold);
        colors.Power = GetFishColor(4);
    }
    return colors;
}

glm::vec4 GameColors::HexToColor(std::string_view hex) {
    return ParseHtml(hex).value_or(glm::vec4(1.0f));
}

// The given alpha replaces one written in the text: "#FF000080" with alpha 1 is opaque red.
glm::vec4 GameColors::HexToColor(std::string_view hex, float alpha) {
    glm::vec4 color = HexToColor(hex);
    color.a = alpha;
    return color;
}

// The target test comes first, so yellow wins over the gold and power colours; a type without a
// colour of its own gets the normal one.
glm::vec4 GameColors::GetFishColor(int type) {
    if (GameConfig::ABImpoveColor() && GameOptions::LevelTargetGroup > 0 &&
        type == GameOptions::LevelTargetGroup)
        return _yellow;
    if (type == FishType::Gold) return _gold;
    if (type == 4) return _power;
    return _normal;
}

const glm::vec4& GameColors::Hunter() {
    return GameConfig::ABImpoveColor() ? _boss : _shark;
}

void GameColors::Reset() {
    Theme = 0;
    Dark = false;
    _shark = _normal = _gold = _power = _background = _boss = _yellow = glm::vec4(0.0f);
    _pendingRecolors.clear();
    // The handler must be removed before its number is forgotten, or it would stay hooked with no
    // way to reach it.
    if (_frameHandler != 0) App::Phase(FramePhase::Tweens).Remove(_frameHandler);
    _frameHandler = 0;
}

}  // namespace shark
