#include "app/GameState.h"

#include "config/DataManager.h"
#include "config/MyForbbidenTextManager.h"
#include "content/SongBeatMaps.h"
#include "foundation/MyAssetBundleManager.h"
#include "foundation/MyResourceManager.h"
#include "foundation/MySingleton.h"
#include "foundation/OSHelper.h"
#include "platform/Engine.h"
#include "play/GameStatics.h"
#include "play/PlayReport.h"
#include "playerdata/DataGameSave.h"
#include "playerdata/TrustedClock.h"
#include "screens/AnimationHelper.h"
#include "screens/FitReso.h"
#include "screens/HomeReport.h"
#include "screens/Popups.h"
#include "screens/Scenes.h"
#include "screens/SongFetchStep.h"
#include "services/FacebookManager.h"

void GameState::Reset() {
    // The objects go first, while what their last hooks may read still exists.
    tw::Engine::Shutdown();
    DataGameSave::Unload();
    TrustedClock::Reset();
    MyClasses::MySingleton<DataManager>::DestroyInstance();
    MyClasses::MyResourceManager::UnloadAll();
    MyClasses::MyAssetBundleManager::UnloadAll(true);
    SongFetchStep::onFailed = nullptr;
    SongBeatMaps::Clear();
    OSHelper::IsInternetAvailable = true;
    GameStatics::Reset();
    PlayReport::Reset();
    HomeReport::Reset();
    Popups::Stacks.clear();
    Popups::StackIgnore = false;
    Popups::_isSetStacks = false;
    AnimationHelper::multiply = -1;
    FitReso::Reset();
    Scenes::Current = SceneName::Loading;
    FacebookManager::Reset();
    MyClasses::MyForbbidenTextManager::Unload();
}
