#pragma once
#include <string>
#include <vector>

#include "platform/Object.h"
#include "screens/Popups.h"

namespace tw {
class Image;
class Text;
}  // namespace tw

// The achievements, each with how far the player is ("7 / 20") and a bar, the
// trophy lit once it is reached.
class PopupAwards : public PopupInstance<PopupAwards> {
public:
    static constexpr char TemplatePath[] = "Prefabs/Pop-ups/PopupAwards/Popup Awards";

    struct RowView {
        tw::Ref<tw::Image> icon;
        tw::Ref<tw::Image> fill;
        tw::Ref<tw::Text> txtProgress;
    };
    // One per achievement, in GameServicesManager::Achievements' order.
    std::vector<RowView> rows;

    static void Show();
    static std::string ProgressText(int have, int goal);

    void Appear() override;
    void OnClose();
};
