#include "platform/render/GlBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/Log.h"

namespace shark {

namespace {

// Shared by both programs; a texture sample tinted by the vertex or instance colour.
constexpr const char* FragmentSource = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// The unit quad laid flat on the horizontal plane and turned about the vertical axis, so the per-
// instance record stays small: no matrix per fish.
constexpr const char* InstancedVertexSource = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPositionAngle;
layout(location = 2) in vec4 _MainTex_UV;
layout(location = 3) in vec4 _Color;
layout(location = 4) in vec2 aScale;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec2 local = aCorner * aScale;
    float c = cos(aPositionAngle.w);
    float s = sin(aPositionAngle.w);
    vec3 world = aPositionAngle.xyz + vec3(local.x * c - local.y * s, 0.0, local.x * s + local.y * c);
    vec2 corner = aCorner + vec2(0.5);
    vUv = _MainTex_UV.zw + corner * _MainTex_UV.xy;
    vColor = _Color;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Corners arrive already placed and turned, so only the camera matrix is applied. The locations
// must match the Attribute calls made for _batchVao in Init.
constexpr const char* BatchVertexSource = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The water look's passes: one triangle that covers the target, its corners made from the vertex number
// so no buffer is needed.
constexpr const char* FullScreenVertexSource = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The glow and the water light, in one pass at an eighth of the frame's size (each pass costs a software
// renderer a fixed price, so there is only this one and the compose).
//
// Glow: only what is brighter than the knee glows (by brightness, not by its strongest channel, so a
// pale sea stays clear), and only the world: what the globe and the UI cover (the frame's alpha) does not.
// Nine bilinear taps on a 3 x 3 grid, each the mean of a 2 x 2 block, thresholded one by one and weighted
// 1-2-1 both ways; the compose's bilinear read spreads it further.
//
// Water light, in alpha: light focused by the waves, the zero lines of two crossed sine fields warped by
// a slow swell, which make the wobbly net of bright lines seen on a sea floor. It is anchored to the
// world, so it stays put on the floor as the camera moves, and drifts with time; made small, which also
// softens it.
constexpr const char* GlowSource = R"(
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec2 uStep;
uniform vec4 uRect;
uniform float uTime;
uniform float uStrength;
out vec4 fragColor;
vec3 Bright(vec2 uv) {
    vec4 c = texture(uTexture, uv);
    float luma = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    float over = clamp((luma - 0.8) / 0.2, 0.0, 1.0) * (1.0 - c.a);
    return c.rgb * over * over;
}
float Net(vec2 p) {
    float a = abs(sin(p.x) + sin(p.y));
    float line = max(0.0, 1.0 - 2.2 * a);
    return line * line * line;
}
float WaterLight() {
    vec2 p = mix(uRect.xy, uRect.zw, vUv) * 0.09;
    float t = uTime;
    vec2 q = p + 0.9 * vec2(sin(p.y * 0.63 + t * 0.45), sin(p.x * 0.71 - t * 0.38));
    float light = Net(q + vec2(t * 0.21, -t * 0.17));
    light += 0.7 * Net(mat2(0.8, -0.6, 0.6, 0.8) * q * 1.37 + vec2(-t * 0.26, t * 0.13));
    return light * uStrength;
}
void main() {
    vec2 dx = vec2(uStep.x, 0.0), dy = vec2(0.0, uStep.y);
    vec3 c = Bright(vUv) * 4.0;
    c += (Bright(vUv - dx) + Bright(vUv + dx) + Bright(vUv - dy) + Bright(vUv + dy)) * 2.0;
    c += Bright(vUv - dx - dy) + Bright(vUv + dx - dy) + Bright(vUv - dx + dy) + Bright(vUv + dx + dy);
    fragColor = vec4(c * 0.0625, uStrength > 0.0 ? WaterLight() : 0.0);
}
)";

// The picture lit by the water light (a light falls on what it meets, so dark fish catch little of it and
// the pale floor shows it most), with its glow, the theme's grade (a tint that keeps the brightness) and
// the vignette. It runs as the copy to the window, after the UI is drawn: the frame's alpha holds how much
// of each pixel the corner globe and the UI cover (the world's alpha is cleared before them), and what
// they cover is shown as drawn.
constexpr const char* ComposeSource = R"(
in vec2 vUv;
uniform sampler2D uTexture;
uniform sampler2D uGlow;
uniform vec4 uVignette;
uniform vec3 uGrade;
uniform float uBloom;
out vec4 fragColor;
void main() {
#ifdef SAME_SIZE
    vec4 frame = texelFetch(uTexture, ivec2(gl_FragCoord.xy), 0);
#else
    vec4 frame = texture(uTexture, vUv);
#endif
    vec4 glow = texture(uGlow, vUv);
    vec3 c = (frame.rgb * (1.0 + glow.a * vec3(0.80, 0.96, 1.0)) + glow.rgb * uBloom) * uGrade;
    vec2 d = vUv - 0.5;
    float v = smoothstep(0.08, 0.55, dot(d, d)) * uVignette.a;
    c = mix(c, uVignette.rgb, v);
    fragColor = vec4(mix(clamp(c, 0.0, 1.0), frame.rgb, frame.a), 1.0);
}
)";

