#include "app/MainCameraAdapter.h"

#include "platform/render/Graphics.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.h"
#endif

namespace shark {

void MainCameraAdapter::SetBackgroundColor(const glm::vec4& color) {
    _camera.SetBackgroundColor(color);
}

void MainCameraAdapter::SetPostEffect(bool on, const glm::vec4& vignette) {
    PostEffectSettings& post = Graphics::PostEffect();
#ifdef __EMSCRIPTEN__
    // The browser build leaves the water look's full-screen passes off unless the page asks for them:
    // a phone's browser draws them at a fraction of the frame rate a native build keeps.
    on = on && web::PostEffectWanted();
#endif
    post.On = on;
    post.Vignette = glm::vec4(vignette.r, vignette.g, vignette.b, post.Vignette.a);
}

void MainCameraAdapter::SetColorGrade(const glm::vec4& grade) {
    Graphics::PostEffect().Grade = grade;
}

void MainCameraAdapter::Install() {
    // Graphics::MainCamera() lives for the whole process, so one adapter serves every install; the
    // link itself is emptied by Statics::ResetAll.
    static MainCameraAdapter adapter(Graphics::MainCamera());
    MainCameraLink::Use(&adapter);
}

}  // namespace shark
