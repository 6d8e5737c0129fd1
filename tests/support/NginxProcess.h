#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "support/ChildProcess.h"

// nginx run for one test from one of the repository's configurations, on a free loopback
// port: the configuration's @RUN@ (a scratch folder) and @PORT@ are filled in, and so are
// the other @NAME@s given.
class NginxProcess {
public:
    NginxProcess(const std::filesystem::path& configTemplate, const std::filesystem::path& runDir,
                 const std::map<std::string, std::string>& fill);
    ~NginxProcess();
    // True once it answers on its port.
    bool Running() const { return mRunning; }
    int Port() const { return mPort; }
    // Its error log and standard error, to show when it does not start.
    std::string Errors() const;
    std::string AccessLog() const;

    static const std::filesystem::path kBinary;

private:
    std::filesystem::path mRunDir;
    std::unique_ptr<ChildProcess> mProcess;
    int mPort = 0;
    bool mRunning = false;
};
