#pragma once
#include <stdexcept>
#include <string>

// A configuration table that breaks the rules the game relies on. The message names
// the table, the row key and the cell (counted from 0 after the key) where it broke, on
// one printable line (control bytes such as NUL written as \xNN).
class ConfigError : public std::runtime_error {
public:
    // Cell numbers that are not a value cell.
    static constexpr int KeyCell = -1;   // the row key itself
    static constexpr int WholeRow = -2;  // the row, or the whole table when rowKey is empty

    ConfigError(std::string table, std::string rowKey, int cell, const std::string& problem);

    const std::string& Table() const { return _table; }
    const std::string& RowKey() const { return _rowKey; }
    int Cell() const { return _cell; }

private:
    std::string _table;
    std::string _rowKey;
    int _cell;
};
