/*
 * Runs Redis commands over one hiredis connection and copies each reply into a value the caller
 * owns, so hiredis memory stays in here. The constructor parses the address and connects at once;
 * from then on Command holds the mutex for a whole exchange, reconnecting when there is no
 * context. A null mContext means "not connected", and a failed connect or a failed exchange leaves
 * it null.
 */
#include "RedisConnection.h"

#include <hiredis/hiredis.h>

#include <charconv>
#include <stdexcept>

namespace {
// Copies arrays recursively; a nil reply, like a type not listed here, keeps the default
// Kind::Nil.
RedisConnection::Reply Converted(const redisReply& reply) {
    RedisConnection::Reply out;
    switch (reply.type) {
    case REDIS_REPLY_INTEGER:
        out.kind = RedisConnection::Reply::Kind::Integer;
        out.integer = reply.integer;
        break;
    case REDIS_REPLY_STRING:
    case REDIS_REPLY_STATUS:
        out.kind = RedisConnection::Reply::Kind::Text;
        out.text.assign(reply.str, reply.len);
        break;
    case REDIS_REPLY_ERROR:
        out.kind = RedisConnection::Reply::Kind::Error;
        out.text.assign(reply.str, reply.len);
        break;
    case REDIS_REPLY_ARRAY:
        out.kind = RedisConnection::Reply::Kind::List;
        for (std::size_t i = 0; i < reply.elements; ++i) out.items.push_back(Converted(*reply.element[i]));
        break;
    default: break;
    }
    return out;
}
}  // namespace

RedisConnection::RedisConnection(const std::string& address) {
    const std::size_t colon = address.rfind(':');
    const char* portText = address.data() + colon + 1;
    const char* end = address.data() + address.size();
    // An empty or overflowing port gets past the end-pointer test but leaves mPort at 0, which the
    // range test refuses.
    if (colon == std::string::npos || colon == 0 || std::from_chars(portText, end, mPort).ptr != end || mPort <= 0 ||
        mPort > 65535)
        throw std::runtime_error("--redis must be HOST:PORT, not \"" + address + "\"");
    mHost = address.substr(0, colon);
    Connect();
}

RedisConnection::~RedisConnection() {
    if (mContext) redisFree(mContext);
}

void RedisConnection::Connect() {
    if (mContext) redisFree(mContext);
    const timeval timeout{2, 0};
    mContext = redisConnectWithTimeout(mHost.c_str(), mPort, timeout);
    if (!mContext || mContext->err) {
        const std::string problem = mContext ? mContext->errstr : "out of memory";
        if (mContext) redisFree(mContext);
        mContext = nullptr;
        throw std::runtime_error("redis " + mHost + ":" + std::to_string(mPort) + ": " + problem);
    }
    redisSetTimeout(mContext, timeout);
}

RedisConnection::Reply RedisConnection::Command(const std::vector<std::string>& words) {
    std::vector<const char*> argv;
    std::vector<std::size_t> lengths;
    for (const std::string& word : words) {
        // Pointers into `words` go with explicit lengths, so spaces and zero bytes in a word
        // survive.
        argv.push_back(word.data());
        lengths.push_back(word.size());
    }
    std::lock_guard lock(mMutex);
    for (int attempt = 0;; ++attempt) {
        if (!mContext) Connect();
        void* raw = redisCommandArgv(mContext, static_cast<int>(argv.size()), argv.data(), lengths.data());
        if (raw) {
            const Reply reply = Converted(*static_cast<redisReply*>(raw));
            freeReplyObject(raw);
            // An error answer is not retried: the connection works, so it is kept.
            if (reply.kind == Reply::Kind::Error) throw std::runtime_error("redis: " + reply.text);
            return reply;
        }
        // The message lives in the context, so it is copied before the free.
        const std::string problem = mContext->errstr;
        redisFree(mContext);
        mContext = nullptr;
        if (attempt > 0) throw std::runtime_error("redis: " + problem);
    }
}
