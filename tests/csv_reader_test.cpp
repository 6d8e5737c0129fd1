/*
 * Pins down the CSV dialect the reader accepts, through its three entry points: rows of cells,
 * rows looked up by their first cell, and one flat list of cells. The row cases come from a table,
 * each run as its own test; the keyed and flat forms have separate tests. Separator, quote and
 * line-feed marker are arguments of each call, so the last test repeats the row parse with a
 * different set.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/CsvReader.h"
#include "support/CaseName.h"

using Toolkit::CsvReader;
using Rows = std::vector<std::vector<std::string>>;

namespace {
struct RowCase {
    const char* what;
    std::string input;
    bool isIgnoreFirstRow;
    Rows rows;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of RowCase;
// a failing case then prints its description instead of raw bytes.
void PrintTo(const RowCase& c, std::ostream* out) { *out << c.what; }

class CsvRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(CsvRows, SplitsLinesIntoCells) {
    const RowCase& c = GetParam();
    EXPECT_EQ(CsvReader::DeserializeByRow(c.input, c.isIgnoreFirstRow, ',', '"', "\\n"), c.rows) << c.what;
}

// The description also feeds the test name, and GoogleTest needs those names to be unique within
// the suite. A final line end adds no row: "\n" gives one row, not two.
INSTANTIATE_TEST_SUITE_P(
    Dialect, CsvRows,
    ::testing::Values(RowCase{"empty input", "", false, {}},
                      RowCase{"an empty line is one empty cell", "\n", false, {{""}}},
                      RowCase{"a trailing separator gives a trailing empty cell", "a,b,", false, {{"a", "b", ""}}},
                      RowCase{"a quoted separator stays in its cell", "x,\"1,2\",y", false, {{"x", "1,2", "y"}}},
                      RowCase{"doubled quotes are not an escape", "\"\"a\"\"", false, {{"a"}}},
                      RowCase{"the marker becomes a line feed", "a\\nb,c", false, {{"a\nb", "c"}}},
                      RowCase{"spaces are kept", " a , b ", false, {{" a ", " b "}}},
                      RowCase{
                          "a quote does not carry over to the next line", "\"a,b\nc,d", false, {{"a,b"}, {"c", "d"}}},
                      RowCase{"a header-only input is empty", "key,value", true, {}},
                      RowCase{"the header is dropped", "key,value\nk,v\n", true, {{"k", "v"}}},
                      RowCase{"CR LF, CR and LF end lines alike",
                              "a,1\r\nb,2\rc,3\nd,4\r\n",
                              false,
                              {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}},
                      RowCase{"a byte-order mark is skipped", "\xEF\xBB\xBFk,v", false, {{"k", "v"}}},
                      RowCase{"blank lines in the middle are rows", "a\n\nb", false, {{"a"}, {""}, {"b"}}}),
    [](const auto& info) { return CaseName(info.param.what); });

// The first cell is the key and is left out of the stored cells. The second k1 line swaps {a} for
// {c, d} but stays ahead of k2; the blank line is kept under the key "". A key without cells finds
// an empty list, an unknown key finds null.
TEST(CsvReader, LaterKeyReplacesValueAndKeepsPosition) {
    const auto rows = CsvReader::DeserializeByRowAndRowName("k1,a\nk2,b\nk1,c,d\n\nk3\n", false, ',', '"', "\\n");
    std::vector<std::string> keys;
    for (const auto& [key, cells] : rows) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"k1", "k2", "", "k3"}));
    EXPECT_EQ(*rows.Find("k1"), (std::vector<std::string>{"c", "d"}));
    EXPECT_TRUE(rows.Find("")->empty());
    EXPECT_TRUE(rows.Find("k3")->empty());
    EXPECT_EQ(rows.Find("k4"), nullptr);
}

// ",x" stores {x} under "", then the blank line has the same key and no cells, so the one entry
// left is empty.
TEST(CsvReader, EmptyLinesShareTheEmptyKey) {
    const auto rows = CsvReader::DeserializeByRowAndRowName(",x\n\n", false, ',', '"', "\\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows.Find("")->empty());
}

TEST(CsvReader, ByCellFlattensLineByLine) {
    EXPECT_EQ(CsvReader::DeserializeByCell("h1,h2\na,b\r\nc", true, ',', '"', "\\n"),
              (std::vector<std::string>{"a", "b", "c"}));
}

// The quoted semicolon stays inside its cell, and the bar in d|e becomes a line feed.
TEST(CsvReader, OtherSeparatorQuoteAndMarker) {
    EXPECT_EQ(CsvReader::DeserializeByRow("a;'b;c';d|e", false, ';', '\'', "|"), (Rows{{"a", "b;c", "d\ne"}}));
}
}  // namespace
