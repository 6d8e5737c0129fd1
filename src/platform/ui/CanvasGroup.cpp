/*
 * Combines nested group settings by gathering them from the element upwards and applying them from
 * the outermost down.
 */
#include "platform/ui/CanvasGroup.h"

namespace tw {

CanvasGroup::Effect CanvasGroup::Apply(const Effect& above) const {
    // An alpha of 0.5 under 0.8 gives 0.4, or 0.5 when this group ignores its parents.
    const Effect base = ignoreParentGroups ? Effect{} : above;
    return {base.alpha * alpha, base.interactable && interactable, base.blocksRaycasts && blocksRaycasts};
}

CanvasGroup::Effect CanvasGroup::Combined(const Transform* element) {
    // Collect the groups upwards, stopping at one that ignores its parents, then fold downwards.
    const CanvasGroup* chain[64];
    int count = 0;
    for (const Transform* t = element; t && count < 64; t = t->parent()) {
        const auto* rt = dynamic_cast<const RectTransform*>(t);
        if (!rt) break;
        const CanvasGroup* g = rt->links().group;
        // A disabled group is skipped, even if it ignores its parents, and the walk goes on.
        if (!g || !g->isActiveAndEnabled()) continue;
        chain[count++] = g;
        if (g->ignoreParentGroups) break;
    }
    Effect effect;
    while (count > 0) effect = chain[--count]->Apply(effect);
    return effect;
}

}  // namespace tw