// GLSL wants the version line before anything else, so it is put in front of the shared sources.
// ES fragment shaders have no default float precision, hence the extra line there.
std::string Header(bool es) {
    return es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
}

// Returns 0 on failure, a name GL never gives to a real shader, so Link can test for it.
unsigned Compile(GLenum kind, const std::string& source) {
    const GLuint s = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(Str("[render] shader does not compile: ", log));
        glDeleteShader(s);
        return 0;
    }
    return s;
}

unsigned Link(bool es, const char* vertex, const char* fragment = FragmentSource) {
    const unsigned vs = Compile(GL_VERTEX_SHADER, Header(es) + vertex);
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, Header(es) + fragment);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error(Str("[render] shader program does not link: ", log));
        glDeleteProgram(p);
        return 0;
    }
    glUseProgram(p);
    glUniform1i(glGetUniformLocation(p, "uTexture"), 0);
    const GLint glow = glGetUniformLocation(p, "uGlow");
    if (glow >= 0) glUniform1i(glow, 1);
    return p;
}

// glGetString can return null, and building the description from a null pointer would be
// undefined.
const char* GlString(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? s : "?";
}

// GL reads width * height * 4 bytes from a bare pointer, so the length must match exactly: 2x2
// needs 16 bytes. Widening before multiplying keeps large sizes from overflowing int.
bool Fits(int width, int height, std::span<const std::uint8_t> pixels) {
    return width > 0 && height > 0 &&
           pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

void Attribute(GLuint index, GLint size, GLenum type, GLsizei stride, std::size_t offset, GLuint divisor,
               GLboolean normalized = GL_FALSE) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, type, normalized, stride, reinterpret_cast<const void*>(offset));
    if (divisor) glVertexAttribDivisor(index, divisor);
}

}  // namespace

std::unique_ptr<GlBackend> GlBackend::Create(bool es) {
    std::unique_ptr<GlBackend> b(new GlBackend());
    if (!b->Init(es)) return nullptr;
    return b;
}

