#pragma once
#include "platform/Component.h"
#include "platform/Object.h"

namespace tw {
class RectTransform;
class Text;
}  // namespace tw

// The first screen: a bar that fills on a fixed timer while the long-lived managers
// start themselves, then the play scene in Arcade mode.
class LoadingScene : public tw::Component {
public:
    float progressWidth = 904.0f;
    int minLoadingTime = 5;
    float waitTimeAfterLoadingFinished = 1.0f;
    tw::Ref<tw::RectTransform> loadingBar;
    tw::Ref<tw::Text> loadingProcessingText;

    int LoadingPercent() const { return _loadingPercent; }
    // Shows the percentage on the label and drives the bar's width.
    void SetLoadingPercent(int value);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void UpdateBar();
    void Finish();

    float _timeLoading = 0.0f;
    bool _loadingDone = false;
    bool _isReady = false;
    int _loadingPercent = 0;
};
