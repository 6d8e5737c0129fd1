/*
 * Queues screenshot requests in one process-wide list, which the renderer empties in a single
 * take; without a renderer the request fails at once, inside the call.
 */
#include "platform/render/ScreenCapture.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/render/Renderer.h"

namespace tw {
namespace {
std::vector<ScreenCapture::Request>& Pending() {
    static std::vector<ScreenCapture::Request> pending;
    return pending;
}
}  // namespace

void ScreenCapture::CaptureScreenshot(const std::filesystem::path& folder, Done done, int scale) {
    const std::filesystem::path file = folder / kFileName;
    if (!Renderer::Current()) {
        Log::Warning("[ScreenCapture] CaptureScreenshot(): no renderer to draw " + file.string());
        if (done) done(false, file);
        return;
    }
    Pending().push_back({file, std::clamp(scale, 1, 4), std::move(done)});
}

bool ScreenCapture::HasRequests() { return !Pending().empty(); }

std::vector<ScreenCapture::Request> ScreenCapture::TakeRequests() {
    std::vector<Request> taken;
    // The swap empties the queue before a capture is handled, so a request made from a `done`
    // callback waits for the next take.
    taken.swap(Pending());
    return taken;
}

}  // namespace tw
