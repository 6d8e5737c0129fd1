/*
 * Turns the text cells of one row into checked values. The typed readers pick their text through
 * DoCell, parse it as a whole and hand the value to CheckRange, and every failure ends in Fail,
 * which throws with the table, key and cell. The row keeps references only, so the name, key and
 * cells given to it must outlive it.
 */
#include "config/TableRow.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>

#include "config/ConfigError.h"

namespace {
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

template <class T>
bool ParseNumber(std::string_view text, T& value) {
    text = Trim(text);
    // std::from_chars takes no leading plus sign, so one is dropped here: "+5" reads as 5. The
    // second test refuses "+-5", which would otherwise read as -5.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) return false;
    }
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // Both tests are needed: "12abc" parses as 12 but stops short of the end, while a number too
    // large for T reaches the end with an error code.
    return result.ec == std::errc() && result.ptr == end;
}
}  // namespace

TableRow::TableRow(const std::string& table, const std::string& key, const std::vector<std::string>& cells)
    : _table(table), _key(key), _cells(cells) {}

void TableRow::Fail(int cell, const std::string& problem) const { throw ConfigError(_table, _key, cell, problem); }

const std::string& TableRow::Text(int cell) const {
    if (!HasCell(cell)) Fail(cell, "missing cell (the row has " + std::to_string(_cells.size()) + ")");
    return _cells[static_cast<std::size_t>(cell)];
}

int TableRow::ParseInt(const std::string& text, int cell) const {
    int value = 0;
    if (!ParseNumber(text, value)) Fail(cell, "\"" + text + "\" is not a whole number");
    return value;
}

int TableRow::KeyInt() const { return ParseInt(_key, ConfigError::KeyCell); }

const std::string& TableRow::DoCell(const ColumnRange& column) const {
    return column.cell == ConfigError::KeyCell ? _key : Text(column.cell);
}

void TableRow::CheckRange(const ColumnRange& column, double value, const std::string& shown) const {
    if (column.Contains(value)) return;
    std::ostringstream range;
    range << shown << " is out of range: " << column.column << " takes " << column.min << " to " << column.max;
    if (column.kind == ColumnRange::Kind::Length) range << " characters";
    Fail(column.cell, range.str());
}

int TableRow::Int(const ColumnRange& column) const {
    const std::string& text = DoCell(column);
    const int value = ParseInt(text, column.cell);
    CheckRange(column, value, "\"" + text + "\"");
    return value;
}

int TableRow::IntOrZero(const ColumnRange& column) const {
    // Zero must still lie in the range, so a column that starts at 1 refuses an empty cell. A cell
    // of spaces is not empty and fails in Int.
    if (DoCell(column).empty()) {
        CheckRange(column, 0, "an empty cell (0)");
        return 0;
    }
    return Int(column);
}

int TableRow::IntAfter(const ColumnRange& column, std::size_t prefixLength) const {
    const std::string& text = DoCell(column);
    // At least one character must follow the prefix: with a length of 5, "ball_3" gives 3 and
    // "ball_" is refused.
    if (text.size() <= prefixLength)
        Fail(column.cell,
             "\"" + text + "\" holds no number after its first " + std::to_string(prefixLength) + " characters");
    const int value = ParseInt(text.substr(prefixLength), column.cell);
    CheckRange(column, value, "\"" + text + "\"");
    return value;
}

float TableRow::Float(const ColumnRange& column) const {
    const std::string& text = DoCell(column);
    float value = 0;
    // std::from_chars accepts "inf" and "nan" for a float, so they are turned away here.
    if (!ParseNumber(text, value) || !std::isfinite(value)) Fail(column.cell, "\"" + text + "\" is not a number");
    CheckRange(column, value, "\"" + text + "\"");
    return value;
}

const std::string& TableRow::Text(const ColumnRange& column) const {
    const std::string& text = DoCell(column);
    CheckRange(column, static_cast<double>(text.size()), std::to_string(text.size()) + " characters");
    return text;
}
