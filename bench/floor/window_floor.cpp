// The floor of the window figures: the least a program can do to show what the
// game shows. A bare SDL2 window with an OpenGL 3.3 core context, one shader,
// and a scene of the game's size: a textured court filling the lower screen
// and as many lit triangles above it as the game draws (--triangles). No
// engine, no pictures, no sound. The bench table runs it beside the game and
// divides the game's figures by its own.
//
//   floor_window --frames N [--fps F] [--triangles T] [--window WxH]
//       draws N frames, at most F a second (0: as fast as it can, the default),
//       then prints "floor: frame median X ms"
//   floor_window --first-frame [FILE.ppm]
//       draws one frame, reads its pixels back (into FILE when given), exits
//   floor_window --no-window       exits at once: a process with the libraries loaded
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
out vec2 vUv;
out float vLight;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vUv = aUv;
    vLight = 0.45 + 0.55 * max(dot(normalize(aNormal), normalize(vec3(0.3, 0.8, -0.5))), 0.0);
}
)";

const char* kFragment = R"(#version 330 core
uniform sampler2D uTexture;
in vec2 vUv;
in float vLight;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uTexture, vUv).rgb * vLight, 1.0); }
)";

struct Vertex {
    float x, y, z, nx, ny, nz, u, v;
};

// Column-major perspective (60° high) × view from the game's camera: 9 up and
// 6.5 back, looking along +z, tilted down by 24°.
void ViewProjection(float aspect, float out[16]) {
    const float f = 1.0f / std::tan(30.0f * 3.14159265f / 180.0f), n = 0.3f, far = 200.0f;
    const float proj[16] = {f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, (far + n) / (n - far), -1, 0, 0,
                            2 * far * n / (n - far), 0};
    const float a = 24.0f * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
    const float ey = 9.0f, ez = -6.5f;
    // Rows: the camera's right (-1, 0, 0), up (0, c, s) and back (0, s, -c); then the eye moved to the origin.
    const float view[16] = {-1, 0, 0, 0, 0, c, s, 0, 0, s, -c, 0, 0, -(c * ey + s * ez), -(s * ey - c * ez), 1};
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += proj[k * 4 + row] * view[col * 4 + k];
            out[col * 4 + row] = sum;
        }
}

// The court (two triangles, 80 × 80) and `triangles` more in small lit boxes standing on it.
void Scene(int triangles, std::vector<Vertex>& vertices) {
    vertices = {{-40, 0, -10, 0, 1, 0, 0, 0}, {40, 0, -10, 0, 1, 0, 8, 0}, {40, 0, 70, 0, 1, 0, 8, 8},
                {-40, 0, -10, 0, 1, 0, 0, 0}, {40, 0, 70, 0, 1, 0, 8, 8}, {-40, 0, 70, 0, 1, 0, 0, 8}};
    int made = 2;
    for (int i = 0; made < triangles; ++i) {
        const float x = float(i % 9 - 4) * 1.2f, z = 6.0f + float(i / 9 % 12) * 1.5f, y = 0.5f + float(i / 108);
        const float h = 0.3f;
        const float corners[8][3] = {{x - h, y - h, z - h}, {x + h, y - h, z - h}, {x + h, y + h, z - h},
                                     {x - h, y + h, z - h}, {x - h, y - h, z + h}, {x + h, y - h, z + h},
                                     {x + h, y + h, z + h}, {x - h, y + h, z + h}};
        const int faces[6][4] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {4, 0, 3, 7}, {1, 5, 6, 2}, {3, 2, 6, 7}, {4, 5, 1, 0}};
        const float normals[6][3] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
        for (int f = 0; f < 6 && made < triangles; ++f) {
            const int* q = faces[f];
            const float* n = normals[f];
            for (int t : {0, 1, 2, 0, 2, 3}) {
                const float* p = corners[q[t]];
                vertices.push_back({p[0], p[1], p[2], n[0], n[1], n[2], t == 1 || t == 2 ? 1.0f : 0.0f,
                                    t >= 2 ? 1.0f : 0.0f});
            }
            made += 2;
        }
    }
}

