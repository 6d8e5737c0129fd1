#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

// tumblewick-content-server started on a free loopback port for one test.
class ContentServerProcess {
public:
    // `extra` flags follow --root, --port 0 and --store (a file in `workDir`).
    ContentServerProcess(const std::filesystem::path& root, const std::filesystem::path& workDir,
                         std::vector<std::string> extra = {});
    bool Running() const { return mPort > 0; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(mPort); }
    int Port() const { return mPort; }
    // SIGTERM, then the exit status.
    int Stop();
    // What it wrote on standard error (the request log).
    std::string Log() const;

    // The shipped content folder.
    static std::filesystem::path ShippedFolder();

private:
    std::filesystem::path mStderr;
    std::unique_ptr<ChildProcess> mProcess;
    int mPort = 0;
};
