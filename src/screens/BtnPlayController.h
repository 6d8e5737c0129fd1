#pragma once
#include "foundation/Singleton.h"
#include "platform/Object.h"

namespace tw {
class GameObject;
}
class BallShowcase;

// The character of the equipped ball hopping on the home screen's play button. The
// shop hides it while it is open and shows it again, with the new ball, after.
class BtnPlayController : public Singleton<BtnPlayController> {
public:
    tw::Ref<BallShowcase> showcase;
    tw::Ref<tw::GameObject> object;  // the container shown on the button

    void Close();
    void Init();

protected:
    void Start() override;

private:
    void ShowBall();
};
