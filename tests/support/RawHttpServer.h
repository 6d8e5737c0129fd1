#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A server on 127.0.0.1 that answers every connection with the same scripted bytes,
// piece by piece with pauses between them, then closes: how the tests make a server
// that misbehaves (cut-short bodies, trickles, odd statuses) on purpose.
class RawHttpServer {
public:
    struct Piece {
        std::string bytes;
        int pauseMsBefore = 0;
    };
    explicit RawHttpServer(std::vector<Piece> reply);
    ~RawHttpServer();
    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;

    int Port() const { return mPort; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(mPort); }
    // The request lines received so far ("GET /remote-config.json HTTP/1.1").
    std::vector<std::string> Requests();

    // A loopback port on which nothing listens.
    static int ClosedPort();
    // An HTTP/1.1 answer with the given status line, headers and body.
    static std::string Answer(const std::string& status, const std::string& body, const std::string& headers = "");

private:
    void Serve();
    void Handle(int connection);

    std::vector<Piece> mReply;
    int mListener = -1;
    int mPort = 0;
    std::atomic<bool> mStopping{false};
    std::mutex mMutex;
    std::vector<std::string> mRequests;
    std::vector<std::thread> mHandlers;
    std::thread mThread;
};
