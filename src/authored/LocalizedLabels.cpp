/*
 * Attaches a TextLocalizer to a text; for a button it looks up the child named "Label" and does
 * the same to the text on it.
 */
#include "authored/LocalizedLabels.h"

#include "config/TextLocalizer.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

tw::Text* LocalizedLabels::Of(tw::Text* text) {
    Toolkit::TextLocalizer::On(text);
    return text;
}

tw::Button* LocalizedLabels::Of(tw::Button* button) {
    if (tw::Transform* label = button->transform()->Find("Label"))
        if (tw::Text* text = label->gameObject()->GetComponent<tw::Text>()) Of(text);
    return button;
}
