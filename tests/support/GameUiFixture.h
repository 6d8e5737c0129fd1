#pragma once
#include <functional>
#include <string>

#include "support/UiFixture.h"

namespace tw {
class Text;
}

// The interface fixture in a scene laid out as the game's scenes are: the tagged
// canvases "Canvas Page", "Canvas Popup 2" and "Canvas Popup 3" and the service
// templates registered. The game's shared flags start fresh in the game session
// that the game's test main makes around every test.
class GameUiFixture : public UiFixture {
protected:
    void SetUp() override;

    // A scene with the tagged canvases.
    static void BuildTaggedCanvases();
    // The label of the object at `path` (names separated by '/') under the root named `root`.
    static const tw::Text* FindText(const std::string& root, const std::string& path);
    // Steps frames (of real waiting too) until `done` holds; false after `wallSeconds`.
    bool StepUntil(const std::function<bool()>& done, double wallSeconds = 5.0);
};
