/*
 * Looks up and walks a table's rows, handing each out as a TableRow that carries the table's name
 * along with its key and cells.
 */
#include "config/ConfigTable.h"

#include "config/ConfigError.h"

TableRow ConfigTable::Row(std::string_view key) const {
    const Toolkit::RowDictionary::Entry* entry = _rows.FindEntry(key);
    if (!entry) throw ConfigError(_name, std::string(key), ConfigError::WholeRow, "missing row");
    return TableRow(_name, entry->first, entry->second);
}

void ConfigTable::ForEachRow(const std::function<void(const TableRow&)>& visit) const {
    for (const auto& [key, cells] : _rows) visit(TableRow(_name, key, cells));
}
