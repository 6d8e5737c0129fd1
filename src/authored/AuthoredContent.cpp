#include "authored/AuthoredContent.h"

#include "authored/GalleryScene.h"
#include "authored/ServiceContent.h"
#include "authored/TowerLook.h"
#include "platform/SceneManager.h"

void RegisterAuthoredContent() {
    TowerLook::RegisterMaterials();
    RegisterServiceTemplates();
    tw::SceneManager::RegisterScene("Empty", [] {});
    tw::SceneManager::RegisterScene(GalleryScene::kName, &GalleryScene::Build);
}

std::string FirstSceneName() { return GalleryScene::kName; }
