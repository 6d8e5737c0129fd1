#include <array>
#include <cstdint>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/services/HttpResponseReader.h"

// An HTTP answer as the transfer hands it over: the first byte picks the byte limit,
// whether the transfer ended with an error and how the body is cut into pieces; the
// rest is header lines up to the first empty one, then the body.
TW_FUZZ_TARGET(http) {
    if (size == 0) return;
    constexpr std::array<std::int64_t, 8> kLimits{-1, 0, 1, 16, 1000, 4096, 1 << 20, -1};
    const std::int64_t limit = kLimits[data[0] & 7];
    const bool transportFailed = (data[0] & 8) != 0;
    const unsigned cut = data[0] >> 4;
    std::string_view rest = AsText(data + 1, size - 1);

    tw::HttpResponseReader reader(limit);
    bool going = true;
    while (going && !rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size() - 1) + 1;
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end);
        going = reader.Header(line);
        if (line == "\r\n" || line == "\n") break;
    }
    std::string fed;
    for (unsigned piece = 1; going && !rest.empty(); ++piece) {
        const std::size_t length = std::min<std::size_t>(rest.size(), 1 + (cut * piece * 37) % 257);
        going = reader.Body(rest.substr(0, length));
        if (going) fed.append(rest.substr(0, length));
        rest.remove_prefix(length);
    }
    const std::int64_t announced = reader.Announced();
    const tw::HttpResponse answer = reader.Finish(transportFailed || !going ? "the transfer stopped" : "");

    FuzzRequire(answer.ok == answer.error.empty(), "a failure comes with its reason");
    if (!answer.ok) {
        FuzzRequire(answer.body.empty(), "a failed answer hands over no body");
        return;
    }
    FuzzRequire(!transportFailed && going, "a stopped transfer is never a success");
    FuzzRequire(answer.status >= 200 && answer.status < 300, "only a 2xx answer is a success");
    FuzzRequire(limit < 0 || static_cast<std::int64_t>(answer.body.size()) <= limit, "the limit holds");
    FuzzRequire(answer.body == fed, "the body is every byte received, in order");
    FuzzRequire(announced < 0 || answer.status == 204 || static_cast<std::int64_t>(fed.size()) == announced,
                "a body is as long as announced");
}
