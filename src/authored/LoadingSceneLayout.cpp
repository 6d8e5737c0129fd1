/*
 * Builds the loading screen and the managers that outlast it. Build opens a build scope, makes the
 * managers, then a canvas carrying the LoadingScene component, and fills that canvas from back to
 * front: sky, title, tower with the ball, progress bar. BuildProgress hands the bar and the
 * percent text to LoadingScene, while the ball is moved by its own small component, which needs
 * nothing from the loading itself. BuildManagers and BuildSky take no state from the screen, so
 * other scenes can call them on their own.
 */
#include "authored/LoadingSceneLayout.h"

#include <cmath>

#include "authored/FlowUi.h"
#include "authored/ServiceContent.h"
#include "content/CloudAccess.h"
#include "content/Downloads.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/GameManager.h"
#include "play/Notifications.h"
#include "play/Sounds.h"
#include "screens/DesktopKeys.h"
#include "screens/LoadingScene.h"
#include "screens/ScreenAspect.h"
#include "services/SocialAccount.h"

using tw::Color;
using tw::Vector2;
using tw::Vector3;

namespace {
// Colours of the screen.
constexpr Color kSkyTop{0.47f, 0.55f, 1.0f};
constexpr Color kSkyBottom{0.98f, 0.55f, 0.78f};
constexpr Color kGlow{1, 1, 1, 0.10f};
constexpr Color kShadow{0.16f, 0.1f, 0.35f, 0.22f};
constexpr Color kFloorTop{0.99f, 0.98f, 1.0f};
constexpr Color kFloorSide{0.78f, 0.74f, 0.92f};
constexpr Color kPole{0.12f, 0.78f, 0.8f};
constexpr Color kBarTrack{0.18f, 0.12f, 0.42f, 0.35f};
constexpr Color kBarFill{1.0f, 0.86f, 0.3f};
constexpr Color kTitleShadow{0.2f, 0.1f, 0.45f, 0.35f};

// Layout on the 1080 x 1920 canvas (centre origin).
constexpr float kTitleY = 520.0f;
constexpr float kTitleSize = 140.0f;  // as on the home screen
constexpr float kRingY = -120.0f;
constexpr Vector2 kRingSize{560, 150};
constexpr int kFloors = 3;
constexpr float kFloorGap = 130.0f;
constexpr float kFloorDepth = 16.0f;
constexpr float kPoleWidth = 84.0f;
constexpr float kFloorHaze = 0.22f;
constexpr float kBallSize = 170.0f;
constexpr float kBallRest = kRingY - 12.0f;  // the ball's centre height when it touches the ring
constexpr float kBallRise = 330.0f;
constexpr float kBounceSeconds = 0.9f;
constexpr float kSquash = 0.78f;
constexpr float kBarY = -600.0f;
constexpr float kBarWidth = 904.0f;
constexpr float kBarHeight = 56.0f;
constexpr float kPercentY = -690.0f;
constexpr float kPercentSize = 56.0f;

// Hops the ball on the ring: a parabola with a squash as it lands, and its shadow
// shrinking as it rises.
class LoadingBall : public tw::Component {
public:
    tw::Ref<tw::RectTransform> ball;
    tw::Ref<tw::RectTransform> shadow;

protected:
    // Does nothing once the ball is gone; the shadow is optional and is checked separately.
    void Update() override {
        tw::RectTransform* b = ball.Get();
        if (!b) return;
        // p runs from 0 to 1 over each 0.9 s hop, and 4p(1 - p) turns it into a parabola that is 0
        // at both ends and 1 halfway. At p = 0.5 the ball stands at -132 + 330 = 198; at p = 0.25,
        // up is 0.75 and the height 115.5.
        const float p = std::fmod(tw::Time::time(), kBounceSeconds) / kBounceSeconds;
        const float up = 4.0f * p * (1.0f - p);
        b->SetAnchoredPosition(Vector2(0, kBallRest + up * kBallRise));
        // Landing is above zero only while up is below 1/6, roughly the first and last 4% of a
        // hop. On the ring it is 1, so the ball is 0.78 high and 1 / 0.78 = 1.28 wide; the
        // reciprocal keeps width times height constant, so the ball seems to keep its volume.
        const float landing = std::max(0.0f, 1.0f - up * 6.0f);  // near the ring
        const float squash = 1.0f - (1.0f - kSquash) * landing;
        b->SetLocalScale(Vector3(1.0f / squash, squash, 1.0f));
        if (tw::RectTransform* s = shadow.Get()) s->SetLocalScale(Vector3(1.0f - 0.45f * up, 1.0f - 0.45f * up, 1.0f));
    }
};

// Gives each manager a game object of its own. T must be a component with an isPersistence member,
// which is set here so that no caller can forget it.
template <class T>
T* MakeManager(const char* name) {
    T* manager = tw::GameObject::Create(name)->AddComponent<T>();
    manager->isPersistence = true;
    return manager;
}

// Takes the clip's name relative to the Sounds folder, so "collect" loads "Sounds/collect".
tw::AudioClip* Clip(const char* name) { return tw::Resources::Load<tw::AudioClip>(std::string("Sounds/") + name); }
}  // namespace

