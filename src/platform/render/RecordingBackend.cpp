/*
 * Stands in for a GPU by appending a record of each accepted call to one list, with copies of its
 * arguments. Textures live in a slot table as plain images, so handles are checked and pixels can
 * be read back. Refused uploads and draws leave no record, which means the list shows only what
 * got through; the query methods filter that list without changing it.
 */
#include "platform/render/RecordingBackend.h"

#include "platform/Log.h"

namespace shark {

namespace {
RecordingBackend::Call Make(RecordingBackend::CallKind kind, TextureHandle texture = {}) {
    RecordingBackend::Call c;
    c.Kind = kind;
    c.Texture = texture;
    return c;
}
}  // namespace

void RecordingBackend::BeginFrame(glm::ivec2 size) {
    Call c = Make(CallKind::BeginFrame);
    c.Size = size;
    _calls.push_back(std::move(c));
}

void RecordingBackend::EndFrame() {
    _calls.push_back(Make(CallKind::EndFrame));
}

void RecordingBackend::Clear(const glm::vec4& color) {
    Call c = Make(CallKind::Clear);
    c.Color = color;
    _calls.push_back(std::move(c));
}

void RecordingBackend::SetCamera(const glm::mat4& view, const glm::mat4& projection) {
    Call c = Make(CallKind::SetCamera);
    c.View = view;
    c.Projection = projection;
    _calls.push_back(std::move(c));
}

void RecordingBackend::SetScissor(const ScissorRect& scissor) {
    Call c = Make(CallKind::SetScissor);
    c.Scissor = scissor;
    _calls.push_back(std::move(c));
}

// The sign tests come before the multiplication, since a negative size cast to size_t would become
// a huge number. A 2 x 3 image needs exactly 24 bytes; a longer span is refused as well as a
// shorter one.
bool RecordingBackend::Fits(int width, int height, std::span<const std::uint8_t> pixels) const {
    return width > 0 && height > 0 &&
           pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

TextureHandle RecordingBackend::CreateTexture(int width, int height, std::span<const std::uint8_t> pixels) {
    if (!Fits(width, height, pixels)) {
        Log::Error(Str("[render] texture refused: ", width, "x", height, " with ", pixels.size(), " bytes"));
        return {};
    }
    // The slot is filled first because the recorded call carries the new handle.
    const TextureHandle h = _textures.Add({width, height, {pixels.begin(), pixels.end()}});
    Call c = Make(CallKind::CreateTexture, h);
    c.Size = {width, height};
    _calls.push_back(std::move(c));
    return h;
}

bool RecordingBackend::UpdateTexture(TextureHandle texture, int width, int height,
                                     std::span<const std::uint8_t> pixels) {
    // Both checks run before the image is overwritten, so a refused update returns false with the
    // old pixels intact. On success the handle stays the same even when the size changes.
    RgbaImage* image = _textures.Find(texture);
    if (!image || !Fits(width, height, pixels)) return false;
    *image = {width, height, {pixels.begin(), pixels.end()}};
    Call c = Make(CallKind::UpdateTexture, texture);
    c.Size = {width, height};
    _calls.push_back(std::move(c));
    return true;
}

void RecordingBackend::DestroyTexture(TextureHandle texture) {
    // Recorded only when Remove reports success, so a repeated destroy does not add a second call.
    if (_textures.Remove(texture)) _calls.push_back(Make(CallKind::DestroyTexture, texture));
}

void RecordingBackend::DrawInstanced(TextureHandle texture, std::span<const QuadInstance> instances) {
    if (instances.empty()) return;
    // 1023 instances pass and 1024 are refused whole, not cut short. An empty span returns earlier
    // without a log line.
    if (instances.size() > static_cast<std::size_t>(MaxInstancesPerDraw)) {
        Log::Error(Str("[render] instanced draw of ", instances.size(), " refused: at most ",
                       MaxInstancesPerDraw, " per call"));
        return;
    }
    Call c = Make(CallKind::DrawInstanced, texture);
    c.Count = static_cast<int>(instances.size());
    // Copied because the span only borrows the caller's storage, which may be refilled for the
    // next draw.
    c.Instances.assign(instances.begin(), instances.end());
    _calls.push_back(std::move(c));
}

void RecordingBackend::DrawBatch(TextureHandle texture, std::span<const BatchVertex> vertices) {
    if (vertices.empty()) return;
    Call c = Make(CallKind::DrawBatch, texture);
    // Four vertices make a quad, so 8 give a count of 2. The division drops a remainder: 10
    // vertices also count as 2, though all 10 are kept.
    c.Count = static_cast<int>(vertices.size() / 4);
    c.Vertices.assign(vertices.begin(), vertices.end());
    _calls.push_back(std::move(c));
}

void RecordingBackend::ApplyPostEffect(const PostEffectFrame& frame) {
    Call c = Make(CallKind::PostEffect, {});
    c.Post = frame;
    _calls.push_back(std::move(c));
}

// The pointers lead into the call list, so use them before another call is recorded or ClearCalls
// runs; either can leave them dangling.
std::vector<const RecordingBackend::Call*> RecordingBackend::CallsOf(CallKind kind) const {
    std::vector<const Call*> out;
    for (const Call& c : _calls)
        if (c.Kind == kind) out.push_back(&c);
    return out;
}

std::vector<int> RecordingBackend::InstancedCounts() const {
    std::vector<int> out;
    for (const Call* c : CallsOf(CallKind::DrawInstanced)) out.push_back(c->Count);
    return out;
}

// Gives the stored image itself, not a copy: a later UpdateTexture on the same handle writes over
// what the pointer shows.
const RgbaImage* RecordingBackend::TexturePixels(TextureHandle texture) {
    return _textures.Find(texture);
}

}  // namespace shark
