#pragma once

namespace tw {
class Button;
class Text;
}  // namespace tw

// The fixed labels of the scenes and dialogs: each shows its authored text (the key
// of the localization table) in the player's language.
class LocalizedLabels {
public:
    // Localizes `text` and hands it back.
    static tw::Text* Of(tw::Text* text);
    // Localizes the label of a button made by tw::UiBuilder::MakeButton (a button
    // without a label is left as it is) and hands the button back.
    static tw::Button* Of(tw::Button* button);
};
