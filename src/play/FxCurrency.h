#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/SessionInstance.h"
#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Object.h"

namespace tw {
class Prefab;
class Transform;
}  // namespace tw

enum class CurrencyType { Gem = 0 };

// Flying currency icons: a few gems burst out and fly to the counter; the amount is
// credited when the first one arrives. Lives on the template "Prefabs/FX/Currency/FX
// Currency", made under the effects canvas (tagged "Canvas FX") at the latest on first
// use. It makes `maxObjects` icons as it wakes; landed icons wait hidden under it for
// the next flight and the records of ended flights are reused, so a diamond collected
// in play creates nothing.
class FxCurrency : public tw::Component {
public:
    static constexpr const char* TemplatePath = "Prefabs/FX/Currency/FX Currency";
    static constexpr const char* CanvasTag = "Canvas FX";

    int maxObjects = 5;
    const tw::Prefab* preCoin = nullptr;
    const tw::Prefab* preGem = nullptr;

    // The effect the play field shows, or null.
    static FxCurrency* Instance() { return SessionInstance<FxCurrency>::Of().Get(); }

    // Flies up to 5 icons to `to` (a world position), credits `value` gems at the first
    // arrival, calls `onCollideFx` at each arrival and `onFinish` once at the end.
    static void Show(CurrencyType fxType, double value, tw::Vector3 to, std::function<void()> onFinish,
                     std::function<void()> onCollideFx);
    // The effect, made under the effects canvas when there is none yet, or null when
    // its template is missing. The play scene has it made with the scene, so the first
    // diamond of a run makes nothing either.
    static FxCurrency* Prepare();

    void Awake() override;
    void Update() override;

private:
    // One call of Show: its own amount, icons and callbacks, so calls that overlap
    // each credit their own amount.
    struct Flight {
        bool inUse = false;
        CurrencyType type = CurrencyType::Gem;
        tw::Vector3 target{0};
        double value = 0;
        int count = 0;
        double max = 0;
        bool updateTextAnim = false;
        bool launching = false;
        double nextLaunchTime = 0;      // when the launch loop goes on
        int inAir = 0;                  // icons on their way
        bool finished = false;          // an icon arrived after the last launch
        std::uint64_t finishFrame = 0;  // the frame it arrived in
        bool finishDone = false;        // onFinish has been called
        std::function<void()> onCollideFx;
        std::function<void()> onFinish;
    };

    static FxCurrency* Create();
    Flight& NewFlight(std::size_t& index);
    void Launch(std::size_t index);
    void LaunchStep(Flight& flight, std::size_t index);
    tw::GameObject* TakeIcon();
    void Fly(tw::Transform* icon, std::size_t index);
    void Arrive(tw::Transform* icon, std::size_t index);
    void Finish(std::size_t index);
    void ReleaseIfDone(Flight& flight);
    static void Credit(const Flight& flight);

    int _launching = 0;
    std::vector<Flight> _flights;
    std::vector<tw::Ref<tw::GameObject>> _idleIcons;
};
