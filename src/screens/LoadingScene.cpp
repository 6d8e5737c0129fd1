/*
 * Fills a bar from elapsed time alone, then changes to the play scene. Update adds up the frame
 * times and UpdateBar turns the sum into a percentage; once the minimum time is reached,
 * _loadingDone ends the updates and Finish runs, either at once or after the configured wait.
 */
#include "screens/LoadingScene.h"

#include <algorithm>
#include <string>

#include "config/DataManager.h"
#include "foundation/DelayAndImageHelpers.h"
#include "platform/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "playerdata/DataGameSave.h"
#include "screens/Scenes.h"

namespace {
void SetBarWidth(tw::RectTransform* bar, float width) {
    if (bar) bar->SetSizeWithCurrentAnchors(tw::RectTransform::Axis::Horizontal, width);
}
}  // namespace

void LoadingScene::SetLoadingPercent(int value) {
    _loadingPercent = value;
    if (tw::Text* label = loadingProcessingText.Get()) label->SetText(std::to_string(value) + "%");
    // At 50 percent a progressWidth of 904 gives a bar 452 wide.
    SetBarWidth(loadingBar.Get(), progressWidth * static_cast<float>(value) / 100.0f);
}

void LoadingScene::Awake() { DataGameSave::CheckInit(); }

void LoadingScene::Start() { tw::Time::targetFrameRate = 60; }

void LoadingScene::Update() {
    if (_loadingDone) return;
    _timeLoading += tw::Time::deltaTime();
    UpdateBar();
}

void LoadingScene::UpdateBar() {
    const float ratio = _timeLoading / static_cast<float>(minLoadingTime);
    // With a minimum of 5 seconds, 2.5 seconds give a ratio of 0.5 and show 50%.
    if (ratio < 1.0f && !_loadingDone) {
        // Below full the bar never reads 100, whatever the rounding of the ratio.
        SetLoadingPercent(std::min(99, static_cast<int>(ratio * 100.0f)));
        return;
    }
    _loadingDone = true;
    if (tw::Text* label = loadingProcessingText.Get()) label->SetText("100%");
    SetBarWidth(loadingBar.Get(), progressWidth);
    if (waitTimeAfterLoadingFinished > 0.0f) {
        StartRoutine(DelayAndImageHelpers::CallAfterSeconds(waitTimeAfterLoadingFinished, [this] { Finish(); }));
    } else {
        Finish();
    }
}

void LoadingScene::Finish() {
    // _isReady lets the scene change happen only once.
    if (!_loadingDone || _isReady) return;
    _isReady = true;
    Data().gameMode = EGameMode::Arcade;
    Scenes::ChangeScene(SceneName::PlayScene);
}
