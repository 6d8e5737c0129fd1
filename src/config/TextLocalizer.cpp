/*
 * Swaps a label between its key and the key's translation as the component is enabled and
 * disabled. Changing the prefix or suffix redraws at once through Apply, which does nothing until
 * OnEnable has found the label.
 */
#include "config/TextLocalizer.h"

#include "config/LocalizationManager.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"

namespace Toolkit {

TextLocalizer* TextLocalizer::On(tw::Text* text) { return text->gameObject()->AddComponent<TextLocalizer>(); }

void TextLocalizer::SetPrefix(std::string prefix) {
    _prefix = std::move(prefix);
    UpdateFix();
    Apply();
}

void TextLocalizer::SetSuffix(std::string suffix) {
    _suffix = std::move(suffix);
    UpdateFix();
    Apply();
}

void TextLocalizer::UpdateFix() { _isHasFix = !_prefix.empty() || !_suffix.empty(); }

void TextLocalizer::Apply() {
    tw::Text* text = _text.Get();
    if (!text) return;
    const std::string translation = LocalizationManager::Instance()->LoadKey(_key);
    text->SetText(_isHasFix ? _prefix + translation + _suffix : translation);
}

void TextLocalizer::OnEnable() {
    // Without this guard, a key given to SetKey while disabled would be overwritten by the old key
    // still on the label.
    if (!_isKeyTaken) {
        _text = gameObject()->GetComponent<tw::Text>();
        if (_text) _key = _text->text();
        _isKeyTaken = true;
    }
    Apply();
}

void TextLocalizer::Start() { LocalizationManager::Instance()->Register(this); }

void TextLocalizer::OnDisable() {
    if (tw::Text* text = _text.Get()) text->SetText(_key);
}

}  // namespace Toolkit
