/*
 * Opens a window, then a renderer that loads its OpenGL functions through it; a missing renderer
 * makes each test skip, or fail when CI is set.
 */
#include "support/SharedGl.h"

#include <cstdlib>

#include <gtest/gtest.h>

void SharedGl::Open(int width, int height, const char* title) {
    window = tw::Window::Open({width, height, true, false, title}, whyNot);
    if (window) renderer = tw::GlRenderer::Create(&tw::Window::GetProcAddress, {}, whyNot);
}

void SharedGl::Close() {
    // The renderer goes first, while its window still exists.
    renderer.reset();
    window.reset();
}

bool SharedGl::ReadyOrSkip() const {
    if (renderer) return true;
    if (std::getenv("CI")) {
        // FAIL and GTEST_SKIP return without a value, so a void lambda holds them inside this bool
        // method.
        [this] { FAIL() << "no OpenGL context on CI: " << whyNot; }();
    } else {
        [this] { GTEST_SKIP() << "no OpenGL context: " << whyNot; }();
    }
    return false;
}
