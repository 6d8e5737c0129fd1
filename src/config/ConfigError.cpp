/*
 * Composes the one-line message of a configuration error and keeps the table, row key and cell
 * beside it, so that a handler can read the place without parsing text.
 */
#include "config/ConfigError.h"

#include <cstdio>

namespace {
// Control bytes (a NUL among them) as \xNN, so the message stays one whole printable line.
std::string Printable(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes would be negative and get escaped as control bytes
        // without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            out += c;
            continue;
        }
        // Room for the backslash, the x, two hex digits and the closing NUL.
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
        out += escaped;
    }
    return out;
}

std::string Describe(const std::string& table, const std::string& rowKey, int cell, const std::string& problem) {
    std::string text = "table \"" + table + "\"";
    // An empty key is still shown when a cell is at fault; only a whole-table error leaves the row
    // out.
    if (cell != ConfigError::WholeRow || !rowKey.empty()) text += ", row \"" + rowKey + "\"";
    if (cell == ConfigError::KeyCell) text += ", row key";
    if (cell >= 0) text += ", cell " + std::to_string(cell);
    return Printable(text + ": " + problem);
}
}  // namespace

// The base is initialised first, so Describe reads the strings before they are moved into the
// members.
ConfigError::ConfigError(std::string table, std::string rowKey, int cell, const std::string& problem)
    : std::runtime_error(Describe(table, rowKey, cell, problem)),
      _table(std::move(table)),
      _rowKey(std::move(rowKey)),
      _cell(cell) {}
