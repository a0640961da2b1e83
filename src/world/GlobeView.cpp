/*
 * Draws a small sphere with its land picture, trail and marker from a handler that sits in the
 * world overlay pass while the component is enabled. Each draw works out the screen square, a
 * projection fitted to the sphere and a matrix that squeezes the result into the square. It then
 * fills two vertex lists: textured sphere quads and plain overlay quads. Both are sent under a
 * temporary camera and scissor, after which the main camera is put back. The land texture is made
 * by the first draw that finds a globe with a camera, and later draws reuse it.
 */
#include "world/GlobeView.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/CameraRig.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderBackend.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/GlobeControl.h"
#include "world/GlobeTrail.h"

SHARK_REGISTER_COMPONENT(shark::GlobeView, "GlobeView")

namespace shark {

void GlobeView::Describe(ComponentFields<GlobeView>& f) {
    f.Add("Globe", &GlobeView::Globe)
        .Add("ScreenSize", &GlobeView::ScreenSize)
        .Add("Anchor", &GlobeView::Anchor)
        .Add("MarginPixels", &GlobeView::MarginPixels)
        .Add("Segments", &GlobeView::Segments)
        .Add("TextureWidth", &GlobeView::TextureWidth)
        .Add("SeaColor", &GlobeView::SeaColor)
        .Add("LandColor", &GlobeView::LandColor)
        .Add("MarkerColor", &GlobeView::MarkerColor)
        .Add("MarkerSize", &GlobeView::MarkerSize);
}

void GlobeView::OnEnable() {
    Ref<GlobeView> self(this);
    // The handler keeps a Ref and resolves it on each call, so it does nothing once the view is
    // gone.
    _pass = Graphics::WorldOverlayPass().Add([self](IRenderBackend& backend, const CameraRig& camera) {
        if (GlobeView* view = self.Get()) view->Draw(backend, camera);
    });
}

void GlobeView::OnDisable() {
    Graphics::WorldOverlayPass().Remove(_pass);
    _pass = 0;
}

// With the defaults, a 1000 × 600 frame gives an edge of 260. The room left is 1000 - 260 - 24 =
// 716 by 316, so anchor (0, 1) puts the corner at (12, 328), 12 pixels below the top. Where the
// frame is too small for the square, the room is held at zero and the corner stays at the margin.
glm::ivec4 GlobeView::ScreenRect(glm::ivec2 frame) const {
    const float size =
        std::max(1.0f, std::round(std::clamp(ScreenSize, 0.0f, 1.0f) * static_cast<float>(frame.x)));
    const glm::vec2 room = glm::max(glm::vec2(frame) - size - 2.0f * MarginPixels, glm::vec2(0.0f));
    const glm::vec2 at = glm::vec2(MarginPixels) + glm::clamp(Anchor, 0.0f, 1.0f) * room;
    return {static_cast<int>(std::round(at.x)), static_cast<int>(std::round(at.y)), static_cast<int>(size),
            static_cast<int>(size)};
}

void GlobeView::MakeLandTexture(const GlobeControl& globe) {
    RgbaImage image;
    image.Width = std::clamp(TextureWidth, 8, 2048);
    image.Height = image.Width / 2;
    image.Pixels.resize(static_cast<std::size_t>(image.Width) * image.Height * 4);
    const GlobeLand* land = globe.LandData();
    auto toByte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    // Each texel is sampled at its centre: with 128 rows, a row covers about 1.4 degrees and row 0
    // lies at about -89.3. Without land data every texel becomes sea.
    for (int row = 0; row < image.Height; ++row) {
        // Rows bottom to top: row 0 is the south.
        const float lat =
            -90.0f + (static_cast<float>(row) + 0.5f) * 180.0f / static_cast<float>(image.Height);
        for (int col = 0; col < image.Width; ++col) {
            const float lon =
                -180.0f + (static_cast<float>(col) + 0.5f) * 360.0f / static_cast<float>(image.Width);
            const glm::vec4& c = (land && land->InsideLand(lat, lon)) ? LandColor : SeaColor;
            std::uint8_t* px = &image.Pixels[(static_cast<std::size_t>(row) * image.Width + col) * 4];
            for (int k = 0; k < 4; ++k) px[k] = toByte(c[k]);
        }
    }
    if (_land == 0) {
        _land = Textures::Create("globe land", std::move(image));
    } else {
        Textures::Update(_land, std::move(image));
    }
}

void GlobeView::AddQuad(const glm::vec3 (&corners)[4], const glm::vec2 (&uv)[4], const glm::vec4& color) {
    for (int k = 0; k < 4; ++k) _vertices.push_back({corners[k], uv[k], color});
}

void GlobeView::Draw(IRenderBackend& backend, const CameraRig& mainCamera) {
    // Cleared before the early returns, so a draw that gives up reports zero quads and not the
    // previous count.
    _lastQuads = 0;
    GlobeControl* globe = Globe.Get();
    if (!globe) globe = GetComponent<GlobeControl>();
    if (!globe) return;
    GameObject* cameraObject = globe->Camera.Get();
    if (!cameraObject) return;
    if (_land == 0) MakeLandTexture(*globe);

    const glm::ivec2 frame = mainCamera.Viewport();
    const glm::ivec4 rect = ScreenRect(frame);
    const Transform& globeT = globe->GetTransform();
    const Transform& camT = cameraObject->GetTransform();
    const glm::mat4 toWorld = globeT.LocalToWorldMatrix();
    const glm::vec3 centre = globeT.Position();
    const glm::vec3 eye = camT.Position();
    const float radius = globe->Radius * std::max(globeT.LossyScale().x, 1e-6f);
    const float distance = glm::length(eye - centre);
    // The negated test also turns away a NaN distance. From here on the eye is outside the sphere,
    // which keeps the asin ratio below one and the near plane above zero.
    if (!(distance > radius * 1.001f)) return;

    // The projection that fits the sphere, then squeezed from the whole frame into the square.
    const float fov = 2.0f * std::asin(radius / distance) * 1.12f;
    // The rim is seen at asin(radius / distance) from the axis. At three radii that is about 19.5
    // degrees, so the sphere spans 38.9 and the factor 1.12 widens the field to about 43.6,
    // leaving a border. The near plane then lies at one radius and the far plane at four, the back
    // of the sphere.
    const glm::mat4 projection = glm::perspective(fov, 1.0f, (distance - radius) * 0.5f, distance + radius);
    const glm::vec2 f(frame);
    const glm::vec2 s(static_cast<float>(rect.z) / f.x, static_cast<float>(rect.w) / f.y);
    const glm::vec2 t((2.0f * static_cast<float>(rect.x) + static_cast<float>(rect.z)) / f.x - 1.0f,
                      (2.0f * static_cast<float>(rect.y) + static_cast<float>(rect.w)) / f.y - 1.0f);
    // Scale is the square's share of the frame and shift is the square's centre in clip
    // coordinates. For x = 12 and an edge of 260 in a 1000-pixel frame, s.x is 0.26 and t.x is 284
    // / 1000 - 1 = -0.716, so the edges land on pixels 12 and 272. The shift goes in the fourth
    // column, where it is multiplied by w and so survives the perspective divide.
    glm::mat4 squeeze(1.0f);
    squeeze[0][0] = s.x;
    squeeze[1][1] = s.y;
    squeeze[3][0] = t.x;
    squeeze[3][1] = t.y;
    // Mirrored like the main camera's view: seen from outside, east must lie to the right of the marker.
    const glm::mat4 view =
        glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f)) * glm::lookAt(eye, centre, camT.Up());

    const int bands = std::clamp(Segments, 4, 90);
    const int steps = bands * 2;
    const glm::vec3 light = glm::normalize(eye - centre + camT.Up() * distance * 0.6f);
    auto surface = [&](float lat, float lon, float lift) {
        return glm::vec3(toWorld * glm::vec4(globe->LatLonToVector(lat, lon) * lift, 1.0f));
    };
    // A point of the sphere is visible when the eye lies on the outer side of the tangent plane
    // there.
    auto facing = [&](const glm::vec3& p) { return glm::dot(p - centre, eye - p) > 0.0f; };

    _vertices.clear();
    for (int i = 0; i < bands; ++i) {
        const float lat0 = -90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(bands);
        const float lat1 = -90.0f + 180.0f * static_cast<float>(i + 1) / static_cast<float>(bands);
        for (int j = 0; j < steps; ++j) {
            const float lon0 = -180.0f + 360.0f * static_cast<float>(j) / static_cast<float>(steps);
            const float lon1 = -180.0f + 360.0f * static_cast<float>(j + 1) / static_cast<float>(steps);
            const glm::vec3 corners[4] = {surface(lat0, lon0, 1), surface(lat0, lon1, 1),
                                          surface(lat1, lon1, 1), surface(lat1, lon0, 1)};
            const glm::vec3 mid = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
            // Quads at the rim still show a sliver, so they pass while any corner faces the camera.
            if (!facing(mid) && !facing(corners[0]) && !facing(corners[1]) && !facing(corners[2]) &&
                !facing(corners[3]))
                continue;
            // The same mapping as in MakeLandTexture, with v = 0 at the south pole and u = 0 at
            // longitude -180; change one and the other must follow.
            const float u0 = (lon0 + 180.0f) / 360.0f, u1 = (lon1 + 180.0f) / 360.0f;
            const float v0 = (lat0 + 90.0f) / 180.0f, v1 = (lat1 + 90.0f) / 180.0f;
            const glm::vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            const float shade = 0.55f + 0.45f * std::max(0.0f, glm::dot(glm::normalize(mid - centre), light));
            AddQuad(corners, uv, glm::vec4(shade, shade, shade, 1.0f));
        }
    }

    // Trail and marker: untextured, just above the surface.
    _overlay.clear();
    auto flat = [&](const glm::vec3(&c)[4], const glm::vec4& color) {
        for (int k = 0; k < 4; ++k) _overlay.push_back({c[k], glm::vec2(0.5f), color});
    };
    const glm::vec3 camRight = camT.Right();
    const glm::vec3 camUp = camT.Up();
    if (const GlobeTrail* trail = globe->MarkerTrail.Get()) {
        const auto& points = trail->Points();
        // Width is in the globe's own units, so radius / globe->Radius brings in the transform's
        // scale; half goes to each side of the line.
        const float half =
            0.5f * trail->Width * trail->WidthMultiplier * radius / std::max(globe->Radius, 1e-6f);
        for (std::size_t k = 1; k < points.size(); ++k) {
            const glm::vec3 a = glm::vec3(toWorld * glm::vec4(points[k - 1].Position * 1.01f, 1.0f));
            const glm::vec3 b = glm::vec3(toWorld * glm::vec4(points[k].Position * 1.01f, 1.0f));
            // A segment with either end behind the horizon is left out whole. The length test
            // keeps normalize away from the zero vector that two coinciding points would give.
            if (!facing(a) || !facing(b) || glm::length(b - a) < 1e-6f) continue;
            const glm::vec3 side = glm::normalize(glm::cross(b - a, a - centre)) * half;
            // The newer end sets the fade: with Time at 30, a point 7.5 seconds old keeps 0.75 of
            // the colour's alpha.
            const float life = std::clamp(1.0f - points[k].Age / std::max(trail->Time, 1e-3f), 0.0f, 1.0f);
            glm::vec4 color = trail->Color;
            color.a *= life;
            const glm::vec3 c[4] = {a - side, b - side, b + side, a + side};
            flat(c, color);
        }
    }
    if (const GameObject* marker = globe->Marker.Get()) {
        const glm::vec3 m =
            glm::vec3(toWorld * glm::vec4(marker->GetTransform().LocalPosition() * 1.02f, 1.0f));
        if (facing(m)) {
            const float h = MarkerSize * radius * 0.5f;
            const glm::vec3 c[4] = {m - camRight * h - camUp * h, m + camRight * h - camUp * h,
                                    m + camRight * h + camUp * h, m - camRight * h + camUp * h};
            flat(c, MarkerColor);
        }
    }

    backend.SetCamera(view, squeeze * projection);
    backend.SetScissor({true, rect});
    // The sphere goes first because order alone decides what covers what; the overlay list
    // likewise holds the trail before the marker.
    if (!_vertices.empty()) backend.DrawBatch(Textures::Resolve(_land, backend), _vertices);
    if (!_overlay.empty()) backend.DrawBatch(Textures::Resolve(Textures::White(), backend), _overlay);
    backend.SetScissor({});
    backend.SetCamera(mainCamera.View(), mainCamera.Projection());
    _lastQuads = static_cast<int>((_vertices.size() + _overlay.size()) / 4);
}

}  // namespace shark
