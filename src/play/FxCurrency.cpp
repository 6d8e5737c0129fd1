/*
 * Runs reward flights on one shared effect object. Show claims a flight record and launches its
 * first icon at once; Update sends out the rest after random pauses, and each icon's tween ends in
 * Arrive. The first arrival credits the whole amount, and a later frame calls onFinish. A record
 * is freed only when its launches, its icons in the air and its finish are all done. Records are
 * passed on by index because the vector holding them can grow and move.
 */
#include "play/FxCurrency.h"

#include <algorithm>

#include "config/DataManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "play/GameStatics.h"

namespace {
constexpr double kMaxGemIcons = 5;
constexpr float kLaunchGapMin = 0.05f, kLaunchGapMax = 0.1f;
constexpr float kBurstSeconds = 0.15f;
constexpr float kBurstX = 240.0f, kBurstY = 200.0f;
constexpr float kHoldSeconds = 0.2f;
constexpr float kFlySeconds = 0.9f;
constexpr int kEffectsSortOrder = 100;

float RandomSigned(float reach) {
    const float amount = tw::Random::Range(0.0f, reach);
    return tw::Random::Range(0, 2) == 0 ? amount : -amount;
}

tw::Transform* EffectsCanvas() {
    if (tw::GameObject* canvas = tw::GameObject::FindWithTag(FxCurrency::CanvasTag)) return canvas->transform();
    // A scene without an effects canvas gets one on top of everything.
    tw::GameObject* object = tw::GameObject::CreateWith<tw::RectTransform>("Canvas FX");
    object->tag = FxCurrency::CanvasTag;
    object->AddComponent<tw::Canvas>()->sortOrder = kEffectsSortOrder;
    object->AddComponent<tw::CanvasScaler>();
    return object->transform();
}
}  // namespace

FxCurrency* FxCurrency::Create() {
    const auto* prefab = tw::Resources::Load<tw::Prefab>(TemplatePath);
    if (!prefab) {
        tw::Log::Error(std::string("[FxCurrency] Show(): no template \"") + TemplatePath + "\"");
        return nullptr;
    }
    tw::GameObject* object = tw::Instantiate(prefab, EffectsCanvas());
    FxCurrency* effect = object ? object->GetComponent<FxCurrency>() : nullptr;
    SessionInstance<FxCurrency>::Of() = effect;
    return effect;
}

void FxCurrency::Awake() {
    _flights.reserve(4);
    _idleIcons.reserve(static_cast<std::size_t>(std::max(maxObjects, 1)));
    if (!preGem) return;
    for (int i = 0; i < maxObjects; ++i) {
        tw::GameObject* icon = tw::Instantiate(preGem, transform());
        if (!icon) break;
        icon->SetActive(false);
        // Built once now, an icon's picture is rebuilt in place on its first flight.
        auto* rt = dynamic_cast<tw::RectTransform*>(icon->transform());
        if (tw::Graphic* graphic = icon->GetComponent<tw::Graphic>(); graphic && rt) graphic->Refresh(*rt);
        _idleIcons.emplace_back(icon);
    }
}

FxCurrency* FxCurrency::Prepare() {
    if (FxCurrency* effect = Instance()) return effect;
    return Create();
}

void FxCurrency::Show(CurrencyType fxType, double value, tw::Vector3 to, std::function<void()> onFinish,
                      std::function<void()> onCollideFx) {
    if (value <= 0) {
        if (onFinish) onFinish();
        return;
    }
    FxCurrency* effect = Prepare();
    // The amount is credited directly here, and onFinish still runs, but onCollideFx does not, as
    // no icon arrives.
    if (!effect || !effect->preGem) {
        // Without the effect the amount is still the player's.
        Flight flight;
        flight.type = fxType;
        flight.value = value;
        Credit(flight);
        if (onFinish) onFinish();
        return;
    }
    std::size_t index = 0;
    Flight& flight = effect->NewFlight(index);
    flight.type = fxType;
    flight.target = to;
    flight.value = value;
    flight.onFinish = std::move(onFinish);
    flight.onCollideFx = std::move(onCollideFx);
    effect->Launch(index);
}

FxCurrency::Flight& FxCurrency::NewFlight(std::size_t& index) {
    // The first free record is reused; the list grows only when every flight is still busy.
    for (index = 0; index < _flights.size(); ++index)
        if (!_flights[index].inUse) break;
    if (index == _flights.size()) _flights.emplace_back();
    Flight& flight = _flights[index];
    flight = Flight();
    flight.inUse = true;
    return flight;
}

void FxCurrency::Credit(const Flight& flight) {
    if (flight.type != CurrencyType::Gem) return;
    // The cast drops any fraction, so a value of 2.9 credits 2.
    Data().AddGold(static_cast<int>(flight.value));
}

void FxCurrency::Launch(std::size_t index) {
    GameStatics::Current().isAnimating = true;
    // Counts the flights still sending icons out, so with overlapping flights isAnimating is
    // cleared by the last of them, not the first.
    ++_launching;
    Flight& flight = _flights[index];
    // A value of 12 sends 5 icons and 3 sends 3; 2.5 sends 3, as the count runs through 0, 1 and 2
    // while below it.
    flight.max = std::min(flight.value, kMaxGemIcons);
    flight.max = std::min(flight.max, static_cast<double>(maxObjects));
    flight.count = 0;
    flight.launching = true;
    LaunchStep(flight, index);
}

