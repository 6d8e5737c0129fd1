#pragma once
#include <functional>
#include <memory>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace tw {
class Prefab;
class Transform;
}  // namespace tw

enum class CurrencyType { Gem = 0 };

// Flying currency icons: a few gems burst out and fly to the counter; the amount is
// credited when the first one arrives. Lives on the template "Prefabs/FX/Currency/FX
// Currency", made on first use under the effects canvas (tagged "Canvas FX").
class FxCurrency : public tw::Component {
public:
    static constexpr const char* TemplatePath = "Prefabs/FX/Currency/FX Currency";
    static constexpr const char* CanvasTag = "Canvas FX";

    int maxObjects = 5;
    const tw::Prefab* preCoin = nullptr;
    const tw::Prefab* preGem = nullptr;

    // An effect is running.
    static inline bool isShow = false;
    static inline tw::Ref<FxCurrency> Instance;

    // Flies up to 5 icons to `to` (a world position), credits `value` gems at the first
    // arrival, calls `onCollideFx` at each arrival and `onFinish` once at the end.
    static void Show(CurrencyType fxType, double value, tw::Vector3 to, std::function<void()> onFinish,
                     std::function<void()> onCollideFx);

private:
    // One call of Show: its own amount, icons and callbacks, so calls that overlap
    // each credit their own amount.
    struct Flight {
        CurrencyType _type = CurrencyType::Gem;
        tw::Vector3 _target{0};
        double _value = 0;
        int _count = 0;
        double _max = 0;
        bool _updateTextAnim = false;
        bool _finished = false;
        std::function<void()> _onCollideFx;
        std::function<void()> _onFinish;
    };

    static FxCurrency* _Create();
    tw::Routine _Launch(std::shared_ptr<Flight> flight);
    tw::Routine _Fly(tw::Ref<tw::Transform> icon, std::shared_ptr<Flight> flight);
    void _Arrive(tw::Transform* icon, const std::shared_ptr<Flight>& flight);
    tw::Routine _FinishNextFrame(std::shared_ptr<Flight> flight);
    static void _Credit(const Flight& flight);

    int _launching = 0;
};
