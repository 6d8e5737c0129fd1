// The rating utility: the alert's two buttons, and the plugin calls that a desktop
// answers as a missing plugin does.
#include <fstream>

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/services/ServiceSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/RatingPrompt.h"
#include "support/BrowserStandIn.h"
#include "support/GameUiFixture.h"
#include "support/LogCapture.h"

namespace {
class RatingUtility : public GameUiFixture {
protected:
    // Runs one frame between adding the component and handing it over, so a test gets it after its
    // start-up.
    RatingPrompt* Place() {
        auto* manager = tw::GameObject::Create("RatingPrompt")->AddComponent<RatingPrompt>();
        Step();
        return manager;
    }
    // Taps the middle of a control named by its path under the alert. An alert must be open, since
    // its transform is taken before the path is checked. A wrong path ends only this helper, not
    // the calling test.
    void Press(const std::string& path) {
        tw::Transform* found = tw::GameObject::Find("Alert")->transform()->Find(path);
        ASSERT_NE(found, nullptr) << path;
        Tap(CenterOf(static_cast<const tw::RectTransform*>(found)));
    }
};
}  // namespace

TEST_F(RatingUtility, RateNowOpensTheStorePageAndLaterOnlyCloses) {
    const BrowserStandIn browser(DataDir() / "browser");
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before Reload reads it.
    std::ofstream(DataDir() / "settings.json") << R"({"store_url": "https://store.example/tumblewick"})";
    tw::ServiceSettings::Reload();
    Place();
    // Later goes first: had it opened the page too, the browser's record would hold two lines at
    // the end instead of one.
    for (const char* button : {"Later", "Rate Now"}) {
        RatingPrompt::Rate();
        Step();
        EXPECT_EQ(FindText("Alert", "Panel/Title")->text(), "Support Us");
        EXPECT_EQ(FindText("Alert", "Panel/Message")->text(),
                  "If you like our game please rate it 5 stars on Google Play!!");
        Press(std::string("Panel/Button ") + button);
        EXPECT_EQ(tw::GameObject::Find("Alert"), nullptr) << button;
    }
    EXPECT_EQ(browser.Opened("https://store.example/tumblewick"), "https://store.example/tumblewick\n");
}

TEST_F(RatingUtility, ThePluginCallsAnswerAsOffThePhone) {
    RatingPrompt* manager = Place();
    LogCapture log;
    tw::Log::SetLevel(tw::LogLevel::Warning);
    EXPECT_EQ(manager->GetElapsedTime(), 0.0);
    bool tapped = false;
    // Two strings are too few and log the count message; the three in the next call pass that
    // check and reach the platform message. Neither runs the callback.
    manager->ShowAlertDialog({"a", "b"}, [&](int) { tapped = true; });
    manager->ShowAlertDialog({"Title", "Text", "OK"}, [&](int) { tapped = true; });
    EXPECT_FALSE(tapped);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Wrong platform", "AlertView requires at least 3 strings",
                                                   "AlertView not supported on this platform"}));
}