bool GlBackend::Init(bool es) {
    _es = es;
    _description = Str(GlString(GL_VERSION), ", ", GlString(GL_RENDERER));
    const int version = epoxy_gl_version();
    _instancing = es ? version >= 30 : (version >= 33 || epoxy_has_gl_extension("GL_ARB_instanced_arrays"));
    if (version < (es ? 30 : 33)) {
        Log::Error(Str("[render] OpenGL ", version / 10, ".", version % 10, " is too old: ", _description));
        return false;
    }

    _quadProgram = Link(es, InstancedVertexSource);
    _batchProgram = Link(es, BatchVertexSource);
    if (!_quadProgram || !_batchProgram) return false;
    _quadViewProj = glGetUniformLocation(_quadProgram, "uViewProj");
    _batchViewProj = glGetUniformLocation(_batchProgram, "uViewProj");

    // Instanced quad: a strip of four corners, and a stream of instance records.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &_quadVao);
    glBindVertexArray(_quadVao);
    glGenBuffers(1, &_quadVbo);
    glBindBuffer(GL_ARRAY_BUFFER, _quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    Attribute(0, 2, GL_FLOAT, 2 * sizeof(float), 0, 0);
    glGenBuffers(1, &_instanceVbo);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, MaxInstancesPerDraw * sizeof(QuadInstance), nullptr, GL_STREAM_DRAW);
    constexpr GLsizei stride = sizeof(QuadInstance);
    // The record's narrow fields widen on the way in: half floats, and 8-bit channels read as 0 … 1.
    Attribute(1, 4, GL_FLOAT, stride, offsetof(QuadInstance, Position), 1);
    Attribute(2, 4, GL_HALF_FLOAT, stride, offsetof(QuadInstance, UvHalves), 1);
    Attribute(3, 4, GL_UNSIGNED_BYTE, stride, offsetof(QuadInstance, Rgba), 1, GL_TRUE);
    Attribute(4, 2, GL_HALF_FLOAT, stride, offsetof(QuadInstance, ScaleHalves), 1);

    glGenVertexArrays(1, &_batchVao);
    glBindVertexArray(_batchVao);
    glGenBuffers(1, &_batchVbo);
    glBindBuffer(GL_ARRAY_BUFFER, _batchVbo);
    glGenBuffers(1, &_batchIbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _batchIbo);
    constexpr GLsizei vstride = sizeof(BatchVertex);
    Attribute(0, 3, GL_FLOAT, vstride, offsetof(BatchVertex, Position), 0);
    Attribute(1, 2, GL_FLOAT, vstride, offsetof(BatchVertex, Uv), 0);
    Attribute(2, 4, GL_FLOAT, vstride, offsetof(BatchVertex, Color), 0);
    glBindVertexArray(0);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // the camera's view is a mirror image: windings flip
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    return glGetError() == GL_NO_ERROR;
}

GlBackend::~GlBackend() {
    _textures.ForEach([](GlTexture& t) { glDeleteTextures(1, &t.Name); });
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_colour) glDeleteTextures(1, &_colour);
    const GLuint buffers[] = {_quadVbo, _instanceVbo, _batchVbo, _batchIbo};
    glDeleteBuffers(4, buffers);
    const GLuint arrays[] = {_quadVao, _batchVao};
    glDeleteVertexArrays(2, arrays);
    if (_quadProgram) glDeleteProgram(_quadProgram);
    if (_batchProgram) glDeleteProgram(_batchProgram);
    for (unsigned p : {_glowProgram, _compose[0].Program, _compose[1].Program})
        if (p) glDeleteProgram(p);
    if (_emptyVao) glDeleteVertexArrays(1, &_emptyVao);
    Release(_graded);
    Release(_glow);
}

