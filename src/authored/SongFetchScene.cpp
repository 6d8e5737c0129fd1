/*
 * Builds the fetch scene in code: a sky image stretched over the page canvas, a separate tagged
 * popup canvas, and an object whose step component is handed the level. The level travels through
 * the game session, so a caller sets Level() before the scene is built.
 */
#include "authored/SongFetchScene.h"

#include "authored/FlowUi.h"
#include "authored/PlayHud.h"
#include "foundation/GameSession.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "screens/SongFetchStep.h"

namespace {
const tw::Color kSky{0.16f, 0.2f, 0.38f, 1};

struct FetchedLevel {
    int level = 1;
};

void Build() {
    const tw::World::BuildScope scope;
    tw::Canvas* page = FlowUi::MakeCanvas("Canvas Page", 0);
    tw::Image* sky = FlowUi::MakeImage("Background", page->transform(), "White", {0, 0}, {1080, 1920}, kSky);
    FlowUi::RectOf(sky->transform())->Stretch();
    tw::Canvas* popups = FlowUi::MakeCanvas("Canvas Popup 3", PlayHud::kPopup3SortOrder);
    popups->gameObject()->tag = "Canvas Popup 3";
    // Copied once here, so a later change to Level() does not reach a step that already exists.
    tw::GameObject::Create("Song Fetch")->AddComponent<SongFetchStep>()->level = SongFetchScene::Level();
}
}  // namespace

void SongFetchScene::Register() { tw::SceneManager::RegisterScene(kName, &Build); }

int& SongFetchScene::Level() { return GameSession::Current().Part<FetchedLevel>().level; }
