#pragma once
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>

// One TCP connection to a loopback port from a chosen loopback address, for the tests that
// behave as hostile clients do: heads in pieces, bodies that never end, sockets left idle.
class RawHttpClient {
public:
    RawHttpClient(int port, const std::string& from = "127.0.0.1");
    ~RawHttpClient();
    RawHttpClient(const RawHttpClient&) = delete;
    RawHttpClient& operator=(const RawHttpClient&) = delete;

    bool Connected() const { return mSocket >= 0; }
    // Sends all of `bytes`; false once the server has closed or reset the connection.
    bool Send(const std::string& bytes);
    // What the server sent within `timeoutMs`, up to its closing the connection.
    std::string Read(int timeoutMs);
    // True when the server closed the connection within `timeoutMs`; what it sent is dropped.
    bool ClosedWithin(int timeoutMs);

    // The status of an answer ("HTTP/1.1 431 ..."), or 0 when it is none.
    static int Status(const std::string& answer);

private:
    // What arrives before `until` into `buffer`: its size, 0 once the server closed, -1 when nothing came.
    ssize_t ReceiveBefore(std::chrono::steady_clock::time_point until, char* buffer, std::size_t size);

    int mSocket = -1;
};
