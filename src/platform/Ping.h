#pragma once
#include <chrono>
#include <string>

namespace tw {

// One echo request to a numeric address, answered on a later poll. A bare address
// ("203.0.113.9", "::1") is sent an ICMP echo over an unprivileged datagram socket
// where the system allows that, else it is tried with a TCP connect to port 53; an
// address with a port ("127.0.0.1:8080", "[::1]:8080") is always tried with a TCP
// connect to that port. Host names are not looked up. The request gives up after
// its timeout. Nothing is sent once the request is destroyed.
class Ping {
public:
    static constexpr int kFallbackPort = 53;
    static constexpr float kDefaultTimeoutSeconds = 3.0f;

    explicit Ping(const std::string& address, float timeoutSeconds = kDefaultTimeoutSeconds);
    ~Ping();
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;

    // Polls without waiting; true once answered, refused, failed or timed out.
    bool isDone();
    // Milliseconds to the answer; -1 while pending and when there was none.
    int time() const { return mTime; }
    const std::string& ip() const { return mAddress; }

    // True when this system lets an unprivileged program send ICMP echoes.
    static bool EchoSocketsAllowed();

private:
    enum class Method { None, Echo, Connect };
    void StartRound();
    bool StartEcho(int family, const void* address);
    bool StartConnect(int family, const void* address, int port);
    void Finish(bool answered);
    bool EchoAnswered();

    using Clock = std::chrono::steady_clock;
    std::string mAddress;
    Clock::time_point mStart;
    Clock::time_point mDeadline;
    Method mMethod = Method::None;
    int mFamily = 0;
    int mSocket = -1;
    bool mDone = false;
    int mTime = -1;
};

}  // namespace tw
