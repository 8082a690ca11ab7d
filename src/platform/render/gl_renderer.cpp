#include "platform/render/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/input/input.h"
#include "platform/math/mathf.h"
#include "platform/render/gl_api.h"

namespace swish {

namespace {

// ----- Mip levels ----------------------------------------------------------------

// The picture at half its size (at least one pixel each way), each pixel the mean
// of the two-by-two block it covers (an odd last row or column is left out).
// What glGenerateMipmap makes, but on the CPU: a software rasteriser generates
// mip levels by drawing, and compiling its drawing code for every kind of
// texture costs the first frame a tenth of a second per kind.
Image HalfSize(const Image& from) {
    const int w = std::max(from.width() / 2, 1), h = std::max(from.height() / 2, 1);
    Image out(w, h);
    const std::uint8_t* src = from.data();
    std::uint8_t* dst = out.data();
    auto at = [&](int x, int y, int k) { return int(src[(size_t(y) * size_t(from.width()) + size_t(x)) * 4 + size_t(k)]); };
    for (int y = 0; y < h; ++y) {
        const int y0 = 2 * y, y1 = std::min(2 * y + 1, from.height() - 1);
        for (int x = 0; x < w; ++x) {
            const int x0 = 2 * x, x1 = std::min(2 * x + 1, from.width() - 1);
            for (int k = 0; k < 4; ++k)
                dst[(size_t(y) * size_t(w) + size_t(x)) * 4 + size_t(k)] =
                    std::uint8_t((at(x0, y0, k) + at(x1, y0, k) + at(x0, y1, k) + at(x1, y1, k) + 2) / 4);
        }
    }
    return out;
}

// Uploads levels 1 and up of the bound texture, level 0 being `picture`.
void UploadMipLevels(const Image& picture) {
    Image level = HalfSize(picture);
    for (int i = 1;; ++i) {
        glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, level.width(), level.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     level.data());
        if (level.width() == 1 && level.height() == 1) break;
        level = HalfSize(level);
    }
}

// ----- Shaders -----------------------------------------------------------------

// The world: lighting per vertex (ambient + one directional light), a texture
// times the vertex colour, emission added on top, then linear fog by distance.
const char* kWorldVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform vec4 uUvTransform;
uniform float uLit;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uForward;  // the camera's forward axis
out vec2 vUv;
out vec4 vColor;
out float vDepth;       // metres along the camera's forward: linear, so exact per pixel even on a huge floor
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 light = uAmbient + uLightColor * max(dot(n, uToLight), 0.0);
    vColor = aColor * uColor * vec4(mix(vec3(1.0), light, uLit), 1.0);
    vDepth = dot(world.xyz - uEye, uForward);
}
)";

// Plain colours sample the 1 × 1 white picture, which leaves them exactly as they
// are. A second build of the shader without the fetch would save a software
// rasteriser a texture fetch per pixel on every pole and rim, but cost the first
// frame more: llvmpipe compiles a shader's set-up and vertex code the first time
// it draws with it (some 5 ms each, which Mesa's shader cache does not keep).
const char* kWorldFragment = R"(
uniform sampler2D uTexture;
uniform vec3 uEmission;
uniform vec3 uFogColor;
uniform vec3 uFog;      // start, end (metres), on (0 or 1)
in vec2 vUv;
in vec4 vColor;
in float vDepth;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    float fog = uFog.z * clamp((vDepth - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
    c.rgb = mix(c.rgb + uEmission, uFogColor, fog);
    fragColor = c;
}
)";

// Every shader starts with the language version of the build (desktop or browser).
const char* kPrelude = SWISH_GLSL_PRELUDE;

// A picture whose every row is one colour (within a step of 8 bits): a vertical gradient.
bool IsVerticalGradient(const Image& image) {
    const std::uint8_t* p = image.data();
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* row = p + size_t(y) * size_t(image.width()) * 4;
        for (int x = 1; x < image.width(); ++x)
            for (int k = 0; k < 4; ++k)
                if (std::abs(int(row[x * 4 + k]) - int(row[k])) > 1) return false;
    }
    return true;
}

