/*
 * Checks that the ad, analytics and game service managers made in the first scene last for the
 * whole run. The Loading scene's builder adds them each time it runs, so coming back to it through
 * Home makes a second set. The Instance pointers taken after the first load must still be the ones
 * returned then.
 */
#include "authored/ServiceContent.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/GameServicesManager.h"
#include "support/GameUiFixture.h"

using namespace tw;

namespace {
class ServiceManagers : public GameUiFixture {};
}  // namespace

TEST_F(ServiceManagers, TheFirstSceneMakesThemOnceForTheWholeRun) {
    SceneManager::RegisterScene("Home", BuildTaggedCanvases);
    LoadScene("Loading", [] {
        BuildTaggedCanvases();
        AddServiceManagers();
    });
    Step();
    AdManager* ads = AdManager::Instance();
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    GameServicesManager* games = GameServicesManager::Instance();
    ASSERT_TRUE(ads && analytics && games);
    EXPECT_TRUE(ads->gameObject()->IsPersistent());
    EXPECT_TRUE(games->IsLoggedIn());  // signed in silently at start

    SceneManager::LoadSceneNow("Home");
    SceneManager::LoadSceneNow("Loading");  // a second set comes and goes again
    Step();
    EXPECT_EQ(AdManager::Instance(), ads);
    EXPECT_EQ(AnalyticsManager::Instance(), analytics);
    EXPECT_EQ(GameServicesManager::Instance(), games);
    // Equal pointers alone would not show a leftover duplicate, so the live objects are counted
    // too.
    EXPECT_EQ(FindObjectsOfType<AdManager>().size(), 1u);
}
