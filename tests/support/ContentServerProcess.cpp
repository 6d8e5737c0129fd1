/*
 * Runs the content server as a child process on a port the system picks, learns that port from the
 * first line printed, and leaves mPort at 0 if no such line comes, so Running() must be checked
 * before Port() or Url() is used.
 */
#include "support/ContentServerProcess.h"

#include <signal.h>

#include <fstream>
#include <sstream>

ContentServerProcess::ContentServerProcess(const std::filesystem::path& root, const std::filesystem::path& workDir,
                                           std::vector<std::string> extra)
    : mStderr(workDir / "content-server.log") {
    std::vector<std::string> argv = {TW_CONTENT_SERVER_BINARY,
                                     "--root",
                                     root.string(),
                                     "--port",
                                     "0",
                                     "--store",
                                     (workDir / "service.sqlite").string()};
    argv.insert(argv.end(), extra.begin(), extra.end());
    mProcess = std::make_unique<ChildProcess>(argv, mStderr);
    const std::string prefix = "listening on http://127.0.0.1:";
    if (const auto line = mProcess->ReadLine(10000); line && line->starts_with(prefix))
        mPort = std::stoi(line->substr(prefix.size()));
}

int ContentServerProcess::Stop() {
    mProcess->Signal(SIGTERM);
    // -1 means that it had not ended ten seconds after the signal.
    return mProcess->Wait(10000).value_or(-1);
}

std::string ContentServerProcess::Log() const {
    std::ifstream in(mStderr);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path ContentServerProcess::ShippedFolder() {
    return std::filesystem::path(TW_SOURCE_DIR) / "tools" / "content";
}
