#include "play/FxCurrency.h"

#include <algorithm>

#include "config/DataManager.h"
#include "foundation/MySingleton.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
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

FxCurrency* FxCurrency::_Create() {
    const auto* prefab = tw::Resources::Load<tw::Prefab>(TemplatePath);
    if (!prefab) {
        tw::Log::Error(std::string("[FxCurrency] Show(): no template \"") + TemplatePath + "\"");
        return nullptr;
    }
    tw::GameObject* object = tw::Instantiate(prefab, EffectsCanvas());
    FxCurrency* effect = object ? object->GetComponent<FxCurrency>() : nullptr;
    Instance = effect;
    return effect;
}

void FxCurrency::Show(CurrencyType fxType, double value, tw::Vector3 to, std::function<void()> onFinish,
                      std::function<void()> onCollideFx) {
    auto flight = std::make_shared<Flight>();
    flight->_type = fxType;
    flight->_target = to;
    flight->_value = value;
    flight->_onFinish = std::move(onFinish);
    flight->_onCollideFx = std::move(onCollideFx);
    if (value <= 0) {
        if (flight->_onFinish) flight->_onFinish();
        return;
    }
    FxCurrency* effect = Instance.Get();
    if (!effect) effect = _Create();
    if (!effect || !effect->preGem) {
        // Without the effect the amount is still the player's.
        _Credit(*flight);
        if (flight->_onFinish) flight->_onFinish();
        return;
    }
    effect->StartRoutine(effect->_Launch(std::move(flight)));
}

void FxCurrency::_Credit(const Flight& flight) {
    if (flight._type != CurrencyType::Gem) return;
    DataManager* data = MyClasses::MySingleton<DataManager>::Instance();
    data->SetGold(data->Gold() + static_cast<int>(flight._value));
}

tw::Routine FxCurrency::_Launch(std::shared_ptr<Flight> flight) {
    GameStatics::IsAnimating = true;
    isShow = true;
    ++_launching;
    flight->_max = std::min(flight->_value, kMaxGemIcons);
    flight->_max = std::min(flight->_max, static_cast<double>(maxObjects));
    flight->_count = 0;
    while (flight->_count < flight->_max) {
        tw::GameObject* icon = tw::Instantiate(preGem, transform());
        if (icon) StartRoutine(_Fly(icon->transform(), flight));
        flight->_count += 1;
        co_await tw::WaitForSeconds(tw::Random::Range(kLaunchGapMin, kLaunchGapMax));
    }
    if (--_launching == 0) {
        GameStatics::IsAnimating = false;
        isShow = false;
    }
}

tw::Routine FxCurrency::_Fly(tw::Ref<tw::Transform> icon, std::shared_ptr<Flight> flight) {
    tw::Transform* t = icon.Get();
    const float s = t->localScale().x;
    t->SetLocalScale(tw::Vector3(s / 2, s, s));
    t->SetLocalPosition(tw::Vector3(0));
    if (tw::Graphic* graphic = t->GetComponent<tw::Graphic>()) {
        graphic->color.a = 0;
        tw::UiTweens::Fade(graphic, 1.0f, kBurstSeconds);
    }
    tw::Tweens::Scale(t, tw::Vector3(s), kBurstSeconds);
    tw::Tweens::LocalMove(t, tw::Vector3(RandomSigned(kBurstX), RandomSigned(kBurstY), 0), kBurstSeconds);
    co_await tw::WaitForSeconds(kBurstSeconds + kHoldSeconds);
    if (!icon) co_return;
    tw::Ref<FxCurrency> self(this);
    tw::Tweens::Move(icon.Get(), flight->_target, kFlySeconds)
        .SetEase(tw::Ease::InQuad)
        .OnComplete([self, icon, flight] {
            FxCurrency* effect = self.Get();
            tw::Transform* arrived = icon.Get();
            if (effect && arrived) effect->_Arrive(arrived, flight);
        });
}

void FxCurrency::_Arrive(tw::Transform* icon, const std::shared_ptr<Flight>& flight) {
    if (!flight->_updateTextAnim) {
        _Credit(*flight);
        flight->_updateTextAnim = true;
    }
    tw::Destroy(icon->gameObject());
    if (flight->_onCollideFx) flight->_onCollideFx();
    if (flight->_count >= flight->_max && !flight->_finished) {
        flight->_finished = true;
        StartRoutine(_FinishNextFrame(flight));
    }
}

tw::Routine FxCurrency::_FinishNextFrame(std::shared_ptr<Flight> flight) {
    co_await tw::NextFrame{};
    if (_launching == 0) {
        GameStatics::IsAnimating = false;
        isShow = false;
    }
    if (auto onFinish = std::exchange(flight->_onFinish, nullptr)) onFinish();
}
