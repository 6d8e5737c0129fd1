#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace tw {
class RectTransform;
}

// The shop's moment after a purchase: the gems paid fly from the balance to the new
// ball, one after another, and the ball pops as the first lands. The gem pictures are
// made with the template and wait hidden between purchases; the moment never holds the
// tap lock, so the player can go on at once.
class PurchaseCelebration : public tw::Component {
public:
    static constexpr float kFlightSeconds = 0.45f;
    static constexpr float kLaunchGap = 0.06f;
    static constexpr float kPopScale = 1.3f;
    static constexpr float kPopSeconds = 0.15f;

    std::vector<tw::Ref<tw::RectTransform>> gems;  // the flying pictures, hidden at rest
    tw::Ref<tw::RectTransform> from;               // where the gems leave (the balance)
    tw::Ref<tw::RectTransform> to;                 // where they land (the ball)

    // Starts the moment again from its beginning.
    void Play();
    // Gems are on their way.
    bool IsPlaying() const { return _inAir > 0; }

protected:
    void OnDisable() override;

private:
    void Land(tw::RectTransform* gem);
    int _inAir = 0;
};
