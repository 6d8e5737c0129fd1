/*
 * Reads CSV text in two stages: ReadLines cuts the input into lines, and DeserializeRowCells cuts
 * a line into cells. The three other readers combine these and differ in the result: rows by key,
 * a list of rows, or one flat list of cells. Lines are cut before quotes are looked at, so a
 * quoted cell cannot contain a real line break; a marker text stands for it and is replaced in the
 * finished cell.
 */
#include "config/CsvReader.h"

namespace Toolkit {
namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string ReplaceMarker(std::string cell, std::string_view marker) {
    // An empty marker is found at every position without moving forward, so the loop below would
    // never end.
    if (marker.empty()) return cell;
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = cell.find(marker); at != std::string::npos; at = cell.find(marker, from)) {
        out.append(cell, from, at - from);
        out += '\n';
        from = at + marker.size();
    }
    // A match moves `from` past the marker, so 0 means there was none and the cell goes back
    // unchanged.
    if (from == 0) return cell;
    out.append(cell, from, std::string::npos);
    return out;
}
}  // namespace

void CsvReader::ReadLines(std::string_view input, bool isIgnoreFirstRow,
                          const std::function<void(std::string_view)>& onLine) {
    // Left in place, the mark would become part of the first cell and a lookup by that key would
    // fail.
    if (input.starts_with(kByteOrderMark)) input.remove_prefix(kByteOrderMark.size());
    bool skip = isIgnoreFirstRow;
    std::size_t pos = 0;
    // A break at the very end adds no empty last line, but a blank line in between is passed on as
    // an empty view.
    while (pos < input.size()) {
        const std::size_t end = input.find_first_of("\r\n", pos);
        const std::string_view line =
            input.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        if (end == std::string_view::npos) {
            pos = input.size();
        } else {
            pos = end + 1;
            // Takes CR LF as one break; a lone CR or a lone LF also ends a line.
            if (input[end] == '\r' && pos < input.size() && input[pos] == '\n') ++pos;
        }
        if (skip) {
            skip = false;
            continue;
        }
        onLine(line);
    }
}

std::vector<std::string> CsvReader::DeserializeRowCells(std::string_view input, char charComma, char charQuotationMarks,
                                                        std::string_view charCarriageReturnInCell) {
    std::vector<std::string> cells;
    std::string cell;
    bool inQuotes = false;
    for (const char c : input) {
        if (c == charComma && !inQuotes) {
            cells.push_back(ReplaceMarker(std::move(cell), charCarriageReturnInCell));
            cell.clear();
        } else if (c == charQuotationMarks) {
            // Quote characters switch the state and are dropped, so they never reach a cell, not
            // even when doubled.
            inQuotes = !inQuotes;
        } else {
            cell += c;
        }
    }
    // Runs for an empty line too, so the result has at least one cell. DeserializeByRowAndRowName
    // relies on this when it takes the front.
    cells.push_back(ReplaceMarker(std::move(cell), charCarriageReturnInCell));
    return cells;
}

RowDictionary CsvReader::DeserializeByRowAndRowName(std::string_view input, bool isIgnoreFirstRow, char charComma,
                                                    char charQuotationMarks,
                                                    std::string_view charCarriageReturnInCell) {
    RowDictionary rows;
    ReadLines(input, isIgnoreFirstRow, [&](std::string_view line) {
        std::vector<std::string> cells =
            DeserializeRowCells(line, charComma, charQuotationMarks, charCarriageReturnInCell);
        // The first cell becomes the key and is then removed, so value cells count from 0 after
        // it. A blank line yields an empty key with no cells.
        std::string key = std::move(cells.front());
        cells.erase(cells.begin());
        rows.Set(std::move(key), std::move(cells));
    });
    return rows;
}

std::vector<std::vector<std::string>> CsvReader::DeserializeByRow(std::string_view input, bool isIgnoreFirstRow,
                                                                  char charComma, char charQuotationMarks,
                                                                  std::string_view charCarriageReturnInCell) {
    std::vector<std::vector<std::string>> rows;
    ReadLines(input, isIgnoreFirstRow, [&](std::string_view line) {
        rows.push_back(DeserializeRowCells(line, charComma, charQuotationMarks, charCarriageReturnInCell));
    });
    return rows;
}

std::vector<std::string> CsvReader::DeserializeByCell(std::string_view input, bool isIgnoreFirstRow, char charComma,
                                                      char charQuotationMarks,
                                                      std::string_view charCarriageReturnInCell) {
    std::vector<std::string> cells;
    ReadLines(input, isIgnoreFirstRow, [&](std::string_view line) {
        // Row boundaries are lost here; a caller that needs them has to use DeserializeByRow.
        for (std::string& cell : DeserializeRowCells(line, charComma, charQuotationMarks, charCarriageReturnInCell))
            cells.push_back(std::move(cell));
    });
    return cells;
}

}  // namespace Toolkit
