#include "config/ConfigError.h"

namespace {
std::string Describe(const std::string& table, const std::string& rowKey, int cell, const std::string& problem) {
    std::string text = "table \"" + table + "\"";
    if (cell != ConfigError::WholeRow || !rowKey.empty()) text += ", row \"" + rowKey + "\"";
    if (cell == ConfigError::KeyCell) text += ", row key";
    if (cell >= 0) text += ", cell " + std::to_string(cell);
    return text + ": " + problem;
}
}  // namespace

ConfigError::ConfigError(std::string table, std::string rowKey, int cell, const std::string& problem)
    : std::runtime_error(Describe(table, rowKey, cell, problem)),
      mTable(std::move(table)),
      mRowKey(std::move(rowKey)),
      mCell(cell) {}
