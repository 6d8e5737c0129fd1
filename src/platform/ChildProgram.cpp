/*
 * Starts another program with posix_spawn and follows it by its process id. A positive mPid stands
 * for a child not yet collected: Start sets it, and Poll or Stop clears it after waitpid, so a
 * later call does not signal or wait for an old id. Start first stops the child it had, so one
 * object follows one child at a time.
 */
#include "platform/ChildProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace tw {

ChildProgram::~ChildProgram() { Stop(); }

#ifdef __EMSCRIPTEN__
bool ChildProgram::Start(const std::vector<std::string>&, const std::filesystem::path&, std::string& problem) {
    problem = "the page starts no program";
    return false;
}
#else
bool ChildProgram::Start(const std::vector<std::string>& argv, const std::filesystem::path& output,
                         std::string& problem) {
    Stop();
    if (argv.empty()) {
        problem = "no program named";
        return false;
    }
    // The pointers borrow argv's strings, which must outlive the spawn call; the null marks the
    // end of the list.
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawn returns the error number instead of setting errno, and does not search PATH for
    // args[0].
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        problem = argv[0] + ": " + std::strerror(spawned);
        return false;
    }
    mPid = pid;
    mStatus = -1;
    return true;
}
#endif

bool ChildProgram::Poll() {
    if (mPid <= 0) return true;
    int status = 0;
    const pid_t done = ::waitpid(mPid, &status, WNOHANG);
    if (done == 0) return false;
    // An exit with code 3 gives 3; death by a signal or a failed wait gives -1.
    mStatus = done == mPid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    mPid = -1;
    return true;
}

void ChildProgram::Stop() {
    if (mPid <= 0) return;
    ::kill(mPid, SIGKILL);
    int status = 0;
    ::waitpid(mPid, &status, 0);
    mPid = -1;
    mStatus = -1;
}

}  // namespace tw
