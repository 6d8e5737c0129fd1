#pragma once

namespace tw {
class Transform;
}

class TutorialController;

// The swipe hint of the play scene, laid out on a 1080 x 1920 canvas: a hand between
// two arrows over a ring, below the ball.
class TutorialHint {
public:
    static TutorialController* Build(tw::Transform* canvas);
};