// A screen-filling stack of bands, coloured from the gradient's rows (row 0 at the top).
void GradientBands(const Image& gradient, float width, float height, std::vector<UiVertex>& out) {
    constexpr int kBands = 48;  // linear between samples: indistinguishable from the picture for a smooth sky
    out.clear();
    auto colourAt = [&](float v) {  // v = 0 at the top
        const float row = Mathf::Clamp(v * float(gradient.height()) - 0.5f, 0.0f, float(gradient.height() - 1));
        const int r0 = int(row), r1 = std::min(r0 + 1, gradient.height() - 1);
        return Color::Lerp(gradient.GetPixel(0, r0), gradient.GetPixel(0, r1), row - float(r0));
    };
    for (int i = 0; i < kBands; ++i) {
        const float vTop = float(i) / kBands, vBottom = float(i + 1) / kBands;
        const float yTop = height * (1.0f - vTop), yBottom = height * (1.0f - vBottom);
        const Color top = colourAt(vTop), bottom = colourAt(vBottom);
        const UiVertex a{{0, yBottom}, {0, 0}, bottom}, b{{width, yBottom}, {0, 0}, bottom};
        const UiVertex c{{width, yTop}, {0, 0}, top}, d{{0, yTop}, {0, 0}, top};
        out.insert(out.end(), {a, b, c, a, c, d});
    }
}

