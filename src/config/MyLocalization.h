#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace tw {
class Text;
}

namespace MyClasses {

// Shows a label's text in the player's language. The text the label carries when
// the component first comes alive is its key; on every enable the label shows the
// key's translation (between the optional prefix and suffix), and on disable the key
// again. A new label is localized with one call: MyLocalization::On(label).
class MyLocalization : public tw::Component {
public:
    MyLocalization() { mReceivesFrameCalls = false; }

    // Puts a localization on `text`'s object; its current text is the key.
    static MyLocalization* On(tw::Text* text);

    const std::string& Prefix() const { return mPrefix; }
    void SetPrefix(std::string prefix);
    const std::string& Suffix() const { return mSuffix; }
    void SetSuffix(std::string suffix);
    const std::string& Key() const { return mKey; }
    // Replaces the key; shown at the next enable or refresh.
    void SetKey(std::string key) { mKey = std::move(key); }

    // Shows the key's translation on the label now.
    void Apply();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void _UpdateFix();

    std::string mPrefix;
    std::string mSuffix;
    tw::Ref<tw::Text> mText;
    std::string mKey;
    bool mIsHasFix = false;
    bool mIsKeyTaken = false;
};

}  // namespace MyClasses
