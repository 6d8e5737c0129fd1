#pragma once
#include <functional>

#include "platform/Component.h"
#include "platform/Object.h"

namespace tw {

class GameObject;

// A persistent object whose one component calls `onFrame` every Update: how a service
// back end moves its work along from the frame loop on the main thread.
class FramePump final : public Component {
public:
    std::function<void()> onFrame;

    // The pump held by `slot`, made (surviving scene changes) when it is missing.
    static void Ensure(Ref<GameObject>& slot, std::function<void()> onFrame);
    // Stops and destroys the pump held by `slot`, if any.
    static void Release(Ref<GameObject>& slot);

protected:
    void Update() override {
        if (onFrame) onFrame();
    }
};

}  // namespace tw
