/*
 * Puts limits around the library's HTTP server: connections per address, request size and time,
 * and the wait for each write. A worker takes an accepted socket through process_and_close_socket
 * to Serve, which claims a slot for the peer's address, has RequestReader read each request whole,
 * and replays it to the library through ReplayStream. What is turned away gets a bare answer from
 * Refuse and never reaches the routes. The slot counts are shared by the workers under
 * mSlotsMutex.
 */
#include "GuardedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace {
// Gives an empty string for a family other than IPv4 and IPv6, so such peers would share one slot
// count.
std::string Address(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
    else if (address.ss_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text, sizeof text);
    return text;
}

int Port(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return 0;
}

// One request, already read whole, handed to the library as its stream; the answer goes
// straight to the socket, each write within the write time-out.
class ReplayStream : public httplib::Stream {
public:
    ReplayStream(int socket, std::string request, int writeTimeoutMs)
        : mSocket(socket), mRequest(std::move(request)), mWriteTimeoutMs(writeTimeoutMs) {}

    bool is_readable() const override { return mRead < mRequest.size(); }
    bool is_writable() const override {
        // Waits up to the time-out for room in the socket's send buffer, so a peer that stops
        // reading cannot hold a worker in send without end.
        pollfd wanted{mSocket, POLLOUT, 0};
        return poll(&wanted, 1, mWriteTimeoutMs) == 1 && (wanted.revents & POLLOUT);
    }
    ssize_t read(char* ptr, size_t size) override {
        // Never passes the end of the request: 10 bytes read 4 at a time give 4, 4, 2 and then 0,
        // the end of the stream.
        const std::size_t count = std::min(size, mRequest.size() - mRead);
        std::memcpy(ptr, mRequest.data() + mRead, count);
        mRead += count;
        return static_cast<ssize_t>(count);
    }
    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        ssize_t sent;
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE could end the process. The count returned can be less than size.
        do sent = send(mSocket, ptr, size, MSG_NOSIGNAL);
        while (sent < 0 && errno == EINTR);
        return sent;
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { Describe(getpeername, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Describe(getsockname, ip, port); }
    socket_t socket() const override { return mSocket; }

private:
    // getpeername and getsockname share a signature, so one body serves both; on failure ip and
    // port keep what the caller put there.
    void Describe(int (*name)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (name(mSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
        ip = Address(address);
        port = Port(address);
    }

    // Borrowed: process_and_close_socket closes it, not this stream.
    int mSocket;
    std::string mRequest;
    // Bytes already handed out, at most mRequest.size().
    std::size_t mRead = 0;
    int mWriteTimeoutMs;
};

const char* Reason(int status) {
    switch (status) {
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 431: return "Request Header Fields Too Large";
    case 503: return "Service Unavailable";
    default: return "Bad Request";
    }
}
}  // namespace

GuardedServer::GuardedServer(Limits limits, std::function<void(const std::string&, int)> onRefused)
    : mLimits(limits), mOnRefused(std::move(onRefused)) {
    const std::size_t workers = static_cast<std::size_t>(mLimits.workers);
    // The count is captured by value, and the library owns the pool it gets. Serve keeps its
    // worker until the connection ends, so this is also how many connections are served at once.
    new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    set_payload_max_length(mLimits.request.bodyBytes);
}

int GuardedServer::Bind(const std::string& host, int port) {
    // bind_to_any_port returns the port it chose, while bind_to_port only says whether it worked,
    // so the result is turned into a port or -1.
    const int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
    // The library listens with a queue of five; listening again widens it.
    if (bound >= 0 && ::listen(svr_sock_, mLimits.backlog) != 0) return -1;
    return bound;
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
    // Serve leaves the socket open on each of its paths, so it is closed here, once.
    Serve(sock);
    shutdown(sock, SHUT_RDWR);
    close(sock);
    return true;
}

void GuardedServer::Serve(socket_t sock) {
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    if (getpeername(sock, reinterpret_cast<sockaddr*>(&peer), &length) != 0) return;
    const std::string address = Address(peer);
    // A connection refused here holds no slot, so it must return without reaching ReleaseSlot.
    if (!TakeSlot(address)) {
        Refuse(sock, address, 503);
        return;
    }
    RequestReader reader(sock, mLimits.request, [this] { return !is_running(); });
    // Past this point the loop is left by break, so that the slot is given back below.
    for (std::size_t served = 0; served < keep_alive_max_count_; ++served) {
        RequestReader::Result next = reader.Next();
        if (next.outcome == RequestReader::Outcome::Closed) break;
        if (next.outcome == RequestReader::Outcome::Refused) {
            Refuse(sock, address, next.status);
            break;
        }
        ReplayStream stream(sock, std::move(next.request), WriteTimeoutMs());
        bool closed = false;
        // The second argument tells the library to close after this answer; with a maximum of 5 it
        // is true for the fifth request, when served is 4.
        if (!process_request(stream, served + 1 == keep_alive_max_count_, closed, nullptr) || closed) break;
    }
    ReleaseSlot(address);
}

int GuardedServer::WriteTimeoutMs() const {
    // Seconds and microseconds combined for poll: 5 s and 500000 us give 5500.
    return static_cast<int>(write_timeout_sec_ * 1000 + write_timeout_usec_ / 1000);
}

void GuardedServer::Refuse(socket_t sock, const std::string& address, int status) {
    const std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) +
                               "\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
    // The empty request is never read; the stream is used for its timed write.
    ReplayStream(sock, {}, WriteTimeoutMs()).write(answer.data(), answer.size());
    mOnRefused(address, status);
    if (status == 503 || status == 408) return;
    // A request refused on its way in: what the peer is still sending is read and dropped for
    // a moment, so that closing does not reset the connection before the peer reads the answer.
    shutdown(sock, SHUT_WR);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    char buffer[16384];
    // Ends after 4 MiB or one second, whichever comes first, so a peer that keeps sending cannot
    // hold the worker for long.
    for (std::size_t dropped = 0; dropped < (4u << 20) && std::chrono::steady_clock::now() < until;) {
        pollfd wanted{sock, POLLIN, 0};
        // The short wait lets the loop look at the deadline again when nothing arrives; recv then
        // reports EAGAIN and the loop goes on.
        if (poll(&wanted, 1, 100) < 0 && errno != EINTR) return;
        const ssize_t got = recv(sock, buffer, sizeof buffer, MSG_DONTWAIT);
        // Zero means the peer has finished sending.
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) return;
        if (got > 0) dropped += static_cast<std::size_t>(got);
    }
}

bool GuardedServer::TakeSlot(const std::string& address) {
    std::lock_guard lock(mSlotsMutex);
    // An address not seen before starts at 0. With a limit of 8, the ninth connection open at once
    // is refused.
    int& open = mConnections[address];
    if (open >= mLimits.connectionsPerAddress) return false;
    ++open;
    return true;
}

void GuardedServer::ReleaseSlot(const std::string& address) {
    std::lock_guard lock(mSlotsMutex);
    // Call once for each successful TakeSlot. Erasing at zero keeps the map from growing with
    // addresses that have gone.
    if (--mConnections[address] == 0) mConnections.erase(address);
}
