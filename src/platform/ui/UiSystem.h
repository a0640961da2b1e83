#pragma once
// UiSystem: draws every canvas in the Draw phase of the frame through the renderer the window layer
// sets. Headless runs set none and draw nothing; the layout still happens on demand (touches, Draw).

#include <vector>

namespace shark {

class Canvas;
class IUiRenderer;

class UiSystem {
public:
    // Not owned; null stops drawing.
    static void SetRenderer(IUiRenderer* renderer);
    static IUiRenderer* Renderer() { return _renderer; }
    // Hooks the drawing into App::Phase(FramePhase::Draw); again after Statics::ResetAll.
    static void Install();
    // Every canvas, lowest SortOrder first.
    static void DrawAll(IUiRenderer& renderer);
    static void Reset();

private:
    static inline IUiRenderer* _renderer = nullptr;
    static inline unsigned long long _handler = 0;
    static inline std::vector<Canvas*> _drawOrder;  // kept: the draw of every frame reuses it
};

}  // namespace shark
