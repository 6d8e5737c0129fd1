#pragma once
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace tw {
class RectTransform;
}

enum class TypeAnim { ShakeL = 0, Zoom = 1, ShakeC = 2, ZoomClaim = 3, MoveHeght = 4, Fade = 5 };

// Draws attention to an icon or a button with a looping animation. Stops while the
// app is in the background and starts again on return when IsPlayStart is set.
class AnimIcon : public tw::Component {
public:
    TypeAnim type = TypeAnim::ShakeL;
    bool isPlayStart = true;
    // MoveHeght: seconds before the stretching starts.
    float timedelay = 0.0f;
    // MoveHeght and Fade: the rectangle whose size or colour is animated.
    tw::Ref<tw::RectTransform> rectTranform;
    // ZoomClaim and Fade: the scale reached.
    float scale = 1.1f;

    void CreateAnim();
    // Stops the animation and restores the neutral look: scale 1, upright, opaque white.
    void StopAnim();

protected:
    void Start() override;
    void OnApplicationFocus(bool focus) override;

private:
    void StartOwnRoutine(tw::Routine routine);
    void Tilt(float degrees);
    tw::Routine ShakeL();
    tw::Routine ShakeC();
    tw::Routine Fade();

    tw::RoutineHandle _routine;
};
