#pragma once
#include <memory>
#include <string>

#include "platform/render/GlRenderer.h"
#include "platform/render/Window.h"

// One offscreen window and OpenGL renderer for a whole suite: opened in SetUpTestSuite,
// closed in TearDownTestSuite, so the suite's tests share one context.
struct SharedGl {
    std::unique_ptr<tw::Window> window;
    std::unique_ptr<tw::GlRenderer> renderer;
    std::string whyNot;

    void Open(int width, int height, const char* title);
    void Close();
    // True when the renderer is there. Else the test is skipped, as on a machine without
    // OpenGL, or failed on CI, where Mesa is installed; called from SetUp, either keeps the
    // test's body from running.
    bool ReadyOrSkip() const;
};
