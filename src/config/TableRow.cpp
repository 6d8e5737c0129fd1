/*
 * Turns the cells of one row into typed values. The cell readers fetch their text through Text,
 * which checks that the cell exists, and the number readers then pass it to ParseNumber, which
 * must use up the whole text. Failures end in Fail, which adds the table and the row key to the
 * error.
 */
#include "config/TableRow.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "config/ConfigError.h"

namespace {
// Only spaces and tabs go; a carriage return stays and makes a number fail. Blank text gives an
// empty view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// from_chars takes no leading '+', so one is removed here. The second sign test is needed because
// "+-5" would otherwise read as -5.
template <class T>
bool ParseNumber(std::string_view text, T& value) {
    text = Trim(text);
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) return false;
    }
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // Both halves matter: the error code catches a number out of range, the end pointer catches
    // leftovers, such as ".5" when "12.5" is read as an int.
    return result.ec == std::errc() && result.ptr == end;
}
}  // namespace

// The row keeps references, not copies, so the table name, the key and the cells must outlive it.
TableRow::TableRow(const std::string& table, const std::string& key, const std::vector<std::string>& cells)
    : mTable(table), mKey(key), mCells(cells) {}

void TableRow::Fail(int cell, const std::string& problem) const { throw ConfigError(mTable, mKey, cell, problem); }

const std::string& TableRow::Text(int cell) const {
    if (!HasCell(cell)) Fail(cell, "missing cell (the row has " + std::to_string(mCells.size()) + ")");
    return mCells[static_cast<std::size_t>(cell)];
}

int TableRow::_ParseInt(const std::string& text, int cell) const {
    int value = 0;
    if (!ParseNumber(text, value)) Fail(cell, "\"" + text + "\" is not a whole number");
    return value;
}

int TableRow::Int(int cell) const { return _ParseInt(Text(cell), cell); }

int TableRow::IntOrZero(int cell) const {
    const std::string& text = Text(cell);
    // Only a cell with no characters counts as 0. A cell of spaces goes on to _ParseInt and fails
    // there.
    return text.empty() ? 0 : _ParseInt(text, cell);
}

int TableRow::IntAfter(int cell, std::size_t prefixLength) const {
    const std::string& text = Text(cell);
    // The prefix is skipped by length and its characters are not compared: with length 5,
    // "Ball_12" gives 12, and so would "Cube_12". Text of exactly 5 characters fails here.
    if (text.size() <= prefixLength)
        Fail(cell, "\"" + text + "\" holds no number after its first " + std::to_string(prefixLength) + " characters");
    return _ParseInt(text.substr(prefixLength), cell);
}

// KeyCell stands in for a column number, so the error points at the key.
int TableRow::KeyInt() const { return _ParseInt(mKey, ConfigError::KeyCell); }

float TableRow::Float(int cell) const {
    const std::string& text = Text(cell);
    float value = 0;
    // from_chars reads "inf" and "nan" as floats, so they have to be refused separately.
    if (!ParseNumber(text, value) || !std::isfinite(value)) Fail(cell, "\"" + text + "\" is not a number");
    return value;
}
