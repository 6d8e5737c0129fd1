#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/HttpResponse.h"

namespace tw {

// One HTTP answer as it arrives from the transfer: its header lines one at a time (the
// status line first, each line as received with its line end), then the body in pieces
// (already unchunked), then the end of the transfer. It keeps the body within the byte
// limit while it arrives, refuses an announced length past the limit at once, and
// classifies the outcome: only a complete 2xx answer is a success; a 3xx is refused, not
// followed, and a body shorter or longer than its announced length is a failure.
class HttpResponseReader {
public:
    // The most reserved up front for a body of announced length; a longer one grows as it arrives.
    static constexpr std::int64_t kMaxReserve = 1 << 20;

    // `maxBytes`: the largest body taken; -1 for no limit.
    explicit HttpResponseReader(std::int64_t maxBytes) : mMaxBytes(maxBytes) {}

    // One header line. False: stop the transfer (a length past the limit, or one that does not read).
    bool Header(std::string_view line);
    // One piece of the body. False: stop the transfer (the limit would be passed).
    bool Body(std::string_view piece);
    // The answer once the transfer has ended; `transportError` is empty when it ended cleanly.
    HttpResponse Finish(std::string transportError);

    // The length the answer announced, -1 when none (or chunked).
    std::int64_t Announced() const { return mChunked ? -1 : mAnnounced; }
    std::size_t Received() const { return mBody.size(); }

private:
    void StartAnswer(std::string_view statusLine);
    bool ReadLength(std::string_view value);
    bool PastLimit(std::int64_t bytes) const { return mMaxBytes >= 0 && bytes > mMaxBytes; }

    std::int64_t mMaxBytes;
    long mStatus = 0;
    std::int64_t mAnnounced = -1;
    bool mChunked = false;
    bool mTooLarge = false;
    std::string mBadHeader;  // why the headers were refused, empty while they read
    std::string mDate;
    std::string mBody;
};

}  // namespace tw
