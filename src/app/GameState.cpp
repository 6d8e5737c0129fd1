/*
 * Shuts the engine down, then drops cached assets and puts process-wide flags, counters and the
 * dialog stack back to their starting values, so that a later run in the same process does not
 * inherit them.
 */
#include "app/GameState.h"

#include "config/ForbiddenWordList.h"
#include "content/SongBeatMaps.h"
#include "foundation/AssetBundleLoader.h"
#include "foundation/DeviceActions.h"
#include "foundation/ResourceCache.h"
#include "platform/Engine.h"
#include "play/GameStatics.h"
#include "play/PlayReport.h"
#include "screens/AnimationHelper.h"
#include "screens/HomeReport.h"
#include "screens/Popups.h"
#include "screens/Scenes.h"
#include "screens/ScreenAspect.h"
#include "screens/SongFetchStep.h"
#include "services/SocialAccount.h"

void GameState::Reset() {
    // The objects go first, while what their last hooks may read still exists.
    tw::Engine::Shutdown();
    Toolkit::ResourceCache::UnloadAll();
    Toolkit::AssetBundleLoader::UnloadAll(true);
    // The handler GameApp installs captures the app object, so it must not outlive it.
    SongFetchStep::onFailed = nullptr;
    SongBeatMaps::Clear();
    DeviceActions::IsInternetAvailable = true;
    GameStatics::Reset();
    PlayReport::Reset();
    HomeReport::Reset();
    // An entry left here would keep HomeTour waiting on a dialog instead of taking its next step.
    Popups::Stacks.clear();
    Popups::StackIgnore = false;
    Popups::_isSetStacks = false;
    AnimationHelper::multiply = -1;
    ScreenAspect::Reset();
    Scenes::Current = SceneName::Loading;
    SocialAccount::Reset();
    Toolkit::ForbiddenWordList::Unload();
}
