/*
 * Listens on a loopback port and plays a scripted reply to each connection. One thread accepts and
 * starts a handler thread per connection; the handler reads the request headers, records the first
 * line and sends the pieces. Waits are cut into short slices so that the threads notice the
 * stopping flag soon, and the recorded requests are shared under the mutex.
 */
#include "support/RawHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace {
int ListenOnLoopback(int& port) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return listener;
}
}  // namespace

RawHttpServer::RawHttpServer(std::vector<Piece> reply) : mReply(std::move(reply)) {
    mListener = ListenOnLoopback(mPort);
    listen(mListener, 16);
    // Started last, since Serve needs the listener to be listening already.
    mThread = std::thread([this] { Serve(); });
}

// The accepting thread is joined first because it alone adds to mHandlers; after that the list can
// be walked without a lock. The listener is closed once nothing polls it.
RawHttpServer::~RawHttpServer() {
    mStopping = true;
    mThread.join();
    for (std::thread& handler : mHandlers) handler.join();
    close(mListener);
}

int RawHttpServer::ClosedPort() {
    int port = 0;
    close(ListenOnLoopback(port));
    return port;
}

std::string RawHttpServer::Answer(const std::string& status, const std::string& body, const std::string& headers) {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" +
           headers + "\r\n" + body;
}

std::vector<std::string> RawHttpServer::Requests() {
    std::lock_guard lock(mMutex);
    return mRequests;
}

void RawHttpServer::Serve() {
    while (!mStopping) {
        pollfd waiting{mListener, POLLIN, 0};
        if (poll(&waiting, 1, 20) <= 0) continue;
        const int connection = accept(mListener, nullptr, nullptr);
        if (connection < 0) continue;
        mHandlers.emplace_back([this, connection] { Handle(connection); });
    }
}

void RawHttpServer::Handle(int connection) {
    std::string request;
    char buffer[4096];
    // Headers may arrive in several reads, so the search covers the text gathered so far. Reading
    // stops at the blank line without waiting for a body.
    while (request.find("\r\n\r\n") == std::string::npos && !mStopping) {
        pollfd waiting{connection, POLLIN, 0};
        if (poll(&waiting, 1, 20) <= 0) continue;
        const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        request.append(buffer, static_cast<std::size_t>(got));
    }
    {
        std::lock_guard lock(mMutex);
        // Without a line break, find gives npos and the text is kept whole; a client that closes
        // at once leaves an empty entry.
        mRequests.push_back(request.substr(0, request.find("\r\n")));
    }
    for (const Piece& piece : mReply) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(piece.pauseMsBefore);
        while (std::chrono::steady_clock::now() < until && !mStopping)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // MSG_NOSIGNAL turns a client that hung up into a failed send instead of a SIGPIPE that
        // would end the test process.
        if (mStopping || send(connection, piece.bytes.data(), piece.bytes.size(), MSG_NOSIGNAL) < 0) break;
    }
    close(connection);
}