void LoadingSceneLayout::BuildManagers() {
    MakeManager<GameManager>("GameManager");
    MakeManager<CloudAccess>("CloudAccess");
    MakeManager<Downloads>("Downloads");
    MakeManager<SocialAccount>("SocialAccount");
    MakeManager<Notifications>("Notifications");
    MakeManager<DesktopKeys>("DesktopKeys");
    AddServiceManagers();  // ads, analytics and game services
    Sounds* sounds = MakeManager<Sounds>("Sounds");
    sounds->btnClicked = Clip("button_click");
    sounds->cooldown = Clip("countdown_tick");
    sounds->hitAndDie = Clip("hit_and_die");
    sounds->floorBreak = Clip("floor_break");
    sounds->sfxShowPopup = Clip("popup_show");
    sounds->sfxHidePopup = Clip("popup_hide");
    sounds->collect = Clip("collect");
}

void LoadingSceneLayout::BuildSky(tw::Transform* canvas) {
    // The lower colour fills the whole screen and the gradient, tinted with the upper colour, lies
    // over it as a child. Both are stretched to their parent, so they cover displays that are not
    // 1080 x 1920; the sizes passed at creation do not matter after that.
    tw::Image* sky = FlowUi::MakeImage("Background", canvas, "White", Vector2(0), Vector2(1080, 1920), kSkyBottom);
    FlowUi::RectOf(sky->transform())->Stretch();
    tw::Image* top = FlowUi::MakeImage("Sky", sky->transform(), "Gradient Vertical", Vector2(0), Vector2(0), kSkyTop);
    FlowUi::RectOf(top->transform())->Stretch();
    // Soft discs drifting in the sky.
    const struct {
        Vector2 at;
        float size;
    } glows[] = {{{-380, 700}, 420}, {{420, 260}, 300}, {{-300, -380}, 260}, {{360, -820}, 480}, {{40, 900}, 180}};
    // Positions are from the canvas centre. Some discs run past the edge on purpose of the layout:
    // the one at y -820, 480 across, reaches down to -1060 while the canvas ends at -960.
    for (const auto& g : glows) FlowUi::MakeImage("Glow", canvas, "Circle", g.at, Vector2(g.size), kGlow);
}

