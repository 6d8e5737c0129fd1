/*
 * Saves, loads and deletes whole files. SaveFile resolves the path, makes the parent folder and
 * then hands the bytes to DurableFile::Replace; the password forms check the password and pass on
 * to the plain ones. The std::filesystem calls that touch the disk take an error_code, so a disk
 * error does not throw from them.
 */
#include "playerdata/FileHelper.h"

#include <filesystem>

#include "platform/Device.h"
#include "platform/DurableFile.h"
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

std::string FileHelper::Resolve(const std::string& filePath, bool isAbsolutePath) {
    return isAbsolutePath ? filePath : GetWritablePath(filePath);
}

std::optional<std::string> FileHelper::SaveFile(std::string_view bytes, const std::string& filePath,
                                                bool isAbsolutePath) {
    // Empty content is not saved as an empty file; an old file stays as it was.
    if (filePath.empty() || bytes.empty()) return std::nullopt;
    const std::string path = Resolve(filePath, isAbsolutePath);
    const fs::path folder = fs::path(path).parent_path();
    // A bare file name has no parent to create. A folder that cannot be made is logged, and the
    // write below is still tried.
    if (!folder.empty()) CheckAndCreateDirectory(folder.string());
    if (const tw::DurableFile::Result written = tw::DurableFile::Replace(path, bytes); !written) {
        LogError("SaveFile", path + ": " + written.Reason());
        return std::nullopt;
    }
    return path;
}

std::optional<std::string> FileHelper::LoadFile(const std::string& filePath, bool isAbsolutePath) {
    if (filePath.empty()) return std::nullopt;
    const std::string path = Resolve(filePath, isAbsolutePath);
    std::error_code ec;
    // Also false for a folder or a path that cannot be examined, so those load as nothing.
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
    // A file that is already gone is no error; ec is dropped, so the caller is not told whether
    // anything was removed.
    fs::remove(Resolve(filePath, isAbsolutePath), ec);
}

void FileHelper::CheckAndCreateDirectory(const std::string& path) {
    std::error_code ec;
    // create_directories makes missing parents too and sets ec anew, so a folder that was absent
    // but is now made logs nothing.
    if (!fs::is_directory(path, ec)) fs::create_directories(path, ec);
    if (ec) LogError("CheckAndCreateDirectory", path + ": " + ec.message());
}
