#include "config/MyCSV.h"
#include "fuzz/FuzzTarget.h"

// The table dialect, with the default and a second set of separators.
TW_FUZZ_TARGET(csv) {
    const std::string_view text = AsText(data, size);
    MyClasses::MyCSV::DeserializeByRowAndRowName(text, true);
    MyClasses::MyCSV::DeserializeByRow(text, false, ';', '\'', "|");
    MyClasses::MyCSV::DeserializeByCell(text);
}