namespace {

void BuildTitle(tw::Transform* canvas) {
    tw::Text* title =
        FlowUi::MakeText("Title", canvas, "Tumblewick", kTitleSize, Vector2(0, kTitleY), Vector2(1000, 220));
    title->SetFonts(&tw::Font::Title(), &tw::Font::Title());
    title->SetShadow(tw::Text::Effect{kTitleShadow, Vector2(0, -10)});
}

void BuildBouncingBall(tw::Transform* canvas) {
    tw::RectTransform* stage = FlowUi::MakeRect("Stage", canvas, Vector2(0), Vector2(1080, 900));
    // A short tower: a pole through three floors, the top one carrying the ball.
    const float poleTop = kRingY, poleBottom = kRingY - (kFloors - 1) * kFloorGap - kFloorDepth;
    // The pole runs from the top floor down to the underside of the lowest one: -120 to -120 - 2 *
    // 130 - 16 = -396, so it is 276 long and centred on -258.
    FlowUi::MakeImage("Pole", stage, "White", Vector2(0, (poleTop + poleBottom) / 2),
                      Vector2(kPoleWidth, poleTop - poleBottom), kPole);
    // Counts down so that the lowest floor is made first and each higher one is drawn over it. The
    // floors lie at y -380, -250 and -120, with 0.44, 0.22 and 0 of the sky's colour mixed in.
    for (int i = kFloors - 1; i >= 0; --i) {
        const float y = kRingY - static_cast<float>(i) * kFloorGap;
        // Lower floors take on the sky's colour, as if further away.
        const float depth = kFloorHaze * static_cast<float>(i);
        // The same ellipse 16 units lower shows below the floor's edge and gives it thickness, so
        // it has to be made before the floor.
        FlowUi::MakeImage("Floor Side", stage, "Circle", Vector2(0, y - kFloorDepth), kRingSize,
                          tw::Lerp(kFloorSide, kSkyBottom, depth));
        tw::Image* top = FlowUi::MakeImage("Floor", stage, "Circle", Vector2(0, y), kRingSize,
                                           tw::Lerp(kFloorTop, kSkyBottom, depth));
        FlowUi::MakeImage("Hole", top->transform(), "Circle", Vector2(0),
                          Vector2(kPoleWidth * 1.4f, kPoleWidth * 0.42f), kPole);
    }
    tw::Image* shadow = FlowUi::MakeImage("Shadow", stage, "Circle", Vector2(0, kRingY + 4), Vector2(190, 50), kShadow);
    tw::Image* ball = FlowUi::MakeImage("Ball", stage, "Ball 1", Vector2(0, kBallRest), Vector2(kBallSize));
    // With the pivot at the bottom, the anchored position is the ball's lowest point, and the
    // squash in LoadingBall scales it from there. With a centre pivot the ball would shrink away
    // from the ring as it flattens.
    FlowUi::RectOf(ball->transform())->SetPivot(Vector2(0.5f, 0.0f));
    LoadingBall* hop = stage->gameObject()->AddComponent<LoadingBall>();
    hop->ball = FlowUi::RectOf(ball->transform());
    hop->shadow = FlowUi::RectOf(shadow->transform());
}

void BuildProgress(tw::Transform* canvas, LoadingScene* loading) {
    tw::Image* track = FlowUi::MakeImage("Progress", canvas, "Bar Background", Vector2(0, kBarY),
                                         Vector2(kBarWidth, kBarHeight), kBarTrack);
    tw::Image* fill =
        FlowUi::MakeImage("Fill", track->transform(), "Bar Fill", Vector2(0), Vector2(0, kBarHeight), kBarFill);
    tw::RectTransform* fillRect = FlowUi::RectOf(fill->transform());
    // Anchor and pivot both sit at the left middle of the track, so changing only the width makes
    // the bar grow rightwards from the track's left end. The position is zeroed afterwards because
    // it is measured from the anchor.
    fillRect->SetAnchors(Vector2(0, 0.5f), Vector2(0, 0.5f));
    fillRect->SetPivot(Vector2(0, 0.5f));
    fillRect->SetAnchoredPosition(Vector2(0));
    tw::Text* percent =
        FlowUi::MakeText("Percent", canvas, "0%", kPercentSize, Vector2(0, kPercentY), Vector2(400, 90));
    percent->SetBold(true);
    percent->SetShadow(tw::Text::Effect{kTitleShadow, Vector2(0, -4)});
    // The fill's full width is the track's width, so the two must stay equal for a complete bar to
    // reach the right end.
    loading->progressWidth = kBarWidth;
    loading->loadingBar = fillRect;
    loading->loadingProcessingText = percent;
}
}  // namespace

void LoadingSceneLayout::Build() {
    // Lives until Build returns, so the managers and the whole screen are made inside one scope,
    // as BuildManagers requires.
    tw::World::BuildScope scope;
    LoadingSceneLayout::BuildManagers();
    tw::Canvas* canvas = FlowUi::MakeCanvas("Canvas Loading", 0);
    canvas->gameObject()->AddComponent<ScreenAspectSetup>();
    LoadingScene* loading = canvas->gameObject()->AddComponent<LoadingScene>();
    LoadingSceneLayout::BuildSky(canvas->transform());
    BuildTitle(canvas->transform());
    BuildBouncingBall(canvas->transform());
    BuildProgress(canvas->transform(), loading);
}
