#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Object.h"

namespace tw {
class Image;
class Text;
}  // namespace tw

// One tab of the song list: its label turns `Blue` and its highlight shows while selected.
class TabSelectMusic : public tw::Component {
public:
    tw::Ref<tw::Text> txtMain;
    tw::Ref<tw::Image> imgTab;
    tw::Color blue{0.2f, 0.45f, 0.95f, 1};

    void SetSelected(bool selected);
};
