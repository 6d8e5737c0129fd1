#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "config/RowDictionary.h"

namespace Toolkit {

// Reads comma-separated tables. One physical line is one row; a quote character only
// switches whether separators count and is itself dropped; a marker inside a cell
// (backslash-n unless told otherwise) stands for a line break. Cells are never trimmed.
class CsvReader {
public:
    // Each line's first cell is its key and the remaining cells its value; a later line
    // with the same key replaces the value and the key keeps its first position.
    static RowDictionary DeserializeByRowAndRowName(std::string_view input, bool isIgnoreFirstRow = false,
                                                    char charComma = ',', char charQuotationMarks = '"',
                                                    std::string_view charCarriageReturnInCell = "\\n");
    // One array of cells per line.
    static std::vector<std::vector<std::string>> DeserializeByRow(std::string_view input, bool isIgnoreFirstRow = false,
                                                                  char charComma = ',', char charQuotationMarks = '"',
                                                                  std::string_view charCarriageReturnInCell = "\\n");
    // Every cell of every line, line by line, left to right.
    static std::vector<std::string> DeserializeByCell(std::string_view input, bool isIgnoreFirstRow = false,
                                                      char charComma = ',', char charQuotationMarks = '"',
                                                      std::string_view charCarriageReturnInCell = "\\n");

private:
    // Calls onLine for every line after the optional header, without its terminator
    // (line feed, carriage return, or both); a leading UTF-8 byte-order mark is skipped.
    static void ReadLines(std::string_view input, bool isIgnoreFirstRow,
                          const std::function<void(std::string_view)>& onLine);
    static std::vector<std::string> DeserializeRowCells(std::string_view input, char charComma, char charQuotationMarks,
                                                        std::string_view charCarriageReturnInCell);
};

}  // namespace Toolkit
