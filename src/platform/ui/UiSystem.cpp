/*
 * Fills one draw list per frame from the canvas layers and finds the graphic under a pointer. Draw
 * sorts the layers and walks each one's rectangles, handing alpha, grey and clip state down by
 * value, while Walk also records raycast targets in drawing order. LateFrame routes the pointer
 * before it draws, so Raycast then works on the targets of the previous pass. Layers, targets and
 * the screen rectangle are file-level state that each Draw rebuilds.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiGrayscale.h"

namespace tw {

// What the elements above pass down to the ones below.
struct detail::UiWalkState {
    CanvasGroup::Effect group;
    bool gray = false;
    bool clipped = false;
    Rect clip;
};

namespace {
using WalkState = detail::UiWalkState;
struct RaycastTarget {
    Ref<Graphic> graphic;
    bool clipped = false;
    Rect clip;
};

std::vector<Canvas*> gLayers;
std::vector<RaycastTarget> gTargets;
Rect gScreen;  // graphics wholly outside it are not drawn

void AddClip(WalkState& state, const Rect& bounds) {
    // The first mask sets the clip and later ones only shrink it: spans 0..100 and 50..150 leave
    // 50..100.
    state.clip = state.clipped ? Rect::Intersect(state.clip, bounds) : bounds;
    state.clipped = true;
}

// Position of an object's root among the world's roots (scene roots first).
std::size_t RootIndex(const Transform* root) {
    const World& world = World::Get();
    const auto* object = root->gameObject();
    const auto& scene = world.SceneRoots();
    if (auto it = std::find(scene.begin(), scene.end(), object); it != scene.end())
        return static_cast<std::size_t>(it - scene.begin());
    const auto& persistent = world.PersistentRoots();
    // An object found in neither list gets the index past both, so it sorts last.
    return scene.size() +
           static_cast<std::size_t>(std::find(persistent.begin(), persistent.end(), object) - persistent.begin());
}

// Whether `a` comes before `b` in a depth-first walk of the hierarchy.
bool HierarchyBefore(const Transform* a, const Transform* b) {
    constexpr int kMaxDepth = 64;
    const Transform* chainA[kMaxDepth];
    const Transform* chainB[kMaxDepth];
    int depthA = 0, depthB = 0;
    for (const Transform* t = a; t && depthA < kMaxDepth; t = t->parent()) chainA[depthA++] = t;
    for (const Transform* t = b; t && depthB < kMaxDepth; t = t->parent()) chainB[depthB++] = t;
    if (chainA[depthA - 1] != chainB[depthB - 1]) return RootIndex(chainA[depthA - 1]) < RootIndex(chainB[depthB - 1]);
    // The chains run from leaf to root, so the shared root sits at depth - 1 and i = 2 is the
    // level just below it. For root/A/B, chainA is [B, A, root] and i = 2 reads chainA[1], which
    // is A. The first level that differs decides by sibling index.
    for (int i = 2; i <= std::min(depthA, depthB); ++i) {
        const Transform* x = chainA[depthA - i];
        const Transform* y = chainB[depthB - i];
        if (x != y) return x->GetSiblingIndex() < y->GetSiblingIndex();
    }
    return depthA < depthB;  // an ancestor comes before its descendants
}

// The state the elements above a nested layer pass down to it.
WalkState StateAbove(const RectTransform& rt) {
    WalkState state;
    state.group = CanvasGroup::Combined(rt.parent());
    for (const Transform* t = rt.parent(); t; t = t->parent()) {
        const auto* above = dynamic_cast<const RectTransform*>(t);
        // A plain transform ends the search, just as Walk does not descend through one.
        if (!above) break;
        const RectTransform::Links& links = above->links();
        if (links.grayscale && links.grayscale->enabled()) state.gray = true;
        if (links.mask && links.mask->enabled()) AddClip(state, above->WorldBounds());
    }
    return state;
}
}  // namespace

void UiSystem::Walk(DrawList2D& list, const RectTransform& rt, WalkState state, const Canvas* layer) {
    rt.UpdateFromParent();
    const RectTransform::Links& links = rt.mLinks;
    // Leaves out an enabled nested canvas that sorts on its own, with everything below it. The
    // comparison with `layer` lets through the canvas this walk started from.
    if (links.canvas && links.canvas != layer && links.canvas->enabled() && links.canvas->overrideSorting) return;
    if (links.group && links.group->enabled()) state.group = links.group->Apply(state.group);
    if (links.grayscale && links.grayscale->enabled()) state.gray = true;
    // Applied before the graphic is handled, so a mask, group or grayscale also affects the
    // graphic on its own element. Siblings are untouched because `state` is a copy.
    if (links.mask && links.mask->enabled()) AddClip(state, rt.WorldBounds());
    if (Graphic* g = links.graphic; g && g->enabled()) {
        g->Refresh(rt);
        if (g->screenBounds().Overlaps(gScreen))
            g->Emit(list, state.group.alpha, state.gray, state.clipped ? &state.clip : nullptr);
        // Recorded even when the graphic was off screen and not emitted. The clip is stored with
        // it because the walk's state is gone by the time Raycast runs.
        if (g->raycastTarget && state.group.blocksRaycasts) gTargets.push_back({g, state.clipped, state.clip});
    }
    for (const Transform* child : rt.children()) {
        const auto* childRect = dynamic_cast<const RectTransform*>(child);
        if (childRect && child->gameObject()->activeSelf()) Walk(list, *childRect, state, layer);
    }
}

void UiSystem::Install() {
    SpriteLibrary::RegisterLoader();
    Engine::onLateFrame = [] { LateFrame(); };
}

void UiSystem::LateFrame() {
    EventSystem::Process();
    Draw();
}

void UiSystem::Draw() {
    DrawList2D& list = DrawList2D::Frame();
    list.Clear();
    // Clearing keeps the vectors' storage, so a steady frame can refill them without allocating.
    gTargets.clear();
    gLayers.clear();
    const Vector2 screen(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
    gScreen = {0, 0, screen.x, screen.y};
    for (Canvas* canvas : Canvas::All()) {
        // Root canvases take the screen size before any layer is walked, since the rectangles
        // below are laid out from them.
        if (canvas->isRootCanvas()) canvas->FitToScreen(screen);
        if (canvas->drawsAsLayer()) gLayers.push_back(canvas);
    }
    std::sort(gLayers.begin(), gLayers.end(), [](const Canvas* a, const Canvas* b) {
        const int sa = a->effectiveSortOrder(), sb = b->effectiveSortOrder();
        if (sa != sb) return sa < sb;
        // std::sort does not keep equal elements in order, so ties need this hierarchy test to
        // draw the same way each frame.
        return HierarchyBefore(a->transform(), b->transform());
    });
    for (const Canvas* layer : gLayers) {
        const RectTransform& rt = *layer->rectTransform();
        rt.EnsureLayout();
        Walk(list, rt, layer->isRootCanvas() ? WalkState{} : StateAbove(rt), layer);
    }
}

Graphic* UiSystem::Raycast(Vector2 screen) {
    // Backwards, because the graphic drawn last lies on top.
    for (auto it = gTargets.rbegin(); it != gTargets.rend(); ++it) {
        Graphic* g = it->graphic.Get();
        // Checked again because the graphic may have been destroyed, disabled or changed since the
        // pass that listed it.
        if (!g || !g->isActiveAndEnabled() || !g->raycastTarget) continue;
        if (it->clipped && !it->clip.Contains(screen)) continue;
        const RectTransform* rt = g->rectTransform();
        if (rt && rt->ContainsScreenPoint(screen)) return g;
    }
    return nullptr;
}

const std::vector<Canvas*>& UiSystem::layers() { return gLayers; }

}  // namespace tw
