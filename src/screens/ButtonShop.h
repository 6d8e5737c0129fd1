#pragma once
#include "config/BallModel.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace tw {
class GameObject;
class Image;
class Text;
}  // namespace tw
class PopupShop;

// One ball of the shop's strip: its picture, a lock with the ball's price (gems, or the
// video mark) while not owned, a frame while highlighted. A tap highlights it (and equips it when owned).
class ButtonShop : public tw::Component {
public:
    tw::Ref<PopupShop> manager;
    tw::Ref<tw::Image> imgBall;
    tw::Ref<tw::GameObject> goLock;
    tw::Ref<tw::GameObject> goSelect;
    tw::Ref<tw::Text> txtPrice;  // on the lock
    int ballId = 0;

    void InitData(int Index, const BallModel& data, PopupShop* Manager);
    void Select(bool select);
    void Unselect();
    void OnSelect();

private:
    void RefreshLock();
};
