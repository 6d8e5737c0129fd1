/*
 * Starts other programs with posix_spawnp, which looks the name up in PATH and hands over the
 * arguments without a shell. Spawn() returns once the program is started, while RunAndWait() polls
 * it until it ends or the time limit passes. OpenURL() goes through Spawn(), so its true says
 * nothing about whether the link was opened.
 */
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/Device.h"
#include "platform/Log.h"

extern char** environ;

// The desktop's way out of the game: other programs (the browser, through xdg-open;
// the session's timers).
namespace tw {

namespace {
// A program the game waits for answers within this time, or is stopped.
constexpr auto kRunLimit = std::chrono::seconds(5);
constexpr auto kRunPoll = std::chrono::milliseconds(2);

// The pointers borrow the strings of `argv`, which must outlive the result and stay unchanged. The
// closing null marks the end of the list for the new program.
std::vector<char*> Arguments(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    return args;
}
}  // namespace

bool Device::Spawn(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args = Arguments(argv);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        Log::Warning("[Device] Spawn(): cannot start " + argv[0]);
        return false;
    }
    return true;
}

int Device::RunAndWait(const std::vector<std::string>& argv) {
    if (argv.empty()) return -1;
    std::vector<char*> args = Arguments(argv);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + kRunLimit;
    int status = 0;
    pid_t done = 0;
    // waitpid() with WNOHANG gives 0 while the program runs, its pid once it has ended and -1 on
    // an error, so only 0 keeps the loop going.
    while ((done = ::waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(kRunPoll);
    if (done == 0) {
        // SIGKILL cannot be caught or ignored, so the blocking wait after it ends and collects the
        // process, leaving no zombie.
        Log::Warning("[Device] RunAndWait(): " + argv[0] + " took too long and was stopped");
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return -1;
    }
    // An exit with 3 gives 3; a program ended by a signal has no exit status and gives -1.
    return done == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool Device::OpenURL(const std::string& url) {
    if (url.empty()) return false;
    return Spawn({"xdg-open", url});
}

}  // namespace tw
