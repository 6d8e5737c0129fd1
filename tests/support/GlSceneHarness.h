#pragma once
#include "support/EngineHarness.h"
#include "support/SharedGl.h"

// An engine harness for a suite that draws on its one shared offscreen context: each test
// starts the engine afresh with an empty scene, the screen at the window's drawable size.
// Without a context the test's body does not run (skipped, or failed on CI).
class GlSceneHarness : public EngineHarness {
protected:
    GlSceneHarness(SharedGl& gl, const char* scene) : mGl(gl), mScene(scene) {}
    void SetUp() override;
    void TearDown() override;

private:
    SharedGl& mGl;
    const char* mScene;
};
