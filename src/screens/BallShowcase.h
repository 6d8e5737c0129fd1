#pragma once
#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace tw {
class GameObject;
class Image;
class RectTransform;
}  // namespace tw

// The equipped ball's character shown off: it rocks gently from side to side and hops,
// a puff under it at each hop, its sparkles tinted in the ball's colour. On the home
// screen's play button and in the shop's preview. The picture is a lit sphere wearing
// its pattern, so it rocks in the screen's plane: turned about any other axis a flat
// picture narrows into an oval.
class BallShowcase : public tw::Component {
public:
    static constexpr float kRockDegrees = 9.0f;  // each side of upright
    static constexpr float kRockSeconds = 1.2f;  // from one side to the other
    static constexpr float kHopSeconds = 0.3f;
    static constexpr float kHomeHopHeight = 50.0f;  // inside the play button
    static constexpr float kShopHopHeight = 280.0f;

    tw::Ref<tw::RectTransform> render;             // what rocks and hops
    std::vector<tw::Ref<tw::GameObject>> listPet;  // one character per ball, index = id - 1
    std::array<tw::Ref<tw::GameObject>, 3> listFx;
    std::vector<tw::Ref<tw::Image>> listFxcolor;
    std::vector<tw::Color> listcolor;  // one tint per ball, index = id - 1
    float hopHeight = kHomeHopHeight;

    // Shows ball `select`'s character and tints the sparkles for it.
    void SetPet(int select);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    tw::Routine Hop();
};