// The launch loop: an icon, then a random pause; once all are out, the buttons wake.
void FxCurrency::LaunchStep(Flight& flight, std::size_t index) {
    if (flight.count < flight.max) {
        if (tw::GameObject* icon = TakeIcon()) Fly(icon->transform(), index);
        // The count goes up even when no icon could be had, so the loop still comes to its end.
        flight.count += 1;
        flight.nextLaunchTime = tw::Time::timeAsDouble() + tw::Random::Range(kLaunchGapMin, kLaunchGapMax);
        return;
    }
    flight.launching = false;
    if (--_launching == 0) {
        GameStatics::Current().isAnimating = false;
    }
}

void FxCurrency::Update() {
    const double now = tw::Time::timeAsDouble();
    for (std::size_t i = 0; i < _flights.size(); ++i) {
        // The record is looked up anew on each turn, because a callback run by Finish may start a
        // flight and move the vector's contents.
        Flight& flight = _flights[i];
        if (flight.launching && now >= flight.nextLaunchTime) LaunchStep(flight, i);
        if (flight.finished && !flight.finishDone && tw::Time::frameCount() > flight.finishFrame) Finish(i);
    }
}

tw::GameObject* FxCurrency::TakeIcon() {
    // An icon destroyed while it waited yields null and is dropped; when none is left, a new one
    // is made.
    while (!_idleIcons.empty()) {
        tw::GameObject* icon = _idleIcons.back().Get();
        _idleIcons.pop_back();
        if (icon) return icon;
    }
    return tw::Instantiate(preGem, transform());
}

void FxCurrency::Fly(tw::Transform* t, std::size_t index) {
    // The icon opens from half width to its full scale `s`. The tween ends at `s`, so a reused
    // icon starts from the same size.
    const float s = t->localScale().x;
    t->SetLocalScale(tw::Vector3(s / 2, s, s));
    t->SetLocalPosition(tw::Vector3(0));
    t->gameObject()->SetActive(true);
    if (tw::Graphic* graphic = t->GetComponent<tw::Graphic>()) {
        graphic->color.a = 0;
        tw::UiTweens::Fade(graphic, 1.0f, kBurstSeconds);
    }
    tw::Tweens::Scale(t, tw::Vector3(s), kBurstSeconds);
    tw::Tweens::LocalMove(t, tw::Vector3(RandomSigned(kBurstX), RandomSigned(kBurstY), 0), kBurstSeconds);
    _flights[index].inAir += 1;
    tw::Ref<FxCurrency> self(this);
    tw::Ref<tw::Transform> icon(t);
    // The flight waits out the burst and the hold, 0.35 seconds, then takes 0.9, so an icon lands
    // about 1.25 seconds after its launch. Five launches with pauses of at most 0.1 are normally
    // over by then, so the first arrival usually also marks the flight finished.
    tw::Tweens::Move(t, _flights[index].target, kFlySeconds)
        .SetDelay(kBurstSeconds + kHoldSeconds)
        .SetEase(tw::Ease::InQuad)
        .OnComplete([self, icon, index] {
            // The effect or the icon may be gone by the time the tween ends; then the arrival is
            // ignored.
            FxCurrency* effect = self.Get();
            tw::Transform* arrived = icon.Get();
            if (effect && arrived) effect->Arrive(arrived, index);
        });
}

void FxCurrency::Arrive(tw::Transform* icon, std::size_t index) {
    Flight& flight = _flights[index];
    // `updateTextAnim` serves as the mark that this flight's amount has been credited, so later
    // icons add nothing.
    if (!flight.updateTextAnim) {
        Credit(flight);
        flight.updateTextAnim = true;
    }
    icon->gameObject()->SetActive(false);
    _idleIcons.emplace_back(icon->gameObject());
    flight.inAir -= 1;
    if (flight.count >= flight.max && !flight.finished) {
        flight.finished = true;
        flight.finishFrame = tw::Time::frameCount();
    }
    if (flight.onCollideFx) flight.onCollideFx();
    ReleaseIfDone(_flights[index]);  // the callback may have started a flight of its own
}

// The frame after the first arrival that follows the last launch: the buttons wake
// and the caller hears once.
void FxCurrency::Finish(std::size_t index) {
    // Another flight may still be launching, and then the flag must stay set.
    if (_launching == 0) {
        GameStatics::Current().isAnimating = false;
    }
    Flight& flight = _flights[index];
    flight.finishDone = true;
    // The callback is moved out of the record before it runs, because it may call Show and make
    // the vector move its records. For the same reason the record is looked up again afterwards.
    auto onFinish = std::move(flight.onFinish);
    flight.onFinish = nullptr;
    if (onFinish) onFinish();
    ReleaseIfDone(_flights[index]);
}

// A flight's record is free again once its end was told and every icon has landed.
void FxCurrency::ReleaseIfDone(Flight& flight) {
    if (flight.finishDone && flight.inAir == 0 && !flight.launching) flight = Flight();
}
