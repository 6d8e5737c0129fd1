/*
 * Cuts a connection's byte stream into whole requests. Next waits for the head, checks its size,
 * line count and framing, then either takes a body of known length or lets Chunked join one. All
 * the waiting goes through ReadMore, which appends to mPending, and one deadline covers head and
 * body. A request's bytes leave mPending only when it is complete, so after a refusal they are
 * still there and the connection cannot go on to another request.
 */
#include "RequestReader.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <charconv>

namespace {
using Clock = std::chrono::steady_clock;
// Limits how much may pile up without a line end where a chunk size is expected. The size takes at
// most 8 digits; the rest leaves room for an extension after ';'.
constexpr std::size_t kMaxChunkSizeLine = 64;

struct Framing {
    bool malformed = false;
    bool chunked = false;
    bool hasLength = false;
    std::size_t length = 0;
};

// Changes only ASCII letters, so the result does not depend on the locale.
std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Eighteen digits fit in 64 bits, and the whole text has to be digits: "+5" and "5, 5" both fail.
bool ParseDecimal(const std::string& text, std::size_t& value) {
    if (text.empty() || text.size() > 18) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// The header's name when `line` is a header line ("name: value"), else empty.
std::string HeaderName(const std::string& line, std::string& value) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) return {};
    value = Trimmed(line.substr(colon + 1));
    return Lowered(line.substr(0, colon));
}

// How the body of the request whose head is `head` (ending in the blank line) is framed.
// Both framings at once, two lengths, or any coding but chunked are refused: peers
// reading the same bytes differently is how requests are smuggled past a proxy.
Framing ReadFraming(const std::string& head) {
    Framing framing;
    std::size_t start = head.find("\r\n") + 2;
    // Starts after the request line and stops at the blank line, where `end` equals `start`.
    for (std::size_t end; (end = head.find("\r\n", start)) != std::string::npos && end > start; start = end + 2) {
        std::string value;
        const std::string name = HeaderName(head.substr(start, end - start), value);
        if (name == "content-length") {
            std::size_t length = 0;
            // A second Content-Length is malformed even when it repeats the same number.
            if (framing.hasLength || !ParseDecimal(value, length)) framing.malformed = true;
            framing.hasLength = true;
            framing.length = length;
        } else if (name == "transfer-encoding") {
            if (framing.chunked || Lowered(value) != "chunked") framing.malformed = true;
            framing.chunked = true;
        }
    }
    if (framing.chunked && framing.hasLength) framing.malformed = true;
    return framing;
}

// `head` with its Transfer-Encoding line replaced by the joined body's length.
std::string WithLength(const std::string& head, std::size_t length) {
    // A joined body of 5 bytes gets "Content-Length: 5". ReadFraming has already refused heads
    // that carry both headers, so this is the only length in the result.
    std::string out;
    std::size_t start = 0;
    for (std::size_t end; (end = head.find("\r\n", start)) != std::string::npos && end > start; start = end + 2) {
        const std::string line = head.substr(start, end - start);
        std::string value;
        if (HeaderName(line, value) != "transfer-encoding") out += line + "\r\n";
    }
    return out + "Content-Length: " + std::to_string(length) + "\r\n\r\n";
}

RequestReader::Result Refused(int status) { return {RequestReader::Outcome::Refused, status, {}}; }
}  // namespace

RequestReader::RequestReader(int socket, Limits limits, std::function<bool()> stopping)
    : mSocket(socket), mLimits(limits), mStopping(std::move(stopping)) {}

// Waits in slices of at most 200 ms so that mStopping is asked between them; a stop is reported as
// Closed.
RequestReader::Fill RequestReader::ReadMore(Clock::time_point deadline) {
    constexpr auto kSlice = std::chrono::milliseconds(200);
    while (!mStopping()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return Fill::TimedOut;
        pollfd wanted{mSocket, POLLIN, 0};
        const int ready = poll(&wanted, 1, static_cast<int>(std::min(left, kSlice).count()));
        if (ready < 0 && errno != EINTR) return Fill::Closed;
        // Either the slice ran out or a signal interrupted it; the loop works out the time left
        // afresh, so the deadline holds.
        if (ready <= 0) continue;
        char buffer[16384];
        const ssize_t got = recv(mSocket, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR) continue;
        // Zero bytes means the peer has finished sending.
        if (got <= 0) return Fill::Closed;
        mPending.append(buffer, static_cast<std::size_t>(got));
        return Fill::More;
    }
    return Fill::Closed;
}

