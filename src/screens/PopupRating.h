#pragma once
#include <any>
#include <functional>

#include "platform/Object.h"
#include "screens/Popups.h"

class AnimIcon;

// Asks the player to rate the game, between levels. Rating opens the store page and
// the question is never asked again; either way the play flow goes on after the close.
class PopupRating : public PopupInstance<PopupRating> {
public:
    static constexpr char TemplatePath[] = "Prefabs/Pop-ups/PopupRating/Popup Rating";

    tw::Ref<AnimIcon> iconEffect;

    // Opens the request; `action` runs after it closes.
    static void Show(std::function<void()> action);

    void Appear() override;

    void OnRating();
    void OnClose();
};
