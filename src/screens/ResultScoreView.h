#pragma once
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "playerdata/BestScores.h"

// The score on a result dialog: the level's score beside the best kept for its mode.
// When the score set that best, the best's caption gives way to "NEW BEST!", which
// pops in and keeps beating while the dialog is open.
class ResultScoreView : public tw::Component {
public:
    static constexpr float kPopSeconds = 0.45f;
    static constexpr float kBeatScale = 1.12f;
    static constexpr float kBeatSeconds = 0.5f;

    tw::Ref<tw::Text> txtScore, txtBest;
    tw::Ref<tw::Text> txtBestCaption;    // "BEST"
    tw::Ref<tw::RectTransform> newBest;  // "NEW BEST!", shown for a new best only

    void Show(const LevelScore& score);
};
