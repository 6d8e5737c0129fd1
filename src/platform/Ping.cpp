/*
 * Finds out whether a numeric address answers, and in how many milliseconds, without blocking the
 * caller. The constructor parses the address and starts one attempt, an ICMP echo or a TCP
 * connect, on a non-blocking socket. After that the caller has to keep calling isDone, which looks
 * for the outcome and checks the deadline; the time therefore runs up to the call that notices the
 * answer. Finish ends each attempt, successful or not, and closes its socket.
 */
#include "platform/Ping.h"

#include <arpa/inet.h>
#include <netinet/icmp6.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace tw {

namespace {
constexpr std::uint16_t kSequence = 1;
constexpr char kPayload[] = "tumblewick";

struct Target {
    int family = 0;
    in_addr v4{};
    in6_addr v6{};
    std::optional<int> port;
};

std::optional<int> ParsePort(const std::string& text) {
    // Five digits at most keep the sum far from overflowing an int; 65536 passes here and is
    // turned away by the range check.
    if (text.empty() || text.size() > 5) return std::nullopt;
    int port = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        port = port * 10 + (c - '0');
    }
    if (port < 1 || port > 65535) return std::nullopt;
    return port;
}

bool ParseHost(const std::string& host, Target& target) {
    // inet_pton takes numeric addresses only, so a host name fails here and no name lookup can
    // stall the caller.
    if (inet_pton(AF_INET, host.c_str(), &target.v4) == 1) {
        target.family = AF_INET;
        return true;
    }
    if (inet_pton(AF_INET6, host.c_str(), &target.v6) == 1) {
        target.family = AF_INET6;
        return true;
    }
    return false;
}

// "a.b.c.d", "a.b.c.d:port", "v6" or "[v6]:port"; nothing for anything else.
std::optional<Target> ParseTarget(const std::string& address) {
    Target target;
    if (!address.empty() && address.front() == '[') {
        const std::size_t close = address.find(']');
        // In "[::1]:80" the bracket closes at index 4, so the port is read from index 6 and the
        // host is the 3 characters from index 1.
        if (close == std::string::npos || address.compare(close, 2, "]:") != 0) return std::nullopt;
        target.port = ParsePort(address.substr(close + 2));
        if (!target.port || !ParseHost(address.substr(1, close - 1), target) || target.family != AF_INET6)
            return std::nullopt;
        return target;
    }
    const std::size_t colon = address.find(':');
    // Exactly one colon means IPv4 with a port, since an IPv6 address has at least two and falls
    // through to the plain parse.
    if (colon != std::string::npos && address.find(':', colon + 1) == std::string::npos) {
        target.port = ParsePort(address.substr(colon + 1));
        if (!target.port || !ParseHost(address.substr(0, colon), target) || target.family != AF_INET)
            return std::nullopt;
        return target;
    }
    if (!ParseHost(address, target)) return std::nullopt;
    return target;
}

// The Internet checksum: 16-bit big-endian words are added, an odd last byte counts as a high
// byte, carries are folded back in, and the result is inverted. Bytes 08 00 00 01 sum to 0x0801
// and give 0xF7FE, returned in network order so that it can be copied straight into the packet.
std::uint16_t Checksum(const unsigned char* data, std::size_t size) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2) sum += static_cast<std::uint32_t>(data[i] << 8 | data[i + 1]);
    if (size % 2) sum += static_cast<std::uint32_t>(data[size - 1] << 8);
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return htons(static_cast<std::uint16_t>(~sum));
}

int OpenEchoSocket(int family) {
    const int protocol = family == AF_INET ? static_cast<int>(IPPROTO_ICMP) : static_cast<int>(IPPROTO_ICMPV6);
    // A datagram ICMP socket needs no raw-socket privilege, but the system may still refuse it,
    // which is why callers have to cope with a negative result.
    return ::socket(family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, protocol);
}

socklen_t FillAddress(int family, const void* address, int port, sockaddr_storage& out) {
    std::memset(&out, 0, sizeof out);
    if (family == AF_INET) {
        auto* in = reinterpret_cast<sockaddr_in*>(&out);
        in->sin_family = AF_INET;
        in->sin_port = htons(static_cast<std::uint16_t>(port));
        in->sin_addr = *static_cast<const in_addr*>(address);
        return sizeof(sockaddr_in);
    }
    auto* in6 = reinterpret_cast<sockaddr_in6*>(&out);
    in6->sin6_family = AF_INET6;
    in6->sin6_port = htons(static_cast<std::uint16_t>(port));
    in6->sin6_addr = *static_cast<const in6_addr*>(address);
    return sizeof(sockaddr_in6);
}
}  // namespace

