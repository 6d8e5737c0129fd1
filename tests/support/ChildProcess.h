#pragma once
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A program the test starts (argument vector, no shell), with its standard output read
// by line and its standard error kept in a file. Killed on destruction if still running.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& stderrFile);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return mPid > 0; }
    // The next line of its output, or nothing after `timeoutMs`.
    std::optional<std::string> ReadLine(int timeoutMs);
    void Signal(int signal);
    // The exit status once it ended (128 + signal when killed), or nothing after `timeoutMs`.
    std::optional<int> Wait(int timeoutMs);

    // Runs a program to its end (at most `timeoutMs`): its exit status, -1 on a timeout.
    static int Run(const std::vector<std::string>& argv, const std::filesystem::path& stderrFile, int timeoutMs);

private:
    pid_t mPid = -1;
    int mOut = -1;
    std::string mBuffer;
    std::optional<int> mStatus;
};
