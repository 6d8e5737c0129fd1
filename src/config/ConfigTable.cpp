/*
 * Wraps entries of the row dictionary as TableRow objects that carry the table's name and key; a
 * key without an entry throws instead of giving an empty row.
 */
#include "config/ConfigTable.h"

#include "config/ConfigError.h"

TableRow ConfigTable::Row(std::string_view key) const {
    const MyClasses::RowDictionary::Entry* entry = mRows.FindEntry(key);
    if (!entry) throw ConfigError(mName, std::string(key), ConfigError::WholeRow, "missing row");
    return TableRow(mName, entry->first, entry->second);
}

void ConfigTable::ForEachRow(const std::function<void(const TableRow&)>& visit) const {
    for (const auto& [key, cells] : mRows) visit(TableRow(mName, key, cells));
}
