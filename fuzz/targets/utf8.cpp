#include "fuzz/FuzzTarget.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLayout.h"

// Label text as the interface measures and lays it out, markup off and on.
TW_FUZZ_TARGET(utf8) {
    const std::string_view text = AsText(data, size);
    for (std::size_t pos = 0; pos < text.size();) tw::RichText::DecodeUtf8(text, pos);
    tw::TextSettings settings;
    settings.richText = false;
    tw::TextLayout layout;
    layout.Build(text, settings, tw::Rect{0, 0, 400, 200});
    settings.richText = true;
    settings.truncate = true;
    layout.Build(text, settings, tw::Rect{0, 0, 120, 80});
    tw::TextLayout::Measure(text, settings, 300);
}
