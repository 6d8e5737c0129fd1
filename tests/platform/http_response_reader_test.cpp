/*
 * Feeds header lines and body pieces by hand to the response reader and checks the verdict, with
 * no network involved. Header and Body return whether the transfer should go on, and Finish turns
 * what was gathered into an answer: a body on success, or a reason and no body on failure. A table
 * covers the kinds of answer through one shared test, and separate tests cover the moment of
 * stopping, huge announced lengths and transport errors.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/services/HttpResponseReader.h"

using tw::HttpResponseReader;

// The transfer's own reading of an answer: header lines, then body pieces, then the end.
namespace {
struct ReaderCase {
    const char* name;
    std::vector<std::string> headers;
    std::vector<std::string> pieces;
    // The largest body accepted, inclusive: five bytes pass a limit of 5. With -1 there is no
    // limit.
    std::int64_t maxBytes;
    bool ok;
    // Checked for failures as well: a refused redirect still reports 302, while an unreadable or
    // missing status line leaves 0.
    long status;
    const char* errorHas;  // a part of the reason given, for the failures
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the case
// type. A failure then shows the case's name.
void PrintTo(const ReaderCase& c, std::ostream* out) { *out << c.name; }

// The blank line that closes a block of headers. After an interim 100 answer another block
// follows, so it does not always end the headers.
const std::string kEnd = "\r\n";

std::vector<ReaderCase> AnswerCases() {
    const std::string ok = "HTTP/1.1 200 OK\r\n";
    const std::string length5 = "Content-Length: 5\r\n";
    return {
        {"whole_answer", {ok, length5, kEnd}, {"ab", "cde"}, 5, true, 200, ""},
        {"http2_status_line", {"HTTP/2 200\r\n", kEnd}, {"x"}, -1, true, 200, ""},
        {"interim_answer_first", {"HTTP/1.1 100 Continue\r\n", kEnd, ok, length5, kEnd}, {"abcde"}, 5, true, 200, ""},
        {"length_name_in_any_case", {ok, "content-LENGTH:  5 \r\n", kEnd}, {"abcde"}, 5, true, 200, ""},
        {"chunked_ignores_length",
         {ok, "Content-Length: 2\r\n", "Transfer-Encoding: gzip, Chunked\r\n", kEnd},
         {"abcde"},
         5,
         true,
         200,
         ""},
        {"no_content", {"HTTP/1.1 204 No Content\r\n", kEnd}, {}, 5, true, 204, ""},
        {"announced_past_the_limit", {ok, "Content-Length: 6\r\n", kEnd}, {}, 5, false, 200, "longer than 5"},
        {"unannounced_past_the_limit", {ok, kEnd}, {"abc", "def"}, 5, false, 200, "longer than 5"},
        {"cut_short", {ok, length5, kEnd}, {"abc"}, 5, false, 200, "3 of its announced 5"},
        {"redirect_refused",
         {"HTTP/1.1 302 Found\r\n", "Location: http://127.0.0.1/x\r\n", kEnd},
         {},
         5,
         false,
         302,
         "redirects are not followed"},
        {"not_found", {"HTTP/1.1 404 Not Found\r\n", kEnd}, {"gone"}, 5, false, 404, "HTTP 404"},
        {"status_line_unreadable", {"HTTP/1.1 2OO OK\r\n"}, {}, 5, false, 0, "status line"},
        {"status_out_of_range", {"HTTP/1.1 999 Odd\r\n"}, {}, 5, false, 0, "status line"},
        {"length_unreadable", {ok, "Content-Length: 5x\r\n"}, {}, 5, false, 200, "length"},
        {"lengths_disagree", {ok, length5, "Content-Length: 6\r\n"}, {}, 5, false, 200, "length"},
        {"length_past_64_bits", {ok, "Content-Length: 99999999999999999999\r\n"}, {}, -1, false, 200, "length"},
        {"no_status_line", {}, {}, 5, false, 0, "no HTTP answer"},
    };
}

class ReaderCases : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderCases, ClassifiesTheAnswer) {
    const ReaderCase& c = GetParam();
    HttpResponseReader reader(c.maxBytes);
    bool going = true;
    // Once the reader refuses a line, the short circuit keeps later lines and all body pieces from
    // it, as a stopped transfer would.
    for (const std::string& line : c.headers) going = going && reader.Header(line);
    std::string fed;
    for (const std::string& piece : c.pieces) {
        going = going && reader.Body(piece);
        if (going) fed += piece;
    }
    // An empty text means the transport had no error of its own, so the verdict rests on what the
    // reader saw.
    const tw::HttpResponse answer = reader.Finish("");
    EXPECT_EQ(answer.ok, c.ok) << answer.error;
    EXPECT_EQ(answer.status, c.status);
    if (c.ok) {
        EXPECT_EQ(answer.body, fed);
    } else {
        EXPECT_TRUE(answer.body.empty());
        EXPECT_NE(answer.error.find(c.errorHas), std::string::npos) << answer.error;
    }
}

// The case names become parts of test names, so they must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Answers, ReaderCases, ::testing::ValuesIn(AnswerCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HttpResponseReader, StopsTheTransferAsSoonAsTheLimitIsKnownToBePassed) {
    HttpResponseReader announced(5);
    EXPECT_TRUE(announced.Header("HTTP/1.1 200 OK\r\n"));
    // The length line alone is accepted even though 6 is over the limit. The decision falls at the
    // blank line, which leaves room for a chunked encoding to cancel the length.
    EXPECT_TRUE(announced.Header("Content-Length: 6\r\n"));
    EXPECT_FALSE(announced.Header(kEnd));  // before any byte of the body
    HttpResponseReader unannounced(5);
    EXPECT_TRUE(unannounced.Header("HTTP/1.1 200 OK\r\n"));
    EXPECT_TRUE(unannounced.Body("abcde"));
    EXPECT_FALSE(unannounced.Body("f"));
    // The refused sixth byte is not counted.
    EXPECT_EQ(unannounced.Received(), 5u);
}

// An announced length is only a claim by the server. Without a limit to refuse it, the reader must
// not allocate by it, and it still reports the body as cut short when two bytes arrive.
TEST(HttpResponseReader, AHugeAnnouncedLengthWithoutALimitReservesNoMoreThanItsCap) {
    HttpResponseReader reader(-1);
    ASSERT_TRUE(reader.Header("HTTP/1.1 200 OK\r\n"));
    ASSERT_TRUE(reader.Header("Content-Length: 999999999999999\r\n"));
    ASSERT_TRUE(reader.Header(kEnd));
    EXPECT_TRUE(reader.Body("ab"));  // no allocation of the announced size
    const tw::HttpResponse answer = reader.Finish("");
    EXPECT_FALSE(answer.ok);
    EXPECT_NE(answer.error.find("2 of its announced"), std::string::npos) << answer.error;
}

TEST(HttpResponseReader, ATransportErrorWinsOverACompleteLookingAnswer) {
    HttpResponseReader reader(-1);
    reader.Header("HTTP/1.1 200 OK\r\n");
    reader.Header(kEnd);
    reader.Body("abc");
    // Status 200 and a body with no announced length would pass by themselves; the transport's
    // text overrides that and is handed on unchanged.
    const tw::HttpResponse answer = reader.Finish("Timeout was reached");
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.error, "Timeout was reached");
    EXPECT_TRUE(answer.body.empty());
}
}  // namespace
