/*
 * Speaks TCP through plain sockets, so a test decides exactly which bytes go out and when. Read
 * and ClosedWithin both loop over ReceiveBefore with one fixed deadline, and its three outcomes
 * (data, closed, nothing in time) tell them when to stop. Both consume what arrives, so bytes
 * taken by one are gone for the other.
 */
#include "support/RawHttpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace {
sockaddr_in Loopback(const std::string& address, int port) {
    sockaddr_in out{};
    out.sin_family = AF_INET;
    out.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, address.c_str(), &out.sin_addr);
    return out;
}
}  // namespace

RawHttpClient::RawHttpClient(int port, const std::string& from) {
    mSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in source = Loopback(from, 0);
    const sockaddr_in target = Loopback("127.0.0.1", port);
    // Binding before connecting sets the address the server sees as the client's, with source port
    // 0 leaving the port to the system. A failure of either call leaves mSocket at -1, which
    // Connected() reports.
    if (::bind(mSocket, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0 ||
        ::connect(mSocket, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
        ::close(mSocket);
        mSocket = -1;
    }
}

RawHttpClient::~RawHttpClient() {
    if (mSocket >= 0) ::close(mSocket);
}

bool RawHttpClient::Send(const std::string& bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
        pollfd wanted{mSocket, POLLOUT, 0};
        if (::poll(&wanted, 1, 5000) != 1 || (wanted.revents & (POLLERR | POLLHUP))) return false;
        // MSG_NOSIGNAL makes a write to a closed connection return an error; the default SIGPIPE
        // would end the whole test process. The call may take only part of the bytes, hence the
        // loop.
        const ssize_t count = ::send(mSocket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) return false;
        sent += static_cast<std::size_t>(count);
    }
    return true;
}

ssize_t RawHttpClient::ReceiveBefore(std::chrono::steady_clock::time_point until, char* buffer, std::size_t size) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
    pollfd wanted{mSocket, POLLIN, 0};
    // The time left is worked out anew on each call, so a server that trickles bytes can't stretch
    // the deadline. A negative value must not reach poll, which would wait without limit.
    if (left <= 0 || ::poll(&wanted, 1, static_cast<int>(left)) != 1) return -1;
    // A reset makes recv return -1; raising it to 0 counts it as a close and keeps -1 for a
    // timeout.
    return std::max<ssize_t>(::recv(mSocket, buffer, size, 0), 0);
}

std::string RawHttpClient::Read(int timeoutMs) {
    std::string answer;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    char buffer[16384];
    for (ssize_t count; (count = ReceiveBefore(until, buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<std::size_t>(count));
    return answer;
}

bool RawHttpClient::ClosedWithin(int timeoutMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    char buffer[4096];
    ssize_t count;
    while ((count = ReceiveBefore(until, buffer, sizeof buffer)) > 0) {}
    // The loop ends with 0 on a close and -1 when time ran out.
    return count == 0;
}

int RawHttpClient::Status(const std::string& answer) {
    // In "HTTP/1.1 431" the code starts at index 9 and ends at length 12, the shortest answer
    // accepted.
    if (!answer.starts_with("HTTP/1.") || answer.size() < 12) return 0;
    return std::atoi(answer.substr(9, 3).c_str());
}