void GlBackend::EnsureTarget(glm::ivec2 size) {
    if (size == _size && _fbo) return;
    _size = size;
    if (!_fbo) glGenFramebuffers(1, &_fbo);
    if (!_colour) glGenTextures(1, &_colour);
    glBindTexture(GL_TEXTURE_2D, _colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Linear: the water look's glow reads the frame at an eighth of its size. Drawing into the target,
    // reading it back and the copy to the window do not filter, so the picture is the same either way.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colour, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error(Str("[render] the ", size.x, "x", size.y, " frame target is incomplete"));
}

void GlBackend::BeginFrame(glm::ivec2 size) {
    _lookPending = false;
    // The world leaves the frame's alpha as it was cleared (the water look reads it; see there).
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    EnsureTarget(glm::max(size, glm::ivec2(1)));
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glViewport(0, 0, _size.x, _size.y);
    glDisable(GL_SCISSOR_TEST);
}

void GlBackend::EndFrame() {
    // The copy to the window and the next frame's clear must not be clipped.
    glDisable(GL_SCISSOR_TEST);
    // Submits the commands without waiting for them; the picture reaches the window only through
    // Present.
    glFlush();
}

// glClear obeys the scissor, so the test is switched off for the call and then restored: the whole
// target is cleared even in the middle of a clipped section.
void GlBackend::Clear(const glm::vec4& color) {
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

void GlBackend::SetScissor(const ScissorRect& scissor) {
    if (!scissor.Enabled) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // glScissor rejects negative sizes with an error and would keep the old rectangle. Clamped to
    // 0, such a rectangle clips everything away instead.
    glScissor(scissor.Rect.x, scissor.Rect.y, std::max(scissor.Rect.z, 0), std::max(scissor.Rect.w, 0));
}

void GlBackend::SetCamera(const glm::mat4& view, const glm::mat4& projection) {
    // With column vectors the view is applied first, then the projection.
    _viewProj = projection * view;
}

// A refused image yields a default handle rather than a partly built texture.
TextureHandle GlBackend::CreateTexture(int width, int height, std::span<const std::uint8_t> pixels) {
    if (!Fits(width, height, pixels)) {
        Log::Error(Str("[render] texture refused: ", width, "x", height, " with ", pixels.size(), " bytes"));
        return {};
    }
    GlTexture t{0, width, height};
    glGenTextures(1, &t.Name);
    glBindTexture(GL_TEXTURE_2D, t.Name);
    // GL's default minifying filter expects mipmaps. Only level 0 is uploaded, so without this the
    // texture would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return _textures.Add(t);
}

bool GlBackend::UpdateTexture(TextureHandle texture, int width, int height,
                              std::span<const std::uint8_t> pixels) {
    GlTexture* t = _textures.Find(texture);
    if (!t || !Fits(width, height, pixels)) return false;
    glBindTexture(GL_TEXTURE_2D, t->Name);
    // The same size overwrites the storage in place. Another size allocates new storage under the
    // same GL name, so the caller's handle stays valid; the recorded size must follow, or the next
    // update would choose the wrong branch.
    if (t->Width == width && t->Height == height) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        t->Width = width;
        t->Height = height;
    }
    return true;
}

void GlBackend::DestroyTexture(TextureHandle texture) {
    if (GlTexture* t = _textures.Find(texture)) {
        // The GL name is read through a pointer into the slot table, so it is deleted before the
        // slot is removed.
        glDeleteTextures(1, &t->Name);
        _textures.Remove(texture);
    }
}

bool GlBackend::BindTexture(TextureHandle texture) {
    GlTexture* t = _textures.Find(texture);
    if (!t) return false;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t->Name);
    return true;
}

// Draws all the instances in one call or none of them: a span over the limit is refused whole, not
// cut short. The two warning flags keep a condition that repeats every frame from flooding the
// log.
void GlBackend::DrawInstanced(TextureHandle texture, std::span<const QuadInstance> instances) {
    if (instances.empty()) return;
    if (!_instancing) {
        if (!_warnedInstancing)
            Log::Error("[render] this device cannot draw instanced quads: fish are not drawn");
        _warnedInstancing = true;
        return;
    }
    if (instances.size() > static_cast<std::size_t>(MaxInstancesPerDraw)) {
        if (!_warnedTooMany)
            Log::Error(Str("[render] instanced draw of ", instances.size(), " refused: at most ",
                           MaxInstancesPerDraw, " per call"));
        _warnedTooMany = true;
        return;
    }
    if (!BindTexture(texture)) return;
    glUseProgram(_quadProgram);
    glUniformMatrix4fv(_quadViewProj, 1, GL_FALSE, glm::value_ptr(_viewProj));
    glBindVertexArray(_quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    // Orphaning the buffer lets the driver keep drawing the previous slice from the old storage.
    glBufferData(GL_ARRAY_BUFFER, MaxInstancesPerDraw * sizeof(QuadInstance), nullptr, GL_STREAM_DRAW);
    // Only the used part is filled. The storage holds exactly MaxInstancesPerDraw records, which
    // is why larger spans are turned away above.
    glBufferSubData(GL_ARRAY_BUFFER, 0, instances.size() * sizeof(QuadInstance), instances.data());
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(instances.size()));
    glBindVertexArray(0);
}

