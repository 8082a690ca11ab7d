#pragma once
// A real window with the OpenGL renderer for drawing tests, on the virtual X
// server that EnsureDisplay starts when there is no display. Header-only: only
// the tests that draw include it (and link the render room).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/gl_renderer.h"
#include "platform/render/window.h"
#include "support/xvfb.h"

namespace swish::testing {

// For a test suite's SetUpTestSuite: fails the suite when no display can be had.
inline void RequireDisplay() {
    std::string error;
    if (!EnsureDisplay(error)) FAIL() << error;
}

// Opens a width × height window without vsync and its renderer, and takes the
// events the X server sends at start-up.
inline ::testing::AssertionResult OpenTestWindow(int width, int height, std::unique_ptr<Window>& window,
                                                 std::unique_ptr<GlRenderer>& renderer) {
    WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.vsync = false;
    std::string error;
    window = Window::Open(settings, error);
    if (!window) return ::testing::AssertionFailure() << error;
    renderer = GlRenderer::Create(error);
    if (!renderer) return ::testing::AssertionFailure() << error;
    window->PumpEvents();
    return ::testing::AssertionSuccess();
}

}  // namespace swish::testing
