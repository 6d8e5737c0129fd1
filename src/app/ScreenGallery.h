#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppOptions.h"

// --gallery DIR: a screenshot of every screen and dialog (DialogShowcase) in every
// language the game ships and at three window shapes, each taken by a copy of the
// game run offscreen on a fresh data folder, several side by side, and DIR/index.html
// showing them grouped by screen, language and shape.
class ScreenGallery {
public:
    struct Shape {
        std::string name;
        int width = 0, height = 0;
    };
    struct Shot {
        std::string screen, language;
        Shape shape;
        // The picture's path inside the gallery folder.
        std::string File() const;
    };

    static const std::vector<std::string>& Languages();
    static const std::vector<Shape>& Shapes();

    // Every language and shape, or only those --language and --window name.
    explicit ScreenGallery(const AppOptions& options);
    const std::vector<Shot>& Shots() const { return _shots; }
    // Takes every shot and writes the index: 0, else 1 after naming each shot that failed.
    int Write() const;

private:
    // Runs the game for `shot`; its exit status.
    int DoTake(const Shot& shot, const std::filesystem::path& dataDir) const;
    void WriteIndex() const;

    std::filesystem::path _dir;
    std::vector<Shot> _shots;
};
