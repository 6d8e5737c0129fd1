#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace tw {

// A program started from an argument vector (no shell) and watched without waiting: each
// Poll asks once whether it has ended. Its standard output goes to a file, the rest to
// /dev/null. One that is still running when the watcher goes is stopped. The browser's
// page starts none.
class ChildProgram {
public:
    ChildProgram() = default;
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    // False when it does not start (then `problem` says why).
    bool Start(const std::vector<std::string>& argv, const std::filesystem::path& output, std::string& problem);
    // True once it has ended; then exitStatus() is its status, -1 when a signal ended it.
    bool Poll();
    int exitStatus() const { return mStatus; }
    bool running() const { return mPid > 0; }
    // Stops it at once and waits for it.
    void Stop();

private:
    int mPid = -1;
    int mStatus = -1;
};

}  // namespace tw
