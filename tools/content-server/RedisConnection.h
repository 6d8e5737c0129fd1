#pragma once
#include <mutex>
#include <string>
#include <vector>

struct redisContext;

// One connection to a Redis server (hiredis), shared by the service's threads one command
// at a time; a connection that was lost is made again once before a command fails.
class RedisConnection {
public:
    struct Reply {
        enum class Kind { Nil, Integer, Text, List, Error };
        Kind kind = Kind::Nil;
        long long integer = 0;
        std::string text;  // a string, a status or an error
        std::vector<Reply> items;
    };

    // "host:port"; throws std::runtime_error when it cannot connect.
    explicit RedisConnection(const std::string& address);
    ~RedisConnection();
    RedisConnection(const RedisConnection&) = delete;
    RedisConnection& operator=(const RedisConnection&) = delete;

    // Runs one command given word by word (no quoting: each word is sent as it is); throws
    // std::runtime_error when Redis cannot be reached or answers an error.
    Reply Command(const std::vector<std::string>& words);

private:
    void Connect();

    std::string mHost;
    int mPort = 0;
    redisContext* mContext = nullptr;
    std::mutex mMutex;
};
