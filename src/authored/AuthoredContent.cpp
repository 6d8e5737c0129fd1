/*
 * Gathers the registration of materials, dialog templates and scenes into one call and names the
 * scene to open first. Scenes are handed over under a name with a build function, so registering
 * one does not build it.
 */
#include "authored/AuthoredContent.h"

#include "authored/FxCurrencyTemplates.h"
#include "authored/HomeScene.h"
#include "authored/LoadingSceneLayout.h"
#include "authored/OfferPopupTemplates.h"
#include "authored/PlayPopupTemplates.h"
#include "authored/PlayScene.h"
#include "authored/ResultPopupTemplates.h"
#include "authored/ServiceContent.h"
#include "authored/SongFetchScene.h"
#include "authored/TowerLook.h"
#include "platform/SceneManager.h"
#include "screens/SceneName.h"

void RegisterAuthoredContent() {
    TowerLook::RegisterMaterials();
    RegisterServiceTemplates();
    FxCurrencyTemplates::Register();
    OfferPopupTemplates::Register();
    PlayPopupTemplates::Register();
    ResultPopupTemplates::Register();
    tw::SceneManager::RegisterScene(LoadingSceneLayout::kName, &LoadingSceneLayout::Build);
    PlayScene::Register();
    SongFetchScene::Register();
    HomeScene::Register();
}

// The same constant registers the loading scene above, so the first scene's name is sure to have a
// builder.
std::string FirstSceneName() { return LoadingSceneLayout::kName; }
