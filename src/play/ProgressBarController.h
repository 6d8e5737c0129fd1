#pragma once
#include <array>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The level progress bar of the play screen: a fill that grows toward the share of
// floors passed, the current and next level numbers, and three stars.
class ProgressBarController : public tw::Component {
public:
    static constexpr float kFullWidth = 592.0f;
    static constexpr float kHeight = 21.0f;
    static constexpr float kMinWidth = 20.0f;
    static constexpr float kFillStep = 1.5f;
    static constexpr tw::Color kGrey{0.55f, 0.55f, 0.6f, 1.0f};

    std::array<tw::Ref<tw::Image>, 3> listStar;
    tw::Ref<tw::GameObject> levelGroup;
    tw::Ref<tw::GameObject> starGroup;
    tw::Ref<tw::Image> imgProgress;
    tw::Ref<tw::Text> txtCurrentLevel, txtNextLevel;
    tw::Ref<tw::Image> imgNextLevel;
    int starGet = 0;
    float temp = 0;
    float des = 0;

    void Restart();
    void Init(int from, int max);
    void LastFloor();
    void Update() override;

private:
    void LightStar(tw::Image* star);
    int _shownLevel = -1;
};
