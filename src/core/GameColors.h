#pragma once
// The colour theme of the sea: the tint laid over the world, the colours of ordinary, gold and power
// fish, and the fixed tints of the player's shark, hunters, the boss and the level's target fish.
//
// A new level picks a theme (New); the chunk streamer shows each chunk's own theme as the shark swims
// (SetTheme), while Theme keeps the level's choice so Refresh can return to it. Fish are recoloured one
// second after a change, when the sea tint has mostly blended over, so the two changes read as one.
//
// Colours are r, g, b, a in 0 … 1. Hex text is HTML notation: "#RRGGBB" (also "#RGB", "#RGBA" and
// "#RRGGBBAA"); anything else reads as white.

#include <cstddef>
#include <cstdint>
#include <glm/vec4.hpp>
#include <string_view>
#include <vector>

#include "core/FishColorsLink.h"

namespace shark {

class GameColors {
public:
    // Seconds between a theme change and the fish recolouring.
    static constexpr float FishRecolorDelay = 1.0f;
    // Alpha of the sea tint over the world (180/255), and of the shark's mask when set at once (240/255).
    static constexpr float BackgroundAlpha = 180.0f / 255.0f;
    static constexpr float MaskAlpha = 240.0f / 255.0f;
    static constexpr float MaskTweenSeconds = 2.0f;
    // How far the high-quality camera look tints the picture towards the theme's sea colour.
    static constexpr float GradeStrength = 0.12f;

    // The level's theme, chosen by New; SetTheme leaves it alone.
    static inline int Theme = 0;
    static inline bool Dark = false;

    // Fixed tints of the boss and the highlighted target fish.
    static void Init();
    // Picks the level's theme: random, except that the first ten levels always use theme 0.
    static void New();
    // Applies a palette; numbers outside 2 … 6 give the palette of theme 1.
    static void SetTheme(int theme);
    static void Refresh() { SetTheme(Theme); }
    // The sea tint at once, without the blend (start-up).
    static void SetCameraBg();
    // Recolours every fish one second from now.
    static void UpdateFishColors();
    // Runs the fish colour system once (the end of the recolour delay).
    static void OnComplete();

    static glm::vec4 HexToColor(std::string_view hex);
    static glm::vec4 HexToColor(std::string_view hex, float alpha);
    static glm::vec4 HexToFloat4(std::string_view hex) { return HexToColor(hex); }

    // The colour of a fish of the given type under the current theme.
    static glm::vec4 GetFishColor(int type);
    // What the fish colour system draws each kind of fish in now: the theme's colours and the level's
    // target type when the improved-colour variant is on; on a gold level (or when every fish is gold)
    // the theme's gold for normal, gold and power fish alike, and no target.
    static FishColorSettings FishSettings();

    static const glm::vec4& Shark() { return _shark; }
    // Hunters wear the boss colour when the improved-colour variant is on, else the shark's tint.
    static const glm::vec4& Hunter();
    static const glm::vec4& Boss() { return _boss; }
    static const glm::vec4& Gold() { return _gold; }
    static const glm::vec4& Power() { return _power; }
    static const glm::vec4& Normal() { return _normal; }
    static const glm::vec4& Background() { return _background; }
    static const glm::vec4& Yellow() { return _yellow; }

    // Recolourings still waiting for their delay.
    static std::size_t PendingFishRecolors() { return _pendingRecolors.size(); }

    static void Reset();

private:
    // Moves the recolour delays on by one frame's time; hooked into the frame while any is waiting.
    static void AdvanceRecolors();

    static inline glm::vec4 _shark{0.0f};
    static inline glm::vec4 _normal{0.0f};
    static inline glm::vec4 _gold{0.0f};
    static inline glm::vec4 _power{0.0f};
    static inline glm::vec4 _background{0.0f};
    static inline glm::vec4 _boss{0.0f};
    static inline glm::vec4 _yellow{0.0f};

    static inline std::vector<float> _pendingRecolors;  // seconds left, one per UpdateFishColors call
    static inline std::uint64_t _frameHandler = 0;
};

}  // namespace shark