GLuint Compile(GLenum kind, const char* source) {
    const GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

// Uploads a square RGBA picture and its mip levels, each made on the CPU as the
// mean of two-by-two blocks: the way a program does it under a software
// rasteriser, whose glGenerateMipmap draws and so first compiles code to draw
// with (a tenth of a second on the first frame, which the game does not pay).
void UploadWithMipLevels(std::vector<unsigned char> level, int size) {
    for (int i = 0;; ++i) {
        glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        if (size == 1) break;
        const int half = size / 2;
        std::vector<unsigned char> next(size_t(half) * size_t(half) * 4);
        for (int y = 0; y < half; ++y)
            for (int x = 0; x < half; ++x)
                for (int k = 0; k < 4; ++k) {
                    auto at = [&](int dx, int dy) {
                        return int(level[(size_t(2 * y + dy) * size_t(size) + size_t(2 * x + dx)) * 4 + size_t(k)]);
                    };
                    next[(size_t(y) * size_t(half) + size_t(x)) * 4 + size_t(k)] =
                        (unsigned char)((at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1) + 2) / 4);
                }
        level = std::move(next);
        size = half;
    }
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    long long frames = 1;
    double fps = 0;
    int triangles = 2000, width = 540, height = 960;
    bool firstFrame = false;
    std::string shotPath;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : "0"; };
        if (a == "--frames") frames = std::atoll(next());
        else if (a == "--fps") fps = std::atof(next());
        else if (a == "--triangles") triangles = std::max(2, std::atoi(next()));
        else if (a == "--window") std::sscanf(next(), "%dx%d", &width, &height);
        else if (a == "--first-frame") {
            firstFrame = true;
            if (i + 1 < argc && argv[i + 1][0] != '-') shotPath = argv[++i];
        }
        else if (a == "--no-window") return SDL_Init(0) == 0 ? 0 : 1;
        else {
            std::fprintf(stderr, "floor_window: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "floor_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "floor_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);

    const GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, kVertex));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, kFragment));
    glLinkProgram(program);
    glUseProgram(program);

    std::vector<Vertex> vertices;
    Scene(triangles, vertices);
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    for (int i = 0; i < 3; ++i) glEnableVertexAttribArray(GLuint(i));
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(3 * sizeof(float)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(6 * sizeof(float)));

    // A 256 × 256 plank-coloured checker, mipmapped like the game's court.
    std::vector<unsigned char> pixels(256 * 256 * 4);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            unsigned char* p = &pixels[size_t(y * 256 + x) * 4];
            const bool dark = ((x / 32) + (y / 32)) % 2 != 0;
            p[0] = dark ? 214 : 238;
            p[1] = dark ? 160 : 190;
            p[2] = dark ? 110 : 140;
            p[3] = 255;
        }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    UploadWithMipLevels(pixels, 256);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    float vp[16];
    ViewProjection(float(width) / float(height), vp);
    glUniformMatrix4fv(glGetUniformLocation(program, "uViewProjection"), 1, GL_FALSE, vp);
    glEnable(GL_DEPTH_TEST);

    const Clock::duration period =
        fps > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps))
                : Clock::duration(0);
    Clock::time_point next = Clock::now();
    std::vector<double> ms;
    for (long long i = 0; i < frames; ++i) {
        const Clock::time_point start = Clock::now();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        glViewport(0, 0, width, height);
        glClearColor(0.55f, 0.75f, 0.95f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
        if (firstFrame) {
            std::vector<unsigned char> shot(size_t(width) * size_t(height) * 4);
            glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, shot.data());
            if (!shotPath.empty()) {
                if (FILE* f = std::fopen(shotPath.c_str(), "wb")) {
                    std::fprintf(f, "P6\n%d %d\n255\n", width, height);
                    for (int y = height - 1; y >= 0; --y)
                        for (int x = 0; x < width; ++x) std::fwrite(&shot[(size_t(y) * size_t(width) + size_t(x)) * 4], 1, 3, f);
                    std::fclose(f);
                }
            }
            break;
        }
        SDL_GL_SwapWindow(window);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (period.count() > 0) {
            next += period;
            const Clock::time_point now = Clock::now();
            if (next > now) std::this_thread::sleep_until(next);
            else next = now;
        }
    }
    if (!firstFrame) std::printf("floor: %lld frames, frame median %.3f ms\n", frames, Median(ms));
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
