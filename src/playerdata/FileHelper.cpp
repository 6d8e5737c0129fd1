#include "playerdata/FileHelper.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace fs = std::filesystem;

namespace {
void LogError(const char* operation, const std::string& message) {
    tw::Log::Error(std::string("[FileHelper] ") + operation + "(): " + message);
}

bool RefusesPassword(const char* operation, const std::string& password) {
    if (password.empty()) return false;
    LogError(operation, "only the empty password is supported");
    return true;
}
}  // namespace

std::string FileHelper::GetWritablePath(const std::string& relativeFilePath) {
    return tw::Device::PersistentDataPath().string() + "/" + relativeFilePath;
}

std::string FileHelper::_Resolve(const std::string& filePath, bool isAbsolutePath) {
    return isAbsolutePath ? filePath : GetWritablePath(filePath);
}

bool FileHelper::_WriteDurably(const std::string& path, std::string_view bytes) {
    const std::string temporary = path + ".tmp";
    int fd = -1;
    const auto fail = [&](const char* step) {
        const int error = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        LogError("SaveFile", path + ": " + step + ": " + std::strerror(error));
        return false;
    };
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("open");
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail("write");
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return fail("fsync");
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return fail("close");
    if (std::rename(temporary.c_str(), path.c_str()) != 0) return fail("rename");
    // Make the rename itself durable.
    const std::string folder = fs::path(path).parent_path().string();
    if (const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::optional<std::string> FileHelper::SaveFile(std::string_view bytes, const std::string& filePath,
                                                bool isAbsolutePath) {
    if (filePath.empty() || bytes.empty()) return std::nullopt;
    const std::string path = _Resolve(filePath, isAbsolutePath);
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) CheckAndCreateDirectory(folder.string());
    if (!_WriteDurably(path, bytes)) return std::nullopt;
    return path;
}

std::optional<std::string> FileHelper::LoadFile(const std::string& filePath, bool isAbsolutePath) {
    if (filePath.empty()) return std::nullopt;
    const std::string path = _Resolve(filePath, isAbsolutePath);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    return tw::Resources::ReadFile(path);
}

std::optional<std::string> FileHelper::SaveFileWithPassword(const std::string& content, const std::string& filePath,
                                                            const std::string& password, bool isAbsolutePath) {
    if (RefusesPassword("SaveFileWithPassword", password)) return std::nullopt;
    return SaveFile(content, filePath, isAbsolutePath);
}

std::optional<std::string> FileHelper::LoadFileWithPassword(const std::string& filePath, const std::string& password,
                                                            bool isAbsolutePath) {
    if (RefusesPassword("LoadFileWithPassword", password)) return std::nullopt;
    return LoadFile(filePath, isAbsolutePath);
}

void FileHelper::DeleteFile(const std::string& filePath, bool isAbsolutePath) {
    if (filePath.empty()) return;
    std::error_code ec;
    fs::remove(_Resolve(filePath, isAbsolutePath), ec);
}

void FileHelper::CheckAndCreateDirectory(const std::string& path) {
    std::error_code ec;
    if (!fs::is_directory(path, ec)) fs::create_directories(path, ec);
    if (ec) LogError("CheckAndCreateDirectory", path + ": " + ec.message());
}
