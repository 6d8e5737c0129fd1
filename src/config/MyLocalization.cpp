/*
 * Swaps a label between its key and the key's translation as the component is enabled and
 * disabled. The first enable finds the label and takes its text as the key; until then Apply has
 * no label and does nothing, so a prefix or suffix set earlier shows at that enable. Start
 * registers the component with the manager, whose Refresh calls Apply again.
 */
#include "config/MyLocalization.h"

#include "config/MyLocalizationManager.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"

namespace MyClasses {

MyLocalization* MyLocalization::On(tw::Text* text) { return text->gameObject()->AddComponent<MyLocalization>(); }

void MyLocalization::SetPrefix(std::string prefix) {
    mPrefix = std::move(prefix);
    _UpdateFix();
    Apply();
}

void MyLocalization::SetSuffix(std::string suffix) {
    mSuffix = std::move(suffix);
    _UpdateFix();
    Apply();
}

void MyLocalization::_UpdateFix() { mIsHasFix = !mPrefix.empty() || !mSuffix.empty(); }

void MyLocalization::Apply() {
    tw::Text* text = mText.Get();
    if (!text) return;
    const std::string translation = MyLocalizationManager::Instance()->LoadKey(mKey);
    text->SetText(mIsHasFix ? mPrefix + translation + mSuffix : translation);
}

void MyLocalization::OnEnable() {
    // Done once, so later enables keep a key given through SetKey instead of reading the label
    // again.
    if (!mIsKeyTaken) {
        mText = gameObject()->GetComponent<tw::Text>();
        if (mText) mKey = mText->text();
        mIsKeyTaken = true;
    }
    Apply();
}

void MyLocalization::Start() { MyLocalizationManager::Instance()->Register(this); }

void MyLocalization::OnDisable() {
    if (tw::Text* text = mText.Get()) text->SetText(mKey);
}

}  // namespace MyClasses
