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
    ConfigTable(std::string name, MyClasses::RowDictionary rows) : mName(std::move(name)), mRows(std::move(rows)) {}

    const std::string& Name() const { return mName; }
    const MyClasses::RowDictionary& Rows() const { return mRows; }
    std::size_t Count() const { return mRows.size(); }
    bool Contains(std::string_view key) const { return mRows.Contains(key); }

    // The row under key; throws ConfigError when there is none.
    TableRow Row(std::string_view key) const;
    // Every row in table order.
    void ForEachRow(const std::function<void(const TableRow&)>& visit) const;

private:
    std::string mName;
    MyClasses::RowDictionary mRows;
};