void GlBackend::DrawBatch(TextureHandle texture, std::span<const BatchVertex> vertices) {
    // Four vertices make a quad and leftovers are dropped: 10 vertices draw 2 quads.
    const std::size_t quads = vertices.size() / 4;
    if (quads == 0 || !BindTexture(texture)) return;
    glUseProgram(_batchProgram);
    glUniformMatrix4fv(_batchViewProj, 1, GL_FALSE, glm::value_ptr(_viewProj));
    glBindVertexArray(_batchVao);
    // The index pattern is the same for any batch, so it is rebuilt only when more quads arrive
    // than it covers. 10 quads give a capacity of 256, 300 give 300, and 20000 give 16384, whose
    // last index is 65535. _batchVao must already be bound, as the upload goes to its index
    // buffer.
    if (quads > _batchQuadCapacity) {
        // 16-bit indices reach 16384 quads; bigger batches are drawn in parts below.
        _batchQuadCapacity = std::min<std::size_t>(std::max<std::size_t>(quads, 256), 16384);
        std::vector<std::uint16_t> idx;
        idx.reserve(_batchQuadCapacity * 6);
        for (std::size_t q = 0; q < _batchQuadCapacity; ++q) {
            const auto b = static_cast<std::uint16_t>(q * 4);
            // Two triangles share the diagonal from corner 0 to corner 2, so the four vertices
            // must run around the quad's outline. Quad 2 starts at 8 and gives 8, 9, 10, 8, 10,
            // 11.
            for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(static_cast<std::uint16_t>(b + i));
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, idx.size() * sizeof(std::uint16_t), idx.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, _batchVbo);
    // 20000 quads go out as 16384 and then 3616. Each part is uploaded to the start of the buffer,
    // so the indices can begin at 0 again.
    for (std::size_t start = 0; start < quads; start += _batchQuadCapacity) {
        const std::size_t n = std::min(_batchQuadCapacity, quads - start);
        glBufferData(GL_ARRAY_BUFFER, n * 4 * sizeof(BatchVertex), vertices.data() + start * 4,
                     GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_SHORT, nullptr);
    }
    glBindVertexArray(0);
}

// --- the water look ---

void GlBackend::Resize(Target& target, glm::ivec2 size) {
    if (target.Fbo && target.Size == size) return;
    target.Size = size;
    if (!target.Fbo) glGenFramebuffers(1, &target.Fbo);
    if (!target.Colour) glGenTextures(1, &target.Colour);
    glBindTexture(GL_TEXTURE_2D, target.Colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, target.Fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.Colour, 0);
}

void GlBackend::Release(Target& target) {
    if (target.Fbo) glDeleteFramebuffers(1, &target.Fbo);
    if (target.Colour) glDeleteTextures(1, &target.Colour);
    target = {};
}

bool GlBackend::InitPost(bool es) {
    _postTried = true;
    _glowProgram = Link(es, FullScreenVertexSource, GlowSource);
    for (int scaled = 0; scaled < 2; ++scaled) {
        ComposeProgram& c = _compose[scaled];
        const std::string source = std::string(scaled ? "" : "#define SAME_SIZE\n") + ComposeSource;
        c.Program = Link(es, FullScreenVertexSource, source.c_str());
        c.Vignette = glGetUniformLocation(c.Program, "uVignette");
        c.Grade = glGetUniformLocation(c.Program, "uGrade");
        c.Bloom = glGetUniformLocation(c.Program, "uBloom");
    }
    if (!_glowProgram || !_compose[0].Program || !_compose[1].Program) {
        Log::Error("[render] the water look's shaders do not build: it stays off");
        return false;
    }
    _waterRect = glGetUniformLocation(_glowProgram, "uRect");
    _waterTime = glGetUniformLocation(_glowProgram, "uTime");
    _waterStrength = glGetUniformLocation(_glowProgram, "uStrength");
    _glowStep = glGetUniformLocation(_glowProgram, "uStep");
    glGenVertexArrays(1, &_emptyVao);
    _postReady = true;
    return true;
}

void GlBackend::EnsurePostTargets() {
    Resize(_graded, _size);
    Resize(_glow, glm::max((_size + glm::ivec2(7)) / 8, glm::ivec2(1)));
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);  // making a target binds it
}

