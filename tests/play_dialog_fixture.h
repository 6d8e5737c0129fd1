#pragma once
#include <memory>

#include "platform/GameObject.h"
#include "platform/services/ScriptedAdNetwork.h"
#include "platform/services/ServiceBackends.h"
#include "platform/ui/EventSystem.h"
#include "play/GameStatics.h"
#include "play_fixture.h"
#include "screens/Popups.h"
#include "services/AdManager.h"

// The play scene as its dialogs see it: the interface pass routing the pointer, a
// scripted ad network whose videos the test plays out, and the shared dialog flags
// (tap lock, pause, downloads, the dialog stack) fresh in the test's own game session.
class PlayDialogFixture : public PlayFixture {
protected:
    void Describe(tw::EngineDesc& desc) override {
        PlayFixture::Describe(desc);
        desc.userInterface = true;
    }
    void SetUp() override {
        PlayFixture::SetUp();
        tw::EventSystem::Reset();
        network = &tw::ServiceBackends::InstallAds(std::make_unique<tw::ScriptedAdNetwork>());
    }
    void TearDown() override {
        tw::EventSystem::Reset();
        PlayFixture::TearDown();
    }
    // The scene's ad manager, started.
    void StartAds() {
        tw::GameObject::Create("AdManager")->AddComponent<AdManager>();
        Step();
    }
    // Between the cases of one test: no tap lock, no pause, no open dialog.
    static void ResetDialogFlags() {
        GameStatics::Current().isAnimating = false;
        GameStatics::Current().isPause = false;
        Popups::Stacks().clear();
        Popups::StackIgnore() = false;
        Popups::IsSetStacks() = false;
    }

    tw::ScriptedAdNetwork* network = nullptr;
};
