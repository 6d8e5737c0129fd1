#pragma once
#include <string>
#include <vector>

#include "config/TableRanges.h"

// One row of a configuration table, seen with the table's name so that every failure
// names the table, the row key and the cell. Cells count from 0 after the key.
// Numbers are read as the tables write them: decimal integers, and floats with a
// point as the decimal separator; spaces around a number are allowed.
class TableRow {
public:
    TableRow(const std::string& table, const std::string& key, const std::vector<std::string>& cells);

    const std::string& Key() const { return _key; }
    bool HasCell(int cell) const { return cell >= 0 && static_cast<std::size_t>(cell) < _cells.size(); }

    // Each throws ConfigError when the cell is missing or does not hold the value asked for.
    const std::string& Text(int cell) const;
    int KeyInt() const;

    // A number is read only with its column's range (TableRanges), from the column's cell
    // (the key for ConfigError::KeyCell); a value outside the range throws ConfigError too.
    int Int(const ColumnRange& column) const;
    int IntOrZero(const ColumnRange& column) const;                           // an empty cell is 0
    int IntAfter(const ColumnRange& column, std::size_t prefixLength) const;  // the number after the first characters
    float Float(const ColumnRange& column) const;
    // A text whose count of characters is in the range.
    const std::string& Text(const ColumnRange& column) const;

    [[noreturn]] void Fail(int cell, const std::string& problem) const;

private:
    int ParseInt(const std::string& text, int cell) const;
    const std::string& DoCell(const ColumnRange& column) const;
    // Throws unless `value` is in the column's range.
    void CheckRange(const ColumnRange& column, double value, const std::string& shown) const;

    const std::string& _table;
    const std::string& _key;
    const std::vector<std::string>& _cells;
};
