/*
 * Writes a level's score and best to their labels and switches between the plain caption and the
 * animated new-best label.
 */
#include "screens/ResultScoreView.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Tween.h"

void ResultScoreView::Show(const LevelScore& score) {
    if (txtScore) txtScore->SetText(std::to_string(score.score));
    if (txtBest) txtBest->SetText(std::to_string(score.best));
    if (txtBestCaption) txtBestCaption->gameObject()->SetActive(!score.isNewBest);
    if (!newBest) return;
    // The beat loops without end, so a repeated Show must stop it before the label is hidden or
    // popped again.
    tw::Tweens::Kill(newBest.Get());
    newBest->gameObject()->SetActive(score.isNewBest);
    if (!score.isNewBest) return;
    newBest->SetLocalScale(tw::Vector3(0));
    tw::Ref<tw::RectTransform> label = newBest;
    // The pop grows from 0 to 1, then the beat swings between 1 and 1.12.
    tw::Tweens::Scale(newBest.Get(), 1.0f, kPopSeconds).SetEase(tw::Ease::OutBack).OnComplete([label] {
        if (label)
            tw::Tweens::Scale(label.Get(), kBeatScale, kBeatSeconds)
                .SetEase(tw::Ease::InOutQuad)
                .SetLoops(-1, tw::LoopType::Yoyo);
    });
}
