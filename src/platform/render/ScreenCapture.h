#pragma once
#include <filesystem>
#include <functional>
#include <vector>

namespace tw {

// Pictures of the screen for sharing. A capture asked for during a frame is
// taken when that frame has been drawn (with the interface on it), at `scale`
// times the screen resolution, and written as "screenshot.png" in the folder.
class ScreenCapture {
public:
    static constexpr int kDefaultScale = 2;
    static constexpr const char* kFileName = "screenshot.png";
    using Done = std::function<void(bool ok, const std::filesystem::path& file)>;

    // `done` (if set) runs once the file is written, or with false when it could
    // not be (no renderer that draws pixels, or the folder is not writable).
    static void CaptureScreenshot(const std::filesystem::path& folder, Done done = {}, int scale = kDefaultScale);

    struct Request {
        std::filesystem::path file;
        int scale = kDefaultScale;
        Done done;
    };
    // Renderer side: the captures waiting for this frame.
    static bool HasRequests();
    static std::vector<Request> TakeRequests();
};

}  // namespace tw
