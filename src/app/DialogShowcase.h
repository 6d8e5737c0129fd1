#pragma once
#include <string>
#include <vector>

// Shows one of the game's screens, or opens one of its dialogs over the screen it
// belongs to, with sample contents, once that screen has settled, so that it can be
// looked at (--show-dialog, with --screenshot for a picture of it in each language;
// the gallery takes one of each).
class DialogShowcase {
public:
    // Everything it can show, in the order the gallery lists them.
    static const std::vector<std::string>& Names();
    // The --mode that starts the game where `name` is shown ("arcade" or "home").
    static std::string ModeFor(const std::string& name);
    // Opens `name` with its sample contents over the screen now showing, as Drive does
    // once its screen has settled (for looking at each dialog in tests).
    static void Open(const std::string& name);

    // With `pictureOnly` (an offscreen run without a limit of its own) only the last
    // frames are drawn and the run ends once the picture is ready.
    DialogShowcase(std::string name, bool pictureOnly);
    // Call before each engine step; opens the dialog once.
    void Drive();
    // Whether the coming frame needs drawing.
    bool WantsDrawing() const;
    // The picture has settled (and, with `pictureOnly`, the run may end).
    bool PictureReady() const;
    // With `pictureOnly`: the picture is ready, or its screen never came.
    bool EndsRun() const;

private:
    struct Entry;
    static const std::vector<Entry>& Entries();
    static const Entry& Find(const std::string& name);

    const Entry& _entry;
    bool _pictureOnly;
    int _frames = 0;
    int _framesInScene = 0;
    bool _opened = false;
    int _framesOpen = 0;
};
