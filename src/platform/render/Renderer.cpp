/*
 * Runs one frame: builds the interface, prepares the sparse layers, builds the scene, draws both,
 * records the counts and serves screenshot requests. The interface comes first because its
 * coverage decides whether the scene gets a camera. The 2D draw list is cleared last, ready for
 * the next frame.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <vector>

#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/RenderList.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/SparseLayer.h"

namespace tw {
namespace {
// In order of creation, so the newest renderer is current, and destroying it makes the one before
// it current again.
std::vector<Renderer*>& Live() {
    static std::vector<Renderer*> live;
    return live;
}
}  // namespace

Renderer::Renderer() { Live().push_back(this); }

Renderer::~Renderer() { Live().erase(std::find(Live().begin(), Live().end(), this)); }

Renderer* Renderer::Current() { return Live().empty() ? nullptr : Live().back(); }

void Renderer::Render(int width, int height) {
    // A zero height falls back to a square aspect instead of dividing by zero.
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    mUi.Build(DrawList2D::Frame(), width, height);
    for (SparseLayer* layer : RenderList<SparseLayer>::Items()) layer->Prepare();
    // Under an interface that fills the screen with opaque pixels the scene would not show: it is not drawn.
    const bool hasScene = mScene.Build(mUi.coversScreen() ? nullptr : Camera::main(), aspect);
    const Frame frame{mScene, hasScene, mUi, width, height};
    Draw(frame);

    mStats = RenderStats{};
    mStats.sceneBatches = static_cast<int>(mScene.batches().size());
    mStats.uiBatches = static_cast<int>(mUi.batches().size());
    mStats.drawCalls = mStats.sceneBatches + mStats.uiBatches;
    mStats.meshInstances = static_cast<int>(mScene.instances().size());
    mStats.particles = static_cast<int>(mScene.billboards().size());
    mStats.uiQuads = static_cast<int>(mUi.QuadCount());
    // Each interface quad counts as two triangles.
    mStats.triangles = mScene.Triangles() + mUi.QuadCount() * 2;

    if (ScreenCapture::HasRequests()) TakeCaptures(frame);
    DrawList2D::Frame().Clear();
}

void Renderer::TakeCaptures(const Frame& frame) {
    for (ScreenCapture::Request& request : ScreenCapture::TakeRequests()) {
        PixelImage image;
        // Draws the frame again at the requested scale.
        bool ok = DrawImage(frame, request.scale, image);
        if (ok) ok = image.SavePng(request.file);
        if (!ok) Log::Warning("[ScreenCapture] CaptureScreenshot(): could not write " + request.file.string());
        // Called on failure too, with ok false, so the requester always gets an answer.
        if (request.done) request.done(ok, request.file);
    }
}

}  // namespace tw