void GlBackend::DrawFullScreen(unsigned program, unsigned source, glm::ivec2 viewport, unsigned target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, viewport.x, viewport.y);
    glUseProgram(program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlBackend::ApplyPostEffect(const PostEffectFrame& frame) {
    if (!_fbo) return;
    if (!_postTried) InitPost(_es);
    if (!_postReady) return;
    EnsurePostTargets();
    // The look is applied when the frame is shown or read, in one go, so the renderer never stops in the
    // middle of a frame to finish the world. Until then the alpha channel counts what covers the world:
    // the world was drawn keeping the alpha of 0 it was cleared to, and what is drawn from here on (the
    // corner globe, the UI) raises it as it blends in.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _pendingLook = frame;
    _lookPending = true;
}

void GlBackend::Compose(unsigned target, glm::ivec2 viewport) {
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    const PostEffectFrame& frame = _pendingLook;

    glUseProgram(_glowProgram);
    // The grid's taps 5 frame pixels apart (each on a corner, so it reads the mean of four).
    glUniform2f(_glowStep, 5.0f / static_cast<float>(_size.x), 5.0f / static_cast<float>(_size.y));
    glUniform4f(_waterRect, frame.WorldRect.x, frame.WorldRect.y, frame.WorldRect.z, frame.WorldRect.w);
    // Wrapped so the pattern's phases keep their precision in a long session.
    glUniform1f(_waterTime, std::fmod(frame.Time, 3600.0f));
    glUniform1f(_waterStrength, frame.WaterLight);
    DrawFullScreen(_glowProgram, _colour, _glow.Size, _glow.Fbo);

    // Read texel for texel when the window is the frame's size (no filtering to pay for), else scaled.
    const ComposeProgram& c = _compose[viewport == _size ? 0 : 1];
    glUseProgram(c.Program);
    glUniform4f(c.Vignette, frame.Vignette.r, frame.Vignette.g, frame.Vignette.b, frame.Vignette.a);
    // The theme's tint, keeping the brightness: a gain per channel.
    const glm::vec3 tint(frame.Grade);
    const float tintLuma = std::max(glm::dot(tint, glm::vec3(0.299f, 0.587f, 0.114f)), 0.001f);
    const glm::vec3 gain = glm::mix(glm::vec3(1.0f), tint / tintLuma, frame.Grade.a);
    glUniform3f(c.Grade, gain.r, gain.g, gain.b);
    glUniform1f(c.Bloom, frame.Bloom);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _glow.Colour);
    DrawFullScreen(c.Program, _colour, viewport, target);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glViewport(0, 0, _size.x, _size.y);
    glEnable(GL_BLEND);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

RgbaImage GlBackend::ReadPixels() {
    if (!_fbo) return {};
    RgbaImage image{_size.x, _size.y,
                    std::vector<std::uint8_t>(static_cast<std::size_t>(_size.x) * _size.y * 4)};
    unsigned source = _fbo;
    if (_lookPending) {
        Compose(_graded.Fbo, _size);
        source = _graded.Fbo;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glReadPixels(0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels.data());
    // GL reads bottom row first; image files start at the top.
    const std::size_t row = static_cast<std::size_t>(_size.x) * 4;
    for (int y = 0; y < _size.y / 2; ++y)
        std::swap_ranges(image.Pixels.begin() + y * row, image.Pixels.begin() + (y + 1) * row,
                         image.Pixels.begin() + (_size.y - 1 - y) * row);
    return image;
}

void GlBackend::Present(glm::ivec2 drawable) {
    if (!_fbo) return;
    if (_lookPending) {
        Compose(0, drawable);
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, drawable.x, drawable.y, GL_COLOR_BUFFER_BIT,
                      drawable == _size ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
}

}  // namespace shark
