/*
 * Starts a program with its output on a pipe, then reads and reaps it against deadlines. ReadLine
 * gathers bytes in mBuffer and hands out whole lines. Wait keeps the exit status in mStatus; once
 * that is set the pid has been reaped and may belong to another process, so nothing signals it any
 * more.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& stderrFile) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    // args[0] is taken as a path, with no search through PATH. On failure mPid is -1, which makes
    // Signal and Wait do nothing.
    if (posix_spawn(&mPid, args[0], &actions, nullptr, args.data(), environ) != 0) mPid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go, or read would never report the end of the
    // output.
    close(pipeFds[1]);
    mOut = pipeFds[0];
}

ChildProcess::~ChildProcess() {
    if (mPid > 0 && !mStatus) {
        kill(mPid, SIGKILL);
        Wait(5000);
    }
    if (mOut >= 0) close(mOut);
}

std::optional<std::string> ChildProcess::ReadLine(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        // Buffered lines come first, without polling: after one read of "a\nb\n" this call returns
        // "a" and the next one "b".
        if (const std::size_t end = mBuffer.find('\n'); end != std::string::npos) {
            std::string line = mBuffer.substr(0, end);
            mBuffer.erase(0, end + 1);
            return line;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0 || mOut < 0) return std::nullopt;
        pollfd waiting{mOut, POLLIN, 0};
        // A timeout or an interrupted poll goes round again, and the check of `left` ends the
        // loop.
        if (poll(&waiting, 1, static_cast<int>(left)) <= 0) continue;
        char chunk[512];
        const ssize_t got = read(mOut, chunk, sizeof chunk);
        // At the end of the output, a last piece without a newline stays in mBuffer and is not
        // returned.
        if (got <= 0) return std::nullopt;
        mBuffer.append(chunk, static_cast<std::size_t>(got));
    }
}

void ChildProcess::Signal(int signal) {
    if (mPid > 0 && !mStatus) kill(mPid, signal);
}

std::optional<int> ChildProcess::Wait(int timeoutMs) {
    if (mStatus || mPid <= 0) return mStatus;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The status is checked before the clock, so a timeout of 0 still reaps a child that has
    // ended.
    do {
        int status = 0;
        if (waitpid(mPid, &status, WNOHANG) == mPid) {
            mStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return mStatus;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

int ChildProcess::Run(const std::vector<std::string>& argv, const std::filesystem::path& stderrFile, int timeoutMs) {
    ChildProcess child(argv, stderrFile);
    // Draining the pipe keeps a talkative child from blocking on a full one.
    while (child.ReadLine(timeoutMs)) {  // its output is not kept
    }
    return child.Wait(timeoutMs).value_or(-1);
}
