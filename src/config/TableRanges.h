#pragma once
#include <span>
#include <string_view>

// The values the game can play with, for every number of every table: a downloaded table
// with a value outside its column's range is refused like a malformed one, the shipped
// tables are read through the same ranges, and so is a table the publishing check looks at.
struct ColumnRange {
    enum class Kind {
        Whole,   // a decimal integer
        Number,  // a float, a point as decimal separator
        Length,  // a text, by its count of characters
    };
    std::string_view column;  // the key of a one-value row (general, ball), else the cell's header name
    int cell;                 // the cell it is read from (0 for one-value rows, ConfigError::KeyCell for the key)
    Kind kind;
    double min;
    double max;

    bool Contains(double value) const { return value >= min && value <= max; }
};

struct TableColumns {
    std::string_view table;
    std::span<const ColumnRange> columns;
};

class TableRanges {
public:
    // Every table that holds numbers, with its columns.
    static std::span<const TableColumns> All();
    // The range of `column` of `table`; asking for one that is not listed is a fault of
    // the game (std::logic_error).
    static const ColumnRange& Of(std::string_view table, std::string_view column);
};
