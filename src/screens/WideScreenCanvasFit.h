#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace tw {
class CanvasScaler;
}

// On wide screens (tablets), makes the scene's canvases follow the screen's height.
class WideScreenCanvasFit : public tw::Component {
public:
    std::vector<tw::Ref<tw::CanvasScaler>> listCanvas;

protected:
    void Start() override;
};
