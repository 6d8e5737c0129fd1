#include "authored/ServiceContent.h"

#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/services/UiBuilder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/Toast.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/GameServicesManager.h"
#include "services/RatingPrompt.h"

namespace {
constexpr tw::Vector2 kToastSize{1000, 160};
constexpr float kToastFontSize = 60.0f;
constexpr tw::Color kToastOutline{0.12f, 0.10f, 0.25f, 0.9f};
constexpr tw::Color kToastPill{1, 1, 1, 0.92f};

// A rich-text message in bold white with a dark outline on a dark pill, over any
// backdrop; it takes no taps.
tw::GameObject* BuildToast(tw::Transform* parent) {
    tw::RectTransform* root = tw::UiBuilder::Stretched("Toast", parent);
    auto* group = root->gameObject()->AddComponent<tw::CanvasGroup>();
    group->interactable = false;
    group->blocksRaycasts = false;
    tw::RectTransform* render = tw::UiBuilder::Rect("Render", root, {0, 91}, kToastSize);
    // On a dark pill: over a white dialog the outlined white letters were hard to read.
    tw::Image* pill = tw::UiBuilder::AddImage(render, "Panel Dark", kToastPill);
    pill->SetType(tw::Image::Type::Sliced);
    pill->raycastTarget = false;
    tw::Text* text = tw::UiBuilder::AddText(tw::UiBuilder::Stretched("TxtContent", render), "", kToastFontSize);
    text->SetBold(true);
    text->SetOutline(tw::Text::Effect{kToastOutline, {3, 3}});
    Toast* toast = root->gameObject()->AddComponent<Toast>();
    toast->canvas = group;
    toast->render = render;
    toast->txtContent = text;
    group->alpha = 0;
    return root->gameObject();
}

template <class T>
void AddPersistent(const char* name) {
    T* manager = tw::GameObject::Create(name)->AddComponent<T>();
    manager->isPersistence = true;
}
}  // namespace

void RegisterServiceTemplates() {
    tw::Resources::RegisterPrefab(Toast::TemplatePath, BuildToast);
    AdManager::OnShowMessage() = [](const std::string& message) { Toast::Show(message); };
}

void AddServiceManagers() {
    const tw::World::BuildScope scope;  // the flags are set before the managers come alive
    AddPersistent<AdManager>("AdManager");
    AddPersistent<AnalyticsManager>("AnalyticsManager");
    AddPersistent<GameServicesManager>("GameServicesManager");
    AddPersistent<RatingPrompt>("RatingPrompt");
}
