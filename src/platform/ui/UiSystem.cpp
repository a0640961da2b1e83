/*
 * Runs the canvases' drawing once per Draw phase through a borrowed renderer pointer, tested anew
 * each frame, so changing it needs no second Install.
 */
#include "platform/ui/UiSystem.h"

#include "platform/App.h"
#include "platform/Statics.h"
#include "platform/ui/Canvas.h"

namespace shark {

namespace {
const Statics::Registrar registrar("UiSystem", &UiSystem::Reset);
}

void UiSystem::SetRenderer(IUiRenderer* renderer) {
    _renderer = renderer;
}

void UiSystem::Install() {
    // Dropping the previous handler first keeps a repeated Install from drawing twice a frame.
    App::Phase(FramePhase::Draw).Remove(_handler);
    _handler = App::Phase(FramePhase::Draw).Add([] {
        if (_renderer) DrawAll(*_renderer);
    });
}

void UiSystem::DrawAll(IUiRenderer& renderer) {
    Canvas::InDrawOrder(_drawOrder);
    for (Canvas* c : _drawOrder) c->Draw(renderer);
}

void UiSystem::Reset() {
    App::Phase(FramePhase::Draw).Remove(_handler);
    _handler = 0;
    _renderer = nullptr;
    _drawOrder.clear();
}

}  // namespace shark