GLuint Compile(GLenum kind, const char* source, std::string& error) {
    GLuint s = glCreateShader(kind);
    const char* parts[2] = {kPrelude, source};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader does not compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(const char* vertex, const char* fragment, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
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
        error = std::string("shaders do not link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Vertex layout of RenderVertex (position, normal, uv, colour).
void BindWorldLayout() {
    const GLsizei stride = sizeof(RenderVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(RenderVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(RenderVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(RenderVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(RenderVertex, color)));
}

struct WorldUniforms {
    GLint model, viewProjection, normalMatrix, color, uvTransform, lit, toLight, lightColor, ambient, eye, forward, fog,
        texture, emission, fogColor;
    void Find(GLuint p) {
        model = glGetUniformLocation(p, "uModel");
        viewProjection = glGetUniformLocation(p, "uViewProjection");
        normalMatrix = glGetUniformLocation(p, "uNormalMatrix");
        color = glGetUniformLocation(p, "uColor");
        uvTransform = glGetUniformLocation(p, "uUvTransform");
        lit = glGetUniformLocation(p, "uLit");
        toLight = glGetUniformLocation(p, "uToLight");
        lightColor = glGetUniformLocation(p, "uLightColor");
        ambient = glGetUniformLocation(p, "uAmbient");
        eye = glGetUniformLocation(p, "uEye");
        forward = glGetUniformLocation(p, "uForward");
        fog = glGetUniformLocation(p, "uFog");
        texture = glGetUniformLocation(p, "uTexture");
        emission = glGetUniformLocation(p, "uEmission");
        fogColor = glGetUniformLocation(p, "uFogColor");
    }
};

// The upper 3×3 of the inverse transpose: turns normals under non-uniform scale.
void NormalMatrix(const Matrix4x4& model, float out[9]) {
    const Matrix4x4 it = model.Inverse().Transpose();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = it(r, c);
}

constexpr long long kGarbageEveryFrames = 300;  // about five seconds at 60 frames per second

}  // namespace

// ----- GPU caches ------------------------------------------------------------------

struct GlRenderer::Impl {
    struct MeshSlot {
        std::weak_ptr<Mesh> owner;
        const Mesh* raw = nullptr;
        GLuint vao = 0, vbo = 0, ebo = 0;
        int version = -1;
        bool used = false;
    };
    struct TextureSlot {
        std::weak_ptr<Texture> owner;
        const Texture* raw = nullptr;
        GLuint id = 0;
        int version = -1;
        bool used = false;
    };

    // The one shader, for the world and for the screen's pictures.
    GLuint world = 0;
    WorldUniforms wu = {};
    // The sky card drawn as gradient bands when its picture is one (the picture is then never uploaded).
    const Texture* skyFrom = nullptr;
    int skyVersion = -1;
    bool skyIsGradient = false;
    std::vector<UiVertex> skyBands;
    GLuint skySampler = 0;                  // the sky card is magnified: plain bilinear, no mip levels
    std::vector<size_t> order;              // opaque items, nearest first
    // The multisampled off-screen buffer (0 when drawing straight into the window).
    int samples = 0;
    GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
    int msaaWidth = 0, msaaHeight = 0;
    std::string gpuName;
    GLuint white = 0;                       // 1×1 white texture for plain colours
    GLuint dynamicVao = 0, dynamicVbo = 0;  // camera-facing geometry, refilled every frame
    GLuint screenVao = 0, screenVbo = 0;    // sky card and interface
    std::vector<RenderVertex> screenVertices;
    std::vector<MeshSlot> meshes;
    std::vector<TextureSlot> textures;
    std::vector<RenderVertex> scratch;
    int uploads = 0;
    int width = 0, height = 0;

    ~Impl() {
        for (MeshSlot& m : meshes) Free(m);
        for (TextureSlot& t : textures) Free(t);
        glDeleteBuffers(1, &dynamicVbo);
        glDeleteVertexArrays(1, &dynamicVao);
        glDeleteBuffers(1, &screenVbo);
        glDeleteVertexArrays(1, &screenVao);
        glDeleteTextures(1, &white);
        glDeleteSamplers(1, &skySampler);
        glDeleteFramebuffers(1, &msaaFbo);
        glDeleteRenderbuffers(1, &msaaColor);
        glDeleteRenderbuffers(1, &msaaDepth);
        glDeleteProgram(world);
    }

    static void Free(MeshSlot& m) {
        if (!m.used) return;
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
        glDeleteVertexArrays(1, &m.vao);
        m = MeshSlot();
    }
    static void Free(TextureSlot& t) {
        if (!t.used) return;
        glDeleteTextures(1, &t.id);
        t = TextureSlot();
    }

    template <class Slot>
    static unsigned ClaimSlot(std::vector<Slot>& slots) {
        for (size_t i = 0; i < slots.size(); ++i)
            if (!slots[i].used) return unsigned(i + 1);
        slots.emplace_back();
        return unsigned(slots.size());
    }

    // The slot that holds `mesh`, uploaded as of its current version.
    MeshSlot& MeshFor(const std::shared_ptr<Mesh>& mesh) {
        unsigned h = mesh->gpuHandle;
        if (h == 0 || h > meshes.size() || meshes[h - 1].raw != mesh.get() || meshes[h - 1].owner.expired()) {
            h = ClaimSlot(meshes);
            MeshSlot& s = meshes[h - 1];
            s.used = true;
            s.owner = mesh;
            s.raw = mesh.get();
            glGenVertexArrays(1, &s.vao);
            glGenBuffers(1, &s.vbo);
            glGenBuffers(1, &s.ebo);
            glBindVertexArray(s.vao);
            glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ebo);
            BindWorldLayout();
            mesh->gpuHandle = h;
        }
        MeshSlot& s = meshes[h - 1];
        glBindVertexArray(s.vao);
        if (s.version != mesh->version) {
            const Mesh& m = *mesh;
            const size_t n = m.vertices.size();
            scratch.resize(n);
            for (size_t i = 0; i < n; ++i) {
                RenderVertex& v = scratch[i];
                v.position = m.vertices[i];
                v.normal = i < m.normals.size() ? m.normals[i] : Vector3::up();
                v.uv = i < m.uv.size() ? m.uv[i] : Vector2{};
                v.color = i < m.colors.size() ? m.colors[i] : Color::white();
            }
            glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(n * sizeof(RenderVertex)), scratch.data(), GL_DYNAMIC_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.triangles.size() * sizeof(std::uint32_t)),
                         m.triangles.data(), GL_DYNAMIC_DRAW);
            s.version = m.version;
            ++uploads;
        }
        return s;
    }

    // Binds `texture` (or the white texture) to unit 0, uploading it when new or changed.
    void BindTexture(const std::shared_ptr<Texture>& texture) {
        if (!texture || !texture->hasPicture()) {
            glBindTexture(GL_TEXTURE_2D, white);
            return;
        }
        unsigned h = texture->gpuHandle;
        if (h == 0 || h > textures.size() || textures[h - 1].raw != texture.get() ||
            textures[h - 1].owner.expired()) {
            h = ClaimSlot(textures);
            TextureSlot& s = textures[h - 1];
            s.used = true;
            s.owner = texture;
            s.raw = texture.get();
            glGenTextures(1, &s.id);
            texture->gpuHandle = h;
        }
        TextureSlot& s = textures[h - 1];
        glBindTexture(GL_TEXTURE_2D, s.id);
        if (s.version == texture->version) return;
        Texture& t = *texture;
        const Image& picture = t.picture();  // a painted texture paints here, the first time it is drawn
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Row 0 (the top) goes first, so v = 0 is the top row, as texture.h promises.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width(), picture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     picture.data());
        const GLint wrap = t.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        const bool linear = t.filter == TextureFilter::Linear;
        const bool mips = linear && t.mipmaps;
        if (mips) UploadMipLevels(picture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        mips ? GL_LINEAR_MIPMAP_NEAREST : (linear ? GL_LINEAR : GL_NEAREST));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
        s.version = t.version;
        ++uploads;
        t.ReleasePicture();  // the GPU holds it now; a painted picture can be painted again if ever read
    }

    void CollectGarbage() {
        for (MeshSlot& m : meshes)
            if (m.used && m.owner.expired()) Free(m);
        for (TextureSlot& t : textures)
            if (t.used && t.owner.expired()) Free(t);
    }

    void SetBlend(const DrawItem& item) {
        if (!item.transparent) {
            glDisable(GL_BLEND);
            return;
        }
        glEnable(GL_BLEND);
        if (item.blend == BlendMode::Additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }

    // The light, fog and camera, the same for every item of the frame.
    void SetFrameUniforms(const RenderList& list) {
        const RenderLighting& l = list.lighting;
        glUseProgram(world);
        glUniformMatrix4fv(wu.viewProjection, 1, GL_FALSE, list.view.viewProjection.data());
        glUniform3f(wu.toLight, l.toLight.x, l.toLight.y, l.toLight.z);
        glUniform3f(wu.lightColor, l.light.r, l.light.g, l.light.b);
        glUniform3f(wu.ambient, l.ambient.r, l.ambient.g, l.ambient.b);
        glUniform3f(wu.eye, list.view.position.x, list.view.position.y, list.view.position.z);
        glUniform3f(wu.forward, list.view.forward.x, list.view.forward.y, list.view.forward.z);
        glUniform3f(wu.fog, l.fogStart, l.fogEnd, l.fog ? 1.0f : 0.0f);
        glUniform1i(wu.texture, 0);
    }

    // Opaque things nearest first, so the depth test throws away hidden pixels
    // before they are shaded; see-through ones in the list's order (far to near).
    void DrawItems(const std::vector<DrawItem>& items, const RenderList& list, bool transparentPass) {
        static const float kIdentity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        glDepthMask(transparentPass ? GL_FALSE : GL_TRUE);
        order.resize(items.size());
        for (size_t i = 0; i < items.size(); ++i) order[i] = i;
        if (!transparentPass)
            std::stable_sort(order.begin(), order.end(),
                             [&](size_t a, size_t b) { return items[a].depth < items[b].depth; });
        glUseProgram(world);
        for (size_t index : order) {
            const DrawItem& item = items[index];
            SetBlend(item);
            if (item.doubleSided)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
            BindTexture(item.texture);
            glUniform4f(wu.color, item.color.r, item.color.g, item.color.b, item.color.a);
            glUniform3f(wu.emission, item.emission.r, item.emission.g, item.emission.b);
            glUniform4f(wu.uvTransform, item.uvTransform.x, item.uvTransform.y, item.uvTransform.z, item.uvTransform.w);
            glUniform1f(wu.lit, item.lit ? 1.0f : 0.0f);
            // Additive light fades into fog by fading to nothing, not to the fog's colour.
            const Color fog = item.transparent && item.blend == BlendMode::Additive ? Color::black()
                                                                                     : list.lighting.fogColor;
            glUniform3f(wu.fogColor, fog.r, fog.g, fog.b);
            if (item.mesh) {
                MeshFor(item.mesh);
                float normal[9];
                NormalMatrix(item.model, normal);
                glUniformMatrix4fv(wu.model, 1, GL_FALSE, item.model.data());
                glUniformMatrix3fv(wu.normalMatrix, 1, GL_FALSE, normal);
                glDrawElements(GL_TRIANGLES, item.count, GL_UNSIGNED_INT, nullptr);
            } else {
                glBindVertexArray(dynamicVao);
                glUniformMatrix4fv(wu.model, 1, GL_FALSE, Matrix4x4::identity().data());
                glUniformMatrix3fv(wu.normalMatrix, 1, GL_FALSE, kIdentity3);
                glDrawArrays(GL_TRIANGLES, item.first, item.count);
            }
        }
    }

    // Makes the multisampled buffer fit the screen; false (and multisampling off) when the driver refuses.
    bool FitMultisampleBuffer(int w, int h) {
        if (msaaFbo && msaaWidth == w && msaaHeight == h) return true;
        if (!msaaFbo) {
            glGenFramebuffers(1, &msaaFbo);
            glGenRenderbuffers(1, &msaaColor);
            glGenRenderbuffers(1, &msaaDepth);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        msaaWidth = w;
        msaaHeight = h;
        if (!complete) samples = 0;  // plain edges rather than no picture
        return complete;
    }

    // Starts drawing the screen's pictures with the world's shader: every
    // transform the identity, no light, no emission, no fog, which leaves
    // texture × colour exactly. (One shader for everything: llvmpipe compiles
    // a shader's set-up and vertex code, some 5 ms each, the first time it
    // draws with it, and Mesa's shader cache does not keep them.)
    void UseScreen() {
        static const float kIdentity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        glUseProgram(world);
        glUniformMatrix4fv(wu.viewProjection, 1, GL_FALSE, Matrix4x4::identity().data());
        glUniformMatrix4fv(wu.model, 1, GL_FALSE, Matrix4x4::identity().data());
        glUniformMatrix3fv(wu.normalMatrix, 1, GL_FALSE, kIdentity3);
        glUniform4f(wu.color, 1, 1, 1, 1);
        glUniform4f(wu.uvTransform, 1, 1, 0, 0);
        glUniform1f(wu.lit, 0);
        glUniform3f(wu.emission, 0, 0, 0);
        glUniform3f(wu.eye, 0, 0, 0);
        glUniform3f(wu.forward, 0, 0, 0);
        glUniform3f(wu.fog, 0, 1, 0);  // off, over a range that is not empty
        glUniform3f(wu.fogColor, 0, 0, 0);
        glUniform1i(wu.texture, 0);
    }

    // Uploads screen pixels (from the bottom-left corner) as positions in
    // normalised device units, x / w × 2 − 1, at depth `depth` (the sky card
    // sits at the far plane, 1).
    void DrawScreenQuads(const std::vector<UiVertex>& vertices, int w, int h, float depth) {
        const float fw = float(w), fh = float(h);
        screenVertices.resize(vertices.size());
        for (size_t i = 0; i < vertices.size(); ++i) {
            const UiVertex& v = vertices[i];
            RenderVertex& r = screenVertices[i];
            r.position = Vector3{v.position.x / fw * 2.0f - 1.0f, v.position.y / fh * 2.0f - 1.0f, depth};
            r.normal = Vector3{0, 0, 1};
            r.uv = v.uv;
            r.color = v.color;
        }
        glBindVertexArray(screenVao);
        glBindBuffer(GL_ARRAY_BUFFER, screenVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(screenVertices.size() * sizeof(RenderVertex)),
                     screenVertices.data(), GL_STREAM_DRAW);
    }
};

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error) { return Create(error, Settings()); }

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error, const Settings& settings) {
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    r->impl_ = std::make_unique<Impl>();
    Impl& g = *r->impl_;
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    g.gpuName = name ? name : "";
    const bool software = g.gpuName.find("llvmpipe") != std::string::npos ||
                          g.gpuName.find("softpipe") != std::string::npos ||
                          g.gpuName.find("swrast") != std::string::npos;
    if (settings.samples > 1 && (!software || settings.multisampleInSoftware)) {
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        g.samples = std::min(settings.samples, int(most));
        if (g.samples < 2) g.samples = 0;
    }
    g.world = Link(kWorldVertex, kWorldFragment, error);
    if (!g.world) return nullptr;
    g.wu.Find(g.world);
    glGenSamplers(1, &g.skySampler);
    glSamplerParameteri(g.skySampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(g.skySampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(g.skySampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(g.skySampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &g.white);
    glBindTexture(GL_TEXTURE_2D, g.white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenVertexArrays(1, &g.dynamicVao);
    glGenBuffers(1, &g.dynamicVbo);
    glBindVertexArray(g.dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.dynamicVbo);
    BindWorldLayout();

    glGenVertexArrays(1, &g.screenVao);
    glGenBuffers(1, &g.screenVbo);
    glBindVertexArray(g.screenVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.screenVbo);
    BindWorldLayout();
    glBindVertexArray(0);

    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "OpenGL set-up failed (error 0x" + std::to_string(unsigned(e)) + ")";
        return nullptr;
    }
    return r;
}

GlRenderer::~GlRenderer() = default;

int GlRenderer::meshSlotsInUse() const {
    return int(std::count_if(impl_->meshes.begin(), impl_->meshes.end(), [](auto& s) { return s.used; }));
}

int GlRenderer::textureSlotsInUse() const {
    return int(std::count_if(impl_->textures.begin(), impl_->textures.end(), [](auto& s) { return s.used; }));
}

void GlRenderer::CollectGarbage() { impl_->CollectGarbage(); }

int GlRenderer::samples() const { return impl_->samples; }

const std::string& GlRenderer::gpuName() const { return impl_->gpuName; }

void GlRenderer::Draw(Scene& scene, const UiDrawList& ui) {
    Impl& g = *impl_;
    const int w = std::max(Screen::width(), 1), h = std::max(Screen::height(), 1);
    Prepare(scene, ui, w, h);
    g.width = w;
    g.height = h;
    g.uploads = 0;
    if (stats_.frames % kGarbageEveryFrames == 0) g.CollectGarbage();

    const bool multisampled = g.samples > 1 && g.FitMultisampleBuffer(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled ? g.msaaFbo : 0);
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const Color bg = list_.hasCamera ? list_.view.background : Color::black();
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0);

    // The world: opaque things first, then the sky card in the pixels they left
    // (drawn at the far plane, so hidden sky is never shaded), then see-through things.
    if (list_.hasCamera) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glFrontFace(GL_CCW);
        glCullFace(GL_BACK);
        g.SetFrameUniforms(list_);
        if (!list_.vertices.empty()) {
            glBindVertexArray(g.dynamicVao);
            glBindBuffer(GL_ARRAY_BUFFER, g.dynamicVbo);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list_.vertices.size() * sizeof(RenderVertex)),
                         list_.vertices.data(), GL_STREAM_DRAW);
        }
        g.DrawItems(list_.opaque, list_, false);

        if (list_.view.backgroundTexture) {
            glDepthFunc(GL_LEQUAL);
            glDepthMask(GL_FALSE);
            glDisable(GL_BLEND);
            glDisable(GL_CULL_FACE);
            Texture& sky = *list_.view.backgroundTexture;
            if (g.skyFrom != &sky || g.skyVersion != sky.version) {
                g.skyFrom = &sky;
                g.skyVersion = sky.version;
                g.skyIsGradient = sky.hasPicture() && IsVerticalGradient(sky.picture());
            }
            const float fw = float(w), fh = float(h);
            g.UseScreen();
            if (g.skyIsGradient) {
                g.BindTexture(nullptr);  // the bands carry the colours
                GradientBands(sky.picture(), fw, fh, g.skyBands);
                g.DrawScreenQuads(g.skyBands, w, h, 1.0f);
                glDrawArrays(GL_TRIANGLES, 0, GLsizei(g.skyBands.size()));
            } else {
                const Color c = Color::white();
                const std::vector<UiVertex> quad = {
                    {{0, 0}, {0, 1}, c}, {{fw, 0}, {1, 1}, c}, {{fw, fh}, {1, 0}, c},
                    {{0, 0}, {0, 1}, c}, {{fw, fh}, {1, 0}, c}, {{0, fh}, {0, 0}, c},
                };
                g.BindTexture(list_.view.backgroundTexture);
                glBindSampler(0, g.skySampler);
                g.DrawScreenQuads(quad, w, h, 1.0f);
                glDrawArrays(GL_TRIANGLES, 0, 6);
                glBindSampler(0, 0);
            }
            glDepthFunc(GL_LESS);
            g.SetFrameUniforms(list_);  // back to the world's camera and light
        }

        g.DrawItems(list_.transparent, list_, true);
        glDepthMask(GL_TRUE);
    }

    // The interface, over everything, in its own order.
    if (!ui.batches.empty()) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        std::vector<UiVertex> all;
        for (const UiBatch& b : ui.batches) all.insert(all.end(), b.vertices.begin(), b.vertices.end());
        g.UseScreen();
        g.DrawScreenQuads(all, w, h, 0.0f);
        GLint first = 0;
        for (const UiBatch& b : ui.batches) {
            const GLsizei n = GLsizei(b.vertices.size());
            if (n == 0) continue;
            if (b.clip.enabled) {
                glEnable(GL_SCISSOR_TEST);
                const int x0 = int(std::floor(b.clip.x)), y0 = int(std::floor(b.clip.y));
                const int x1 = int(std::ceil(b.clip.x + b.clip.width)), y1 = int(std::ceil(b.clip.y + b.clip.height));
                glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            g.BindTexture(b.texture);  // plain panels: the white picture
            glDrawArrays(GL_TRIANGLES, first, n);
            first += n;
        }
        glDisable(GL_SCISSOR_TEST);
    }
    glBindVertexArray(0);
    if (multisampled) {
        // Resolve into the window's back buffer, which Swap shows and ReadPixels reads.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, g.msaaFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    stats_.uploads = g.uploads;
}

void GlRenderer::Finish() { glFinish(); }

bool GlRenderer::ReadPixels(Image& out) {
    Impl& g = *impl_;
    if (g.width <= 0 || g.height <= 0) return false;
    out = Image(g.width, g.height);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, g.width, g.height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    // GL's row 0 is the bottom one; ours is the top: the rows swap ends in place. The screen is opaque.
    const size_t stride = size_t(g.width) * 4;
    std::vector<std::uint8_t> spare(stride);
    for (int top = 0, bottom = g.height - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* upper = out.data() + size_t(top) * stride;
        std::uint8_t* lower = out.data() + size_t(bottom) * stride;
        std::memcpy(spare.data(), upper, stride);
        std::memcpy(upper, lower, stride);
        std::memcpy(lower, spare.data(), stride);
    }
    std::uint8_t* pixels = out.data();
    for (size_t i = 3; i < stride * size_t(g.height); i += 4) pixels[i] = 255;
    return glGetError() == GL_NO_ERROR;
}

}  // namespace swish
