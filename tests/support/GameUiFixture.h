#pragma once
#include <functional>
#include <string>

#include "support/UiFixture.h"

namespace tw {
class Text;
}

// The interface fixture in a scene laid out as the game's scenes are: the tagged
// canvases "Canvas Page", "Canvas Popup 2" and "Canvas Popup 3", the service
// templates registered, and the game's shared flags (tap lock, dialog stack, screen
// class, analytics gate) fresh for each test.
class GameUiFixture : public UiFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A scene with the tagged canvases.
    static void BuildTaggedCanvases();
    // The label of the object at `path` (names separated by '/') under the root named `root`.
    static const tw::Text* FindText(const std::string& root, const std::string& path);
    // Steps frames (of real waiting too) until `done` holds; false after `wallSeconds`.
    bool StepUntil(const std::function<bool()>& done, double wallSeconds = 5.0);

private:
    static void ResetSharedState();
};
