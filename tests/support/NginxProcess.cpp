/*
 * Fills in a configuration template, writes it to the run folder, starts nginx on it and polls
 * until it answers. Running() stays false if it never does, and Errors() then holds the reason
 * nginx gave. The destructor asks for a stop and waits for it.
 */
#include "support/NginxProcess.h"

#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "support/OggFiles.h"
#include "support/RawHttpServer.h"

const std::filesystem::path NginxProcess::kBinary = "/usr/sbin/nginx";

namespace {
std::string Filled(std::string text, const std::string& name, const std::string& value) {
    // The search restarts from the beginning after each replacement, so `value` must not contain
    // `name`, or the loop would never end.
    for (std::size_t at; (at = text.find(name)) != std::string::npos;) text.replace(at, name.size(), value);
    return text;
}
}  // namespace

NginxProcess::NginxProcess(const std::filesystem::path& configTemplate, const std::filesystem::path& runDir,
                           const std::map<std::string, std::string>& fill)
    : mRunDir(runDir), mPort(RawHttpServer::ClosedPort()) {
    std::filesystem::create_directories(runDir);
    std::string config =
        Filled(Filled(OggFiles::ReadBytes(configTemplate), "@RUN@", runDir.string()), "@PORT@", std::to_string(mPort));
    for (const auto& [name, value] : fill) config = Filled(config, "@" + name + "@", value);
    OggFiles::WriteBytes(runDir / "nginx.conf", config);
    mProcess = std::make_unique<ChildProcess>(
        std::vector<std::string>{kBinary.string(), "-p", runDir.string(), "-c", (runDir / "nginx.conf").string()},
        runDir / "stderr.log");
    httplib::Client probe("127.0.0.1", mPort);
    probe.set_connection_timeout(0, 200000);
    // A hundred tries with 50 ms pauses give nginx about five seconds when connections are refused
    // at once.
    for (int i = 0; i < 100 && !mRunning; ++i) {
        // Whatever HTTP answer comes back counts, a 404 included, since the result is false only
        // when the request itself failed.
        mRunning = static_cast<bool>(probe.Get("/remote-config.json"));
        if (!mRunning) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

NginxProcess::~NginxProcess() {
    mProcess->Signal(SIGTERM);
    // Gives nginx time to end by itself before ChildProcess's destructor kills it.
    mProcess->Wait(5000);
}

std::string NginxProcess::Errors() const {
    return OggFiles::ReadBytes(mRunDir / "error.log") + OggFiles::ReadBytes(mRunDir / "stderr.log");
}

std::string NginxProcess::AccessLog() const { return OggFiles::ReadBytes(mRunDir / "access.log"); }
