#pragma once

namespace tw {
class Transform;
}
class LevelCompleteMoment;

// The Arcade win's moment on the play scene's 1080 x 1920 display: a full-screen
// layer that takes a press, a burst of light and stars, "LEVEL n" over "COMPLETE!",
// and the gems paid. Built hidden.
class LevelCompleteLayout {
public:
    static LevelCompleteMoment* Build(tw::Transform* canvas);
};