// `count` is the total wanted in mPending from its start, not the number of further bytes. When
// the peer closes, `closed` is set along with the status, and callers test it first so that they
// end without an answer.
int RequestReader::WaitFor(std::size_t count, Clock::time_point deadline, bool& closed) {
    while (mPending.size() < count) {
        const Fill fill = ReadMore(deadline);
        if (fill == Fill::TimedOut) return 408;
        if (fill == Fill::Closed) {
            closed = true;
            return 400;
        }
    }
    return 0;
}

RequestReader::Result RequestReader::Next() {
    // Bytes left over from the previous read begin the next request at once; the idle timeout
    // applies only to an empty buffer.
    if (mPending.empty() && ReadMore(Clock::now() + mLimits.idleTimeout) != Fill::More) return {};
    // Fixed once, so a peer that sends a byte at a time does not extend it.
    const Clock::time_point deadline = Clock::now() + mLimits.requestTimeout;
    std::size_t headEnd;
    while ((headEnd = mPending.find("\r\n\r\n")) == std::string::npos) {
        if (mPending.size() > mLimits.headBytes) return Refused(431);
        const Fill fill = ReadMore(deadline);
        if (fill == Fill::TimedOut) return Refused(408);
        if (fill == Fill::Closed) return {};
    }
    headEnd += 4;
    // One read can bring the end of the head and overshoot the limit together: with 16384 allowed,
    // 16000 bytes pending and a head ending at 17000, the loop's check is never reached.
    if (headEnd > mLimits.headBytes) return Refused(431);
    std::string head = mPending.substr(0, headEnd);
    // The two extra line ends are the request line's and the blank line's.
    if (static_cast<std::size_t>(std::count(head.begin(), head.end(), '\n')) > mLimits.headerLines + 2)
        return Refused(431);
    const Framing framing = ReadFraming(head);
    if (framing.malformed) return Refused(400);
    if (framing.chunked) return Chunked(std::move(head), headEnd, deadline);
    // Decided from the header alone, before waiting for any of the body.
    if (framing.length > mLimits.bodyBytes) return Refused(413);
    bool closed = false;
    if (const int status = WaitFor(headEnd + framing.length, deadline, closed))
        return closed ? Result{} : Refused(status);
    Result result{Outcome::Complete, 0, mPending.substr(0, headEnd + framing.length)};
    mPending.erase(0, headEnd + framing.length);
    return result;
}

RequestReader::Result RequestReader::Chunked(std::string head, std::size_t at, Clock::time_point deadline) {
    // Limits the raw bytes as well as the joined ones: a one-byte chunk takes six bytes on the
    // wire, so tiny chunks could otherwise fill the buffer far beyond the body's limit.
    const std::size_t rawCap = at + 2 * mLimits.bodyBytes + mLimits.headBytes;  // framing of tiny chunks
    std::string body;
    bool closed = false;
    // The end of the line starting at `at`, or a refusal when it does not come.
    const auto lineEnd = [&](std::size_t longest, std::size_t& end) {
        while ((end = mPending.find("\r\n", at)) == std::string::npos) {
            if (mPending.size() - at > longest) return 400;
            // Asks for just one byte more than is there, then searches again.
            if (const int status = WaitFor(mPending.size() + 1, deadline, closed)) return status;
        }
        return 0;
    };
    for (std::size_t end = 0;;) {
        if (const int status = lineEnd(kMaxChunkSizeLine, end)) return closed ? Result{} : Refused(status);
        const std::string line = mPending.substr(at, end - at);
        const std::string digits = line.substr(0, line.find(';'));
        std::size_t size = 0;
        const auto [last, error] = std::from_chars(digits.data(), digits.data() + digits.size(), size, 16);
        if (digits.empty() || digits.size() > 8 || error != std::errc() || last != digits.data() + digits.size())
            return Refused(400);
        // `body` never grows past bodyBytes, so the subtraction cannot wrap, and the chunk is
        // refused before its data is awaited.
        if (size > mLimits.bodyBytes - body.size() || end > rawCap) return Refused(413);
        at = end + 2;
        if (size == 0) break;
        // The two extra bytes are the line end that has to follow the data.
        if (const int status = WaitFor(at + size + 2, deadline, closed)) return closed ? Result{} : Refused(status);
        if (mPending.compare(at + size, 2, "\r\n") != 0) return Refused(400);
        body.append(mPending, at, size);
        at += size + 2;
    }
    // Trailer lines, dropped, up to the blank line that ends the body.
    for (std::size_t end = 0, trailers = 0;; at = end + 2) {
        if (const int status = lineEnd(mLimits.headBytes, end)) return closed ? Result{} : Refused(status);
        if (end == at) break;
        if ((trailers += end - at + 2) > mLimits.headBytes) return Refused(431);
    }
    // `at` is the start of the blank line here; what follows it belongs to the next request.
    mPending.erase(0, at + 2);
    return {Outcome::Complete, 0, WithLength(head, body.size()) + body};
}
