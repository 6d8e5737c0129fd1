#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "config/RowDictionary.h"
#include "config/TableRow.h"

// A configuration table as read: its name and its rows by key.
class ConfigTable {
public:
    ConfigTable() = default;
    ConfigTable(std::string name, Toolkit::RowDictionary rows) : _name(std::move(name)), _rows(std::move(rows)) {}

    const std::string& Name() const { return _name; }
    const Toolkit::RowDictionary& Rows() const { return _rows; }
    std::size_t Count() const { return _rows.size(); }
    bool Contains(std::string_view key) const { return _rows.Contains(key); }

    // The row under key; throws ConfigError when there is none.
    TableRow Row(std::string_view key) const;
    // Every row in table order.
    void ForEachRow(const std::function<void(const TableRow&)>& visit) const;

private:
    std::string _name;
    Toolkit::RowDictionary _rows;
};
