/*
 * Starts the engine only once the shared context is ready.
 */
#include "support/GlSceneHarness.h"

#include "platform/Device.h"
#include "platform/render/DrawList2D.h"

void GlSceneHarness::SetUp() {
    if (!mGl.ReadyOrSkip()) return;
    EngineHarness::SetUp();
    tw::Screen::width = mGl.window->drawableWidth();
    tw::Screen::height = mGl.window->drawableHeight();
    LoadScene(mScene, [] {});
}

void GlSceneHarness::TearDown() {
    // GoogleTest calls TearDown after a skipped SetUp too, when no engine was started.
    if (!mGl.renderer) return;
    tw::DrawList2D::Frame().Clear();
    EngineHarness::TearDown();
}
