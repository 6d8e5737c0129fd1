#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace tw {
class Text;
}

namespace Toolkit {

// Shows a label's text in the player's language. The text the label carries when
// the component first comes alive is its key; on every enable the label shows the
// key's translation (between the optional prefix and suffix), and on disable the key
// again. A new label is localized with one call: TextLocalizer::On(label).
class TextLocalizer : public tw::Component {
public:
    TextLocalizer() { mReceivesFrameCalls = false; }

    // Puts a localization on `text`'s object; its current text is the key.
    static TextLocalizer* On(tw::Text* text);

    const std::string& Prefix() const { return _prefix; }
    void SetPrefix(std::string prefix);
    const std::string& Suffix() const { return _suffix; }
    void SetSuffix(std::string suffix);
    const std::string& Key() const { return _key; }
    // Replaces the key; shown at the next enable or refresh.
    void SetKey(std::string key) { _key = std::move(key); }

    // Shows the key's translation on the label now.
    void Apply();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void UpdateFix();

    std::string _prefix;
    std::string _suffix;
    tw::Ref<tw::Text> _text;
    std::string _key;
    bool _isHasFix = false;
    bool _isKeyTaken = false;
};

}  // namespace Toolkit
