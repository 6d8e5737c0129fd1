#pragma once

// Speeds passed to the dialog animations (a duration is a constant divided by the
// speed), and the dialogs' shared messages.
class PopupConstants {
public:
    static constexpr float TIME_MULTIPLY_APPEAR = 3.0f;
    static constexpr float TIME_MULTIPLY_DISAPPEAR = 2.0f;
    // The toast of a purchase the gems do not pay for. The sprite name is in single
    // quotes: a localization table cell cannot hold a double quote.
    static constexpr char kNotEnoughGems[] = "You don't have enough <sprite='Icon Gem' index=0>!";
};