bool Ping::EchoSocketsAllowed() {
    const int fd = OpenEchoSocket(AF_INET);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

Ping::Ping(const std::string& address, float timeoutSeconds) : mAddress(address), mStart(Clock::now()) {
    mDeadline = mStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(timeoutSeconds));
    StartRound();
}

Ping::~Ping() {
    if (mSocket >= 0) ::close(mSocket);
}

void Ping::StartRound() {
    const std::optional<Target> target = ParseTarget(mAddress);
    if (!target) {
        Finish(false);
        return;
    }
    mFamily = target->family;
    const void* host = target->family == AF_INET ? static_cast<const void*>(&target->v4) : &target->v6;
    // A given port goes straight to a connect. Without one, the connect is tried only when the
    // echo could not be sent; an echo that was sent but gets no answer is not retried and runs to
    // the deadline.
    const bool started = target->port
                             ? StartConnect(target->family, host, *target->port)
                             : StartEcho(target->family, host) || StartConnect(target->family, host, kFallbackPort);
    if (!started) Finish(false);
}

bool Ping::StartEcho(int family, const void* address) {
    const int fd = OpenEchoSocket(family);
    if (fd < 0) return false;
    unsigned char packet[8 + sizeof kPayload] = {};
    packet[0] = family == AF_INET ? ICMP_ECHO : ICMP6_ECHO_REQUEST;
    packet[6] = kSequence >> 8;
    packet[7] = kSequence & 0xFF;
    std::memcpy(packet + 8, kPayload, sizeof kPayload);
    // Summed while bytes 2 and 3, the checksum's own place, are still zero. The packet is 19 bytes
    // with the payload's terminating zero, so the odd-length case applies.
    const std::uint16_t sum = Checksum(packet, sizeof packet);
    std::memcpy(packet + 2, &sum, sizeof sum);
    sockaddr_storage to{};
    const socklen_t length = FillAddress(family, address, 0, to);
    if (::sendto(fd, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&to), length) < 0) {
        ::close(fd);
        return false;
    }
    // The member takes over the socket only on success; the failing paths close it themselves, so
    // a following StartConnect begins with nothing held.
    mSocket = fd;
    mMethod = Method::Echo;
    return true;
}

bool Ping::StartConnect(int family, const void* address, int port) {
    const int fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_storage to{};
    const socklen_t length = FillAddress(family, address, port, to);
    // A non-blocking connect normally reports EINPROGRESS, which means under way; isDone picks up
    // how it ended.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&to), length) != 0 && errno != EINPROGRESS) {
        ::close(fd);
        return false;
    }
    mSocket = fd;
    mMethod = Method::Connect;
    return true;
}

void Ping::Finish(bool answered) {
    mDone = true;
    // The time is set only for an answer; a failure leaves mTime as it was.
    if (answered)
        mTime = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - mStart).count());
    if (mSocket >= 0) ::close(mSocket);
    // Cleared so that the destructor does not close the same descriptor a second time.
    mSocket = -1;
}

bool Ping::EchoAnswered() {
    unsigned char reply[256];
    const ssize_t got = ::recv(mSocket, reply, sizeof reply, 0);
    // Covers a failed recv (-1) as well as a packet too short for the 8-byte ICMP header read
    // below.
    if (got < 8) return false;
    const unsigned char echoReply = mFamily == AF_INET ? ICMP_ECHOREPLY : ICMP6_ECHO_REPLY;
    return reply[0] == echoReply && (reply[6] << 8 | reply[7]) == kSequence;
}

bool Ping::isDone() {
    if (mDone) return true;
    pollfd watch{mSocket, static_cast<short>(mMethod == Method::Echo ? POLLIN : POLLOUT), 0};
    if (::poll(&watch, 1, 0) > 0) {
        if (mMethod == Method::Echo) {
            if (watch.revents & POLLIN) {
                // A packet that is not the awaited reply is used up and the ping goes on waiting.
                if (EchoAnswered()) Finish(true);
            } else {
                Finish(false);
            }
        } else {
            int error = 0;
            socklen_t size = sizeof error;
            // A refused connect also makes the socket writable, so SO_ERROR has to be read to tell
            // it from a successful one.
            const bool connected = ::getsockopt(mSocket, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0 &&
                                   (watch.revents & POLLOUT) && !(watch.revents & (POLLERR | POLLHUP));
            Finish(connected);
        }
    }
    // Checked after the socket, so an answer already waiting still counts when the caller polls
    // late.
    if (!mDone && Clock::now() >= mDeadline) Finish(false);
    return mDone;
}

}  // namespace tw
