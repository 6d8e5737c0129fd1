#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

// Reads the requests of one connection, each whole and within limits, before anything
// parses them: the head (request line and header lines) must end within headBytes and
// hold at most headerLines lines; the body may be at most bodyBytes, however it is framed
// (a chunked body is joined as it arrives and refused the moment it passes the cap, and
// handed on with a Content-Length); the whole request must arrive within requestTimeout
// of its first byte, and a connection that sends nothing for idleTimeout is closed.
class RequestReader {
public:
    struct Limits {
        std::size_t headBytes = 16u << 10;
        std::size_t headerLines = 64;
        std::size_t bodyBytes = 1u << 20;
        std::chrono::milliseconds requestTimeout{10000};
        std::chrono::milliseconds idleTimeout{5000};
    };
    enum class Outcome { Complete, Closed, Refused };
    struct Result {
        Outcome outcome = Outcome::Closed;
        int status = 0;       // for Refused: 400, 408, 413 or 431
        std::string request;  // for Complete: the head and a Content-Length body
    };

    // `stopping` is asked while waiting, so a server that stops is not held up by idle peers.
    RequestReader(int socket, Limits limits, std::function<bool()> stopping);
    // The next request; bytes that arrived past it are kept for the one after.
    Result Next();

private:
    enum class Fill { More, Closed, TimedOut };
    // Waits until more bytes arrive (at most until `deadline`) and appends them.
    Fill ReadMore(std::chrono::steady_clock::time_point deadline);
    // Ensures `count` bytes are pending; the refusal status when they are not, else 0.
    int WaitFor(std::size_t count, std::chrono::steady_clock::time_point deadline, bool& closed);
    Result Chunked(std::string head, std::size_t bodyStart, std::chrono::steady_clock::time_point deadline);

    int mSocket;
    Limits mLimits;
    std::function<bool()> mStopping;
    std::string mPending;
};
