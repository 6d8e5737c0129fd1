#include "config/CsvReader.h"
#include "fuzz/FuzzTarget.h"

// The table dialect, with the default and a second set of separators.
TW_FUZZ_TARGET(csv) {
    const std::string_view text = AsText(data, size);
    Toolkit::CsvReader::DeserializeByRowAndRowName(text, true);
    Toolkit::CsvReader::DeserializeByRow(text, false, ';', '\'', "|");
    Toolkit::CsvReader::DeserializeByCell(text);
}
