/*
 * Offers a delayed callback as a coroutine and an image loader that checks the path first.
 */
#include "foundation/DelayAndImageHelpers.h"

#include <filesystem>

#include "platform/render/Texture.h"

tw::Routine DelayAndImageHelpers::CallAfterSeconds(float seconds, std::function<void()> callback) {
    co_await tw::WaitForSeconds(seconds);
    if (callback) callback();
}

std::unique_ptr<tw::Texture> DelayAndImageHelpers::LoadPNG(const std::string& filePath) {
    std::error_code ec;
    // With ec a file system error does not throw; it counts as no file.
    if (filePath.empty() || !std::filesystem::is_regular_file(filePath, ec)) return nullptr;
    return tw::Texture::FromFile(filePath);
}
