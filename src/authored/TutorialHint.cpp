/*
 * Lays out the swipe hint under one root object and connects its parts to the TutorialController
 * that runs it. The root's canvas group covers the ring, both arrows and the hand, so the hint can
 * be treated as one unit. Build returns the controller with its references already set.
 */
#include "authored/TutorialHint.h"

#include "authored/FlowUi.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "play/TutorialController.h"

namespace {
constexpr float kHintY = -430.0f;
constexpr float kArrowX = 300.0f;
constexpr float kArrowSize = 110.0f;
constexpr float kHandSize = 180.0f;
constexpr float kCircleSize = 150.0f;
constexpr tw::Color kCircle{1, 1, 1, 0.45f};
constexpr tw::Color kArrow{1, 1, 1, 1};
}  // namespace

TutorialController* TutorialHint::Build(tw::Transform* canvas) {
    tw::RectTransform* root = FlowUi::MakeRect("Tutorial", canvas, tw::Vector2(0, kHintY), tw::Vector2(800, 300));
    auto* group = root->gameObject()->AddComponent<tw::CanvasGroup>();
    // The hint lies over the play area, so it must not catch the very swipe it asks for.
    group->blocksRaycasts = false;
    group->interactable = false;
    tw::Image* circle = FlowUi::MakeImage("Circle", root, "Circle", tw::Vector2(0), tw::Vector2(kCircleSize), kCircle);
    // Positions are relative to the root. An arrow reaches 300 + 55 = 355 from the middle, within
    // the root's half width of 400.
    tw::Image* left = FlowUi::MakeImage("Arrow Left", root, "Icon Arrow Left", tw::Vector2(-kArrowX, 0),
                                        tw::Vector2(kArrowSize), kArrow);
    tw::Image* right = FlowUi::MakeImage("Arrow Right", root, "Icon Arrow Right", tw::Vector2(kArrowX, 0),
                                         tw::Vector2(kArrowSize), kArrow);
    tw::Image* hand = FlowUi::MakeImage("Hand", root, "Icon Hand", tw::Vector2(0, -40), tw::Vector2(kHandSize));
    auto* tutorial = root->gameObject()->AddComponent<TutorialController>();
    // The controller gets these references only here, so a part that is added or replaced above
    // has to be assigned here too.
    tutorial->canvas = group;
    tutorial->hand = FlowUi::RectOf(hand->transform());
    tutorial->arrowL = left;
    tutorial->arrowR = right;
    tutorial->circle = FlowUi::RectOf(circle->transform());
    return tutorial;
}
