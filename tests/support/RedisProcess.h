#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "RedisConnection.h"
#include "support/ChildProcess.h"

// redis-server started for one test on a free loopback port, keeping nothing on disk.
class RedisProcess {
public:
    static const std::filesystem::path kBinary;

    explicit RedisProcess(const std::filesystem::path& dir);
    ~RedisProcess();
    // A connection once it answers, else nothing.
    RedisConnection* Connection() const { return mConnection.get(); }
    // "127.0.0.1:port"
    const std::string& Address() const { return mAddress; }

private:
    std::string mAddress;
    std::unique_ptr<ChildProcess> mProcess;
    std::unique_ptr<RedisConnection> mConnection;
};
