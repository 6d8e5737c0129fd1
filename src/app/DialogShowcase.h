#pragma once
#include <string>
#include <vector>

// Opens one of the game's dialogs over the play field once the play scene has
// settled, with sample contents, so that it can be looked at (--show-dialog, with
// --screenshot for a picture of it in each language).
class DialogShowcase {
public:
    // The dialogs it can open.
    static const std::vector<std::string>& Names();

    explicit DialogShowcase(std::string name) : mName(std::move(name)) {}
    // Call before each engine step; opens the dialog once.
    void Drive();

private:
    void _Open() const;

    std::string mName;
    int mFramesInPlay = 0;
    bool mOpened = false;
};
