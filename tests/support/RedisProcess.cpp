/*
 * Starts redis-server on a port chosen beforehand and retries until a connection succeeds, leaving
 * Connection() null if none does.
 */
#include "support/RedisProcess.h"

#include <signal.h>

#include <chrono>
#include <thread>
#include <vector>

#include "support/RawHttpServer.h"

const std::filesystem::path RedisProcess::kBinary = "/usr/bin/redis-server";

RedisProcess::RedisProcess(const std::filesystem::path& dir) {
    const std::string port = std::to_string(RawHttpServer::ClosedPort());
    mAddress = "127.0.0.1:" + port;
    mProcess = std::make_unique<ChildProcess>(
        std::vector<std::string>{kBinary.string(), "--port", port, "--bind", "127.0.0.1", "--save", "", "--appendonly",
                                 "no", "--dir", dir.string()},
        dir / "redis.log");
    for (int i = 0; i < 100 && !mConnection; ++i) {
        try {
            // A throw here leaves mConnection empty, so the loop tries again after 50 ms, a
            // hundred times at most.
            mConnection = std::make_unique<RedisConnection>(mAddress);
        } catch (const std::exception&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
}

RedisProcess::~RedisProcess() {
    // The connection is closed first, while the server still runs; the wait then lets it end
    // before ChildProcess would kill it.
    mConnection.reset();
    mProcess->Signal(SIGTERM);
    mProcess->Wait(5000);
}
