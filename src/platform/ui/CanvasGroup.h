#pragma once
#include "platform/ui/UiLinked.h"

namespace tw {

// Settings shared by everything under an element: the alpha multiplies the
// colours of every graphic below; interactable off makes every control below
// ignore the pointer; blocks-raycasts off lets the pointer pass through every
// graphic below. Nested groups combine (alphas multiply, either switch off wins)
// unless a group ignores its parents.
class CanvasGroup final : public UiLinked<CanvasGroup, &RectTransform::Links::group> {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the groups on an element and above it amount to.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // Folds this group into what the groups above it gave.
    Effect Apply(const Effect& above) const;
    // The combined effect of the enabled groups on `element` and its ancestors.
    static Effect Combined(const Transform* element);
};

}  // namespace tw
