#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/RectTransform.h"

namespace tw {

// Base of the interface components that the interface pass reads from their
// object's rectangle (canvases, groups, graphics, masks): while the component is
// alive, the rectangle points at it, so the per-frame walks need no lookups.
// They hold data for other systems and take no frame calls.
template <class T, T* RectTransform::Links::*Slot>
class UiLinked : public Component {
public:
    // The rectangle of the object; nullptr when the object has a plain transform.
    RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

protected:
    UiLinked() { mReceivesFrameCalls = false; }

    void Awake() override {
        RectTransform* rt = rectTransform();
        if (!rt) return;
        if (rt->mLinks.*Slot && rt->mLinks.*Slot != static_cast<T*>(this))
            Log::Warning("\"" + gameObject()->name +
                         "\" has two interface components of one kind; the last one is used.");
        rt->mLinks.*Slot = static_cast<T*>(this);
    }
    void OnDestroy() override {
        RectTransform* rt = rectTransform();
        if (rt && rt->mLinks.*Slot == static_cast<T*>(this)) rt->mLinks.*Slot = nullptr;
    }
};

}  // namespace tw
