#include "support/SimulatedGame.h"

#include "authored/AuthoredContent.h"
#include "config/DataManager.h"
#include "foundation/MyResourceManager.h"
#include "foundation/MySingleton.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundManager.h"
#include "platform/render/RenderAssets.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiSystem.h"

SimulatedGame::SimulatedGame(const char* folderName, unsigned seed, int width, int height)
    : mDir(std::filesystem::temp_directory_path() / folderName) {
    std::filesystem::remove_all(mDir);
    std::filesystem::create_directories(mDir);
    tw::Device::SetPersistentDataPath(mDir);
    tw::Random::InitState(seed);
    tw::Preferences::Open(mDir / "prefs.sqlite");
    tw::Screen::width = width;
    tw::Screen::height = height;
    tw::SoundManager::Open(tw::AudioDriver::Silent);
    tw::AudioClip::RegisterLoader();
    tw::RenderAssets::RegisterLoaders();
    tw::SpriteLibrary::RegisterLoader();
    tw::UiSystem::Install();
    RegisterAuthoredContent();
    MyClasses::MyResourceManager::UnloadAll();  // nothing cached from an earlier session's templates
}

SimulatedGame::~SimulatedGame() {
    tw::Engine::Shutdown();
    MyClasses::MySingleton<DataManager>::DestroyInstance();
    tw::SoundManager::Close();
    tw::Preferences::Close();
    std::filesystem::remove_all(mDir);
}
