#pragma once
#include <functional>
#include <string>

#include "platform/GameObject.h"
#include "platform/MathTypes.h"
#include "platform/Resources.h"
#include "platform/ui/RectTransform.h"

namespace tw {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace tw

// The standard dialog template: a full-screen root with the `root` group, the
// dimming `background` and the `panel` body (a rounded "Panel" picture with its
// group) carrying a title. Buttons go on the panel with tw::UiBuilder::MakeButton.
class PopupTemplate {
public:
    struct Parts {
        tw::RectTransform* root = nullptr;
        tw::CanvasGroup* rootGroup = nullptr;
        tw::Image* background = nullptr;
        tw::RectTransform* panel = nullptr;
        tw::CanvasGroup* panelGroup = nullptr;
        tw::Text* title = nullptr;
    };
    static constexpr float kBackgroundAlpha = 0.7f;
    static constexpr tw::Color kTitleColor{0.20f, 0.22f, 0.35f, 1};

    static Parts Build(tw::Transform* parent, const std::string& name, tw::Vector2 panelSize, const std::string& title);
    // Narrows the title, centred, so that it stays clear of `corner` (a button beside it,
    // such as the close button), whatever the language.
    static void KeepTitleClearOf(const Parts& parts, const tw::RectTransform& corner);

    // Registers a dialog template under `path`: the skeleton, the dialog component T
    // wired to its parts, then `fill` for the dialog's own widgets.
    template <class T>
    static void Register(const std::string& path, tw::Vector2 panelSize, const std::string& title,
                         std::function<void(T&, const Parts&)> fill) {
        tw::Resources::RegisterPrefab(path, [=](tw::Transform* parent) {
            const Parts parts = Build(parent, BaseName(path), panelSize, title);
            T* popup = parts.root->gameObject()->template AddComponent<T>();
            popup->root = parts.rootGroup;
            popup->background = parts.background;
            popup->panel = parts.panelGroup;
            if (fill) fill(*popup, parts);
            return parts.root->gameObject();
        });
    }

private:
    static std::string BaseName(const std::string& path);
};
