/*
 * Registers two prefab builders, the gem icon and the effect that uses it, each making its object
 * under the parent it is given.
 */
#include "authored/FxCurrencyTemplates.h"

#include "authored/FlowUi.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "play/FxCurrency.h"

namespace {
constexpr float kGemIconSize = 96.0f;
}

void FxCurrencyTemplates::Register() {
    // Registered before the effect, whose builder loads the gem by this path.
    tw::Resources::RegisterPrefab(kGemPath, [](tw::Transform* parent) {
        return FlowUi::MakeImage("Gem", parent, "Icon Gem", tw::Vector2(0), tw::Vector2(kGemIconSize))->gameObject();
    });
    tw::Resources::RegisterPrefab(FxCurrency::TemplatePath, [](tw::Transform* parent) {
        // Zero-sized: this object is only a point at its parent's centre that carries the effect.
        tw::RectTransform* rt = FlowUi::MakeRect("FX Currency", parent, tw::Vector2(0), tw::Vector2(0));
        FxCurrency* effect = rt->gameObject()->AddComponent<FxCurrency>();
        effect->preGem = tw::Resources::Load<tw::Prefab>(kGemPath);
        return rt->gameObject();
    });
}
