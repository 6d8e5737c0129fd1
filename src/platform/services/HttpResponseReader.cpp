/*
 * Turns one HTTP answer, fed in as it arrives, into an HttpResponse. Header takes the lines in
 * order, passing a status line to StartAnswer and a length to ReadLength; Body collects the
 * pieces, and Finish decides the outcome. A refusal is kept in mBadHeader or mTooLarge, and from
 * then on both Header and Body return false. Finish moves the collected text out, so a reader
 * serves one answer.
 */
#include "platform/services/HttpResponseReader.h"

#include <algorithm>
#include <limits>

namespace tw {

namespace {
std::string_view WithoutLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    return line;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Ignores case for A to Z only and does not depend on the locale. HTTP header names may come in
// any case, so "content-length" has to match "Content-Length".
bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// Looks for a whole item in a comma-separated list: "gzip, chunked" is cut at the comma and the
// second item matches once its space is trimmed, while "xchunked" does not. The min calls keep the
// cut within the list when no comma is left.
bool HasToken(std::string_view list, std::string_view token) {
    while (!list.empty()) {
        const std::size_t comma = std::min(list.find(','), list.size());
        if (SameLetters(Trimmed(list.substr(0, comma)), token)) return true;
        list.remove_prefix(std::min(comma + 1, list.size()));
    }
    return false;
}
}  // namespace

void HttpResponseReader::StartAnswer(std::string_view statusLine) {
    // An interim answer (100 Continue) is followed by the real one: only the last one counts.
    mStatus = 0;
    mAnnounced = -1;
    mChunked = false;
    mBadHeader.clear();
    mDate.clear();
    // "HTTP/1.1 200 OK" or "HTTP/2 200": the version, one space, three digits, then a space or the end.
    const std::size_t space = statusLine.find(' ');
    const std::string_view code = space == std::string_view::npos ? "" : statusLine.substr(space + 1, 3);
    // Only a full three-character code proves that space + 4 is within the line; substr would
    // throw past its end. For "HTTP/2 200" the rest is empty, for "HTTP/1.1 2000" it is "0" and
    // the line is refused below.
    const std::string_view after = code.size() == 3 ? statusLine.substr(space + 4) : "";
    const bool digits =
        code.size() == 3 && std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits || (!after.empty() && after.front() != ' ') || code[0] < '1' || code[0] > '5') {
        mBadHeader = "the answer's status line does not read";
        return;
    }
    mStatus = (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0');
}

// Takes decimal digits only, so a sign, an inner space or a list such as "12, 12" is refused. -1
// marks a value that does not read.
bool HttpResponseReader::ReadLength(std::string_view value) {
    value = Trimmed(value);
    std::int64_t length = 0;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    for (char c : value) {
        // Tests before multiplying, so length never overflows. At 922337203685477580 a next digit
        // of 7 still fits and gives the largest 64-bit value; an 8 is refused.
        if (c < '0' || c > '9' || length > (kMax - (c - '0')) / 10) {
            length = -1;
            break;
        }
        length = length * 10 + (c - '0');
    }
    // A repeated length header is accepted when it says the same number; two different lengths
    // leave the body's end in doubt.
    if (value.empty() || length < 0 || (mAnnounced >= 0 && length != mAnnounced)) {
        mBadHeader = "the answer's length does not read";
        return false;
    }
    mAnnounced = length;
    return true;
}

bool HttpResponseReader::Header(std::string_view line) {
    if (!mBadHeader.empty() || mTooLarge) return false;
    line = WithoutLineEnd(line);
    if (line.starts_with("HTTP/")) {
        StartAnswer(line);
        return mBadHeader.empty();
    }
    if (line.empty()) {  // the end of one answer's headers
        // Statuses below 200 are interim answers without a body, so their length is not held
        // against the limit. An unannounced length is -1 here and never past it; Body then
        // enforces the limit alone.
        if (mStatus >= 200 && PastLimit(Announced())) {
            mTooLarge = true;
            return false;
        }
        return true;
    }
    const std::size_t colon = line.find(':');
    // A line without a colon, or one that starts with a blank, is skipped and does not end the
    // transfer.
    if (colon == std::string_view::npos || line.front() == ' ' || line.front() == '\t') return true;
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = line.substr(colon + 1);
    if (SameLetters(name, "Content-Length")) return ReadLength(value);
    if (SameLetters(name, "Transfer-Encoding") && HasToken(value, "chunked")) mChunked = true;
    if (SameLetters(name, "Date")) mDate = Trimmed(value);
    return true;
}

bool HttpResponseReader::Body(std::string_view piece) {
    if (!mBadHeader.empty() || mTooLarge) return false;
    // Checked before the piece is added, so mBody never holds more than the limit. With a limit of
    // 100 and 90 bytes held, a piece of 10 is taken and one of 11 refused.
    if (PastLimit(static_cast<std::int64_t>(mBody.size() + piece.size()))) {
        mTooLarge = true;
        return false;
    }
    const std::int64_t announced = Announced();
    // The announced length is only a claim by the server, so at most kMaxReserve is set aside for
    // it.
    if (mBody.empty() && announced > 0 && !PastLimit(announced))  // one allocation for most bodies
        mBody.reserve(static_cast<std::size_t>(std::min(announced, kMaxReserve)));
    mBody.append(piece);
    return true;
}

HttpResponse HttpResponseReader::Finish(std::string transportError) {
    HttpResponse response;
    response.status = mStatus;
    response.date = std::move(mDate);
    const std::int64_t announced = Announced();
    const auto received = static_cast<std::int64_t>(mBody.size());
    // The reader's own refusals come ahead of transportError: stopping the transfer can itself end
    // in a transport error, which would hide the real reason.
    if (mTooLarge)
        response.error = "the answer is longer than " + std::to_string(mMaxBytes) + " bytes";
    else if (!mBadHeader.empty())
        response.error = mBadHeader;
    else if (!transportError.empty())
        response.error = std::move(transportError);
    else if (mStatus == 0)
        response.error = "no HTTP answer came";
    else if (mStatus >= 300 && mStatus < 400)
        response.error = "HTTP " + std::to_string(mStatus) + ": redirects are not followed";
    else if (mStatus < 200 || mStatus >= 300)
        response.error = "HTTP " + std::to_string(mStatus);
    else if (mStatus != 204 && announced >= 0 && received != announced)
        response.error = "the answer's body has " + std::to_string(received) + " of its announced " +
                         std::to_string(announced) + " bytes";
    // An empty error is what makes a success, so each failure above must set a text. The body is
    // handed over only then; a partial one is dropped.
    response.ok = response.error.empty();
    if (response.ok) response.body = std::move(mBody);
    mBody = {};
    return response;
}

}  // namespace tw
