#include <vector>

#include "fuzz/FuzzTarget.h"
#include "platform/ui/RichText.h"

// Label markup: tags, colours, sizes and inline sprites.
TW_FUZZ_TARGET(richtext) {
    std::vector<tw::TextElement> elements;
    tw::RichText::Parse(AsText(data, size), true, elements);
}
