/*
 * Turns levels into short tokens, deals them out to worker processes and gathers what each
 * reports. Run starts every worker with its tokens and its output going to a file, waits for each
 * in turn, then matches the lines in the file against the tokens it handed out. Work is the other
 * end of that exchange: it parses the tokens, plays the levels one after another and prints a line
 * for each. The two sides share nothing but the token spelling and the line format, so a change to
 * either has to be made on both sides.
 */
#include "LevelSimulation.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <ostream>

#include "ContentPublisher.h"
#include "app/LevelTrial.h"

namespace fs = std::filesystem;

extern char** environ;

namespace {
// One worker process and the levels it was given.
struct Worker {
    // Stays -1 when the process could not start; Run then skips the wait and Ending reports it.
    pid_t pid = -1;
    fs::path output;
    std::vector<std::string> tokens;
};

// Starts argv[0] with its standard output written to `output`, and returns its pid or -1. Standard
// error is not redirected, so a worker's messages appear with the parent's.
pid_t Spawn(const std::vector<std::string>& argv, const fs::path& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> args;
    // The pointers borrow the strings of argv, which must outlive the call; posix_spawn wants
    // char* but does not write through them.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn returns an error number, not -1, and leaves the pid unspecified on failure,
    // hence the reset.
    if (posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

std::string Ending(pid_t pid, int status) {
    if (pid <= 0) return "the simulation could not start";
    if (WIFSIGNALED(status)) return "the simulation was stopped by signal " + std::to_string(WTERMSIG(status));
    return "the simulation ended with status " + std::to_string(WEXITSTATUS(status)) + " before it";
}

std::string Joined(const std::vector<std::string>& tokens) {
    std::string out;
    for (const std::string& token : tokens) out += (out.empty() ? "" : ",") + token;
    return out;
}
}  // namespace

std::string LevelSimulation::Name(const Level& level) {
    return (level.mode == EGameMode::Music ? "song level " : "arcade level ") + std::to_string(level.number);
}

std::string LevelSimulation::Token(const Level& level) {
    return (level.mode == EGameMode::Music ? "m" : "a") + std::to_string(level.number);
}

std::optional<LevelSimulation::Level> LevelSimulation::FromToken(const std::string& token) {
    if (token.size() < 2 || (token[0] != 'a' && token[0] != 'm')) return std::nullopt;
    Level level{token[0] == 'm' ? EGameMode::Music : EGameMode::Arcade, 0};
    const char* end = token.data() + token.size();
    const auto [stop, error] = std::from_chars(token.data() + 1, end, level.number);
    // from_chars stops at the first character that is no digit, so "a12x" fails on `stop`; it
    // accepts a minus sign, so "a-3" is caught by the range test.
    if (error != std::errc() || stop != end || level.number < 1) return std::nullopt;
    return level;
}

std::vector<std::string> LevelSimulation::Run(const fs::path& program, const fs::path& root,
                                              const std::vector<Level>& levels, int jobs) {
    std::vector<std::string> lost;
    // Also keeps the clamp below valid, whose upper bound would otherwise be 0, under its lower
    // bound of 1.
    if (levels.empty()) return lost;
    // Longer levels come later in each table, so dealing them out in turn evens the work.
    std::vector<Worker> workers(static_cast<std::size_t>(std::clamp(jobs, 1, static_cast<int>(levels.size()))));
    for (std::size_t i = 0; i < levels.size(); ++i) workers[i % workers.size()].tokens.push_back(Token(levels[i]));
    const fs::path scratch = fs::temp_directory_path() / ("tumblewick-levels-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    // All workers are started before the first wait, so they run side by side.
    for (std::size_t i = 0; i < workers.size(); ++i) {
        workers[i].output = scratch / ("worker-" + std::to_string(i) + ".txt");
        workers[i].pid = Spawn({program.string(), "--root", root.string(), "--play-levels", Joined(workers[i].tokens)},
                               workers[i].output);
    }
    std::map<std::string, std::string> names;
    for (const Level& level : levels) names[Token(level)] = Name(level);
    for (Worker& worker : workers) {
        int status = -1;
        if (worker.pid > 0) ::waitpid(worker.pid, &status, 0);
        std::map<std::string, std::string> results;
        std::ifstream in(worker.output);
        for (std::string line; std::getline(in, line);) {
            // Splits at the first space only: "a12 lost some reason" gives the key "a12" and the
            // value "lost some reason".
            const std::size_t space = line.find(' ');
            if (space != std::string::npos) results[line.substr(0, space)] = line.substr(space + 1);
        }
        for (const std::string& token : worker.tokens) {
            const auto found = results.find(token);
            // A token without a line means the worker ended before finishing that level; levels it
            // had finished still count.
            if (found == results.end())
                lost.push_back(names[token] + ": not played (" + Ending(worker.pid, status) + ")");
            else if (found->second != "won")
                lost.push_back(names[token] +
                               ": not won by the bot: " + found->second.substr(found->second.find(' ') + 1));
        }
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);
    return lost;
}

// All tokens are parsed before anything is played, so one bad token returns 2 with no output.
int LevelSimulation::Work(const fs::path& root, const std::vector<std::string>& tokens, std::ostream& out) {
    std::vector<Level> levels;
    for (const std::string& token : tokens) {
        const std::optional<Level> level = FromToken(token);
        if (!level) return 2;
        levels.push_back(*level);
    }
    const fs::path scratch = fs::temp_directory_path() / ("tumblewick-level-trial-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    {
        // The inner scope destroys the trial first, then the tables it reads, and both before the
        // scratch folder is removed.
        std::list<TableSource::Trial> tables;  // the folder's tables, for every level
        ContentPublisher::UseTables(root, tables);
        LevelTrial trial(scratch);
        for (const Level& level : levels) {
            const LevelTrial::Outcome outcome = trial.Play(level.mode, level.number);
            // std::endl flushes each result, so lines already written survive if a later level
            // brings the process down.
            out << Token(level) << (outcome.won ? " won" : " lost " + outcome.what) << std::endl;
        }
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);
    return 0;
}
