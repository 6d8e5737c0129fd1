#include "app/GameApp.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <random>
#include <thread>

#include "app/AutoplayBot.h"
#include "app/FrameStats.h"
#include "app/GameState.h"
#include "app/ResidentMemory.h"
#include "app/RunReport.h"
#include "app/SceneObjectCounts.h"
#include "authored/AuthoredContent.h"
#include "authored/LoadingSceneLayout.h"
#include "authored/MainZephyrScene.h"
#include "authored/SongFetchScene.h"
#include "config/DataManager.h"
#include "config/MyLocalizationManager.h"
#include "content/Downloads.h"
#include "foundation/MySingleton.h"
#include "platform/AssetFolder.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundManager.h"
#include "platform/render/RenderAssets.h"
#include "platform/services/AnalyticsOutbox.h"
#include "platform/ui/UiSystem.h"
#include "play/GameManager.h"
#include "play/PlayReport.h"
#include "screens/FitReso.h"
#include "screens/HomeReport.h"
#include "screens/Scenes.h"
#include "screens/SongFetchStep.h"
#include "screens/StoreNotice.h"

namespace {
constexpr double kDefaultStep = 1.0 / 60.0;
constexpr long long kDefaultOffscreenFrames = 300;
constexpr long long kWarmupFrames = 120;
constexpr int kExitBadFlag = 2;
// Game times at which the report samples memory: once play has begun, and once the
// screens a long run visits have loaded what they keep.
constexpr double kMemorySampleSeconds[] = {60.0, 600.0};
constexpr int kExitNoGraphics = 3;
constexpr int kExitNoContent = 1;
constexpr const char* kLogFileName = "tumblewick.log";
constexpr int kExitStoreWriteFailed = 6;
// The run met an error it cannot play on from, such as a damaged table.
constexpr int kExitBroken = 4;
// The autoplay bot misjudges about one floor in twenty-five, so a long run also
// meets deaths and the dialogs after them.
constexpr float kBotSlipChance = 0.3f;

double MsSince(GameApp::Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(GameApp::Clock::now() - start).count();
}
}  // namespace

GameApp::GameApp(AppOptions options, Clock::time_point processStart)
    : mOptions(std::move(options)), mProcessStart(processStart) {}

int GameApp::Start() {
    tw::Log::ApplyEnvironment();
    if (tw::LogLevel level; !mOptions.logLevel.empty() && tw::Log::ParseLevel(mOptions.logLevel, level))
        tw::Log::SetLevel(level);
    tw::Device::SetPersistentDataPath(mOptions.dataDir.empty() ? tw::Device::DefaultDataPath()
                                                               : std::filesystem::path(mOptions.dataDir));
    _OpenLogFile();
    if (!_FindAssets()) return kExitNoContent;
    tw::Device::SetOffline(mOptions.offline);
    tw::Device::SetContentUrl(mOptions.contentUrl);
    tw::Random::InitState(mOptions.seed ? *mOptions.seed : std::random_device{}());
    tw::Screen::width = mOptions.windowWidth;
    tw::Screen::height = mOptions.windowHeight;
    if (!tw::Preferences::Open(tw::Device::PersistentDataPath() / "prefs.sqlite")) return 1;
    if (!mOptions.language.empty()) {
        auto* localization = MyClasses::MyLocalizationManager::Instance();
        localization->LoadLanguage(*MyClasses::MyLocalizationManager::LanguageFromName(mOptions.language));
    }
    tw::AudioClip::RegisterLoader();
    tw::RenderAssets::RegisterLoaders();
    tw::UiSystem::Install();
    mRenderHost = std::make_unique<RenderHost>(mOptions);
    if (std::string error; !mRenderHost->Open(error)) {
        std::fprintf(stderr, "tumblewick: %s\n", error.c_str());
        return kExitNoGraphics;
    }
    tw::SoundManager::Open(mOptions.headless || mOptions.noRender ? tw::AudioDriver::Silent : tw::AudioDriver::Default);
    RegisterAuthoredContent();
    StoreNotice::Install();
    Data().CheckTables();  // every table the game plays from, before the first frame
    if (const int failure = _CheckSong()) return failure;
    return tw::SceneManager::LoadSceneNow(_FirstScene()) ? 0 : 1;
}

int GameApp::_CheckSong() {
    DataManager* data = &Data();
    const int songs = data->MusicHighestLevel();
    if (mOptions.song > songs) {
        std::fprintf(stderr, "tumblewick: --song %d: there are %d songs (1 to %d)\n", mOptions.song, songs, songs);
        return kExitBadFlag;
    }
    if (mOptions.mode != "music") return 0;
    const MusicModel song = data->GetMusicConfig(mOptions.song);
    if (GameManager::BuiltInClip(song) || Downloads::IsSongDownloaded(song.File_Name)) return 0;
    if (mOptions.offline || mOptions.contentUrl.empty()) {
        std::fprintf(stderr, "tumblewick: song %d (\"%s\") needs a download: start with --content-url URL\n",
                     mOptions.song, song.Namesong.c_str());
        return 1;
    }
    mFetchSong = true;
    return 0;
}

// The data folder's log file is for a player's bug report: it starts with what
// the run is made of.
void GameApp::_OpenLogFile() const {
    const std::filesystem::path file = tw::Device::PersistentDataPath() / kLogFileName;
    if (!tw::Log::OpenFile(file)) tw::Log::Warning("[GameApp] cannot write the log file " + file.string());
    tw::Log::Info(std::string("[GameApp] Tumblewick ") + TW_APP_VERSION + ", OpenGL " +
                  std::string(tw::GlApiName(mOptions.gl)) + ", data in " + tw::Device::PersistentDataPath().string());
}

bool GameApp::_FindAssets() const {
    const auto folder = tw::AssetFolder::Find();
    if (!folder) {
        std::fprintf(stderr, "tumblewick: %s\n", tw::AssetFolder::NotFoundMessage().c_str());
        return false;
    }
    tw::Resources::SetAssetRoot(*folder);
    tw::Log::Info("[GameApp] content from " + folder->string());
    return true;
}

// Music mode opens the play scene on the chosen song at once (after fetching it when
// it is not on the device), and home mode the home screen, with the managers and the
// screen class the loading screen would have made; otherwise the game starts as usual.
std::string GameApp::_FirstScene() {
    if (mOptions.mode != "music" && mOptions.mode != "home") return FirstSceneName();
    if (mOptions.mode == "music") {
        DataManager* data = &Data();
        data->GameMode = EGameMode::Music;
        data->MusicLevel = mOptions.song;
    }
    {
        const tw::World::BuildScope scope;
        LoadingSceneLayout::BuildManagers();
    }
    FitReso::Classify(tw::Device::DeviceModel(), tw::Screen::width, tw::Screen::height);
    if (mOptions.mode == "home") {
        Scenes::Current = SceneName::Home;
        return SceneNameText(SceneName::Home);
    }
    if (!mFetchSong) return MainZephyrScene::kName;
    SongFetchScene::level = mOptions.song;
    SongFetchStep::onFailed = [this] {
        std::fprintf(stderr, "tumblewick: song %d could not be downloaded\n", mOptions.song);
        mFetchFailed = true;
    };
    return SongFetchScene::kName;
}

// A download runs in real time: a simulated run waits for it a little each frame, and
// its run limits count from the end of the fetch.
void GameApp::_WhileFetching() {
    ++mFetchFrames;
    mFetchSeconds = tw::Time::timeAsDouble();
    if (mOptions.Simulated()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void GameApp::_ReportPlay(RunReport& report) {
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const PlayReport::Level& level : PlayReport::Levels())
        levels.push_back({{"mode", level.mode},
                          {"level", level.level},
                          {"result", level.result},
                          {"score", level.score},
                          {"diamonds", level.diamonds},
                          {"revives", level.revives},
                          {"gems", level.gems}});
    report.extra["levels"] = levels;
    report.extra["won"] = PlayReport::Count("won");
    report.extra["lost"] = PlayReport::Count("lost");
    report.extra["revives"] = PlayReport::Revives();
    report.extra["longest_seconds_without_a_level_end"] =
        std::round(PlayReport::LongestWithoutAnEnd(tw::Time::timeAsDouble()) * 10) / 10;
    // Only what the store holds counts as earned.
    tw::Preferences::DiscardUnsaved();
    report.extra["store_write_failures"] = tw::Preferences::WriteFailures();
    report.extra["analytics_events_dropped"] = tw::AnalyticsOutbox::DroppedEvents();
    report.extra["gems_rewarded"] = PlayReport::Gems();
    for (int c = 0; c < HomeReport::kCounters; ++c) {
        const auto counter = static_cast<HomeReport::Counter>(c);
        report.extra[HomeReport::Name(counter)] = HomeReport::Get(counter);
    }
    report.extra["gems"] = MyClasses::MySingleton<DataManager>::HasInstance() ? Data().Gold() : 0;
    // What the player's gems bought in the shop, so the gems earned can be told from those held.
    int inBalls = 0;
    if (MyClasses::MySingleton<DataManager>::HasInstance())
        for (int id = 1; id <= DataManager::BallCount; ++id) {
            const int price = Data().Balls()[static_cast<std::size_t>(id - 1)].Price;
            if (price > 0 && Data().IsBallBought(id)) inBalls += price;
        }
    report.extra["gems_in_balls"] = inBalls;
}

bool GameApp::Finished(long long frames) const {
    if (mFetchFailed || (mRenderHost && mRenderHost->QuitRequested())) return true;
    if (mShowcase && mShowcase->EndsRun()) return true;
    frames -= mFetchFrames;
    if (mOptions.frames && frames >= *mOptions.frames) return true;
    if (mOptions.seconds && tw::Time::timeAsDouble() - mFetchSeconds + 1e-9 >= *mOptions.seconds) return true;
    if (!mOptions.frames && !mOptions.seconds && mOptions.Simulated() && !mShowcase &&
        frames >= kDefaultOffscreenFrames)
        return true;
    return false;
}

void GameApp::Stop() {
    tw::Engine::ApplicationQuit();
    if (mRenderHost) mRenderHost->RememberWindow();
    GameState::Reset();  // while the drawing context still exists for the textures it frees
    mRenderHost.reset();
    tw::Log::CloseFile();
}

int GameApp::Run() {
    try {
        return _Run();
    } catch (const std::exception& error) {
        return _StopOnError(error.what());
    }
}

// One error line (on the standard error and in the log file); then the quit steps save
// what the run's managers hold (the save record, only once it was read whole), and the
// status says the run broke off.
int GameApp::_StopOnError(const std::string& what) {
    tw::Log::Error("[GameApp] Run(): stopped: " + what);
    try {
        Stop();
    } catch (const std::exception& error) {
        tw::Log::Error(std::string("[GameApp] Run(): while stopping: ") + error.what());
    }
    return kExitBroken;
}

int GameApp::_Run() {
    if (const int failure = Start()) {
        Stop();
        return failure;
    }
    FrameStats stats;
    RunReport report;
    report.cores = static_cast<int>(std::thread::hardware_concurrency());
    const double step = mOptions.fixedDt.value_or(kDefaultStep);
    const Clock::time_point loopStart = Clock::now();
    Clock::time_point last = loopStart;
    unsigned long long objectsAtWarmup = tw::World::Get().ObjectsCreated();
    long long frames = 0;
    SceneObjectCounts byScene;
    ResidentMemory::Figures memorySamples[std::size(kMemorySampleSeconds)] = {};
    std::unique_ptr<AutoplayBot> bot =
        mOptions.autoplay
            ? std::make_unique<AutoplayBot>(kBotSlipChance, static_cast<unsigned>(mOptions.seed.value_or(1)))
            : nullptr;
    if (!mOptions.showDialog.empty())
        mShowcase = std::make_unique<DialogShowcase>(mOptions.showDialog,
                                                     mOptions.headless && !mOptions.frames && !mOptions.seconds);
    while (!Finished(frames)) {
        const Clock::time_point frameStart = Clock::now();
        double dt = step;
        if (!mOptions.Simulated()) {
            dt = std::chrono::duration<double>(frameStart - last).count();
            last = frameStart;
        }
        if (bot) bot->Drive(static_cast<float>(dt));
        if (mShowcase) {
            mShowcase->Drive();
            mRenderHost->SetDrawing(mShowcase->WantsDrawing());
        }
        const bool fetching = mFetchSong && tw::SceneManager::ActiveSceneName() == SongFetchScene::kName;
        tw::Engine::Step(static_cast<float>(dt));
        if (fetching) _WhileFetching();
        stats.Add(MsSince(frameStart));
        if (!mOptions.Simulated()) mRenderHost->Pace(frameStart);
        if (frames == 0) report.startupMs = MsSince(mProcessStart);
        ++frames;
        if (frames == kWarmupFrames) {
            objectsAtWarmup = tw::World::Get().ObjectsCreated();
            byScene.Begin(tw::SceneManager::ActiveSceneName(), objectsAtWarmup);
        } else if (byScene.Begun()) {
            byScene.AfterFrame(tw::SceneManager::ActiveSceneName(), tw::World::Get().ObjectsCreated());
        }
        for (std::size_t i = 0; i < std::size(memorySamples); ++i)
            if (!memorySamples[i].residentKb && tw::Time::timeAsDouble() >= kMemorySampleSeconds[i])
                memorySamples[i] = ResidentMemory::Now();
    }
    report.frames = frames;
    report.gameSeconds = tw::Time::timeAsDouble();
    report.wallSeconds = std::chrono::duration<double>(Clock::now() - loopStart).count();
    report.frameStats = &stats;
    report.objectsCreatedAfterWarmup =
        frames >= kWarmupFrames ? tw::World::Get().ObjectsCreated() - objectsAtWarmup : 0;
    report.extra["objects_after_warmup_by_scene"] = byScene.ToJson();
    report.extra["assets"] = tw::Resources::AssetRoot().string();
    report.extra["render"] = mRenderHost->Report();
    report.extra["language"] =
        MyClasses::MyLocalizationManager::LanguageName(MyClasses::MyLocalizationManager::Instance()->Language());
    const ResidentMemory::Figures end = ResidentMemory::Now();
    for (const auto& [name, figure] : {std::pair{"rss_kb", &ResidentMemory::Figures::residentKb},
                                       std::pair{"heap_in_use_kb", &ResidentMemory::Figures::heapInUseKb},
                                       std::pair{"heap_held_kb", &ResidentMemory::Figures::heapHeldKb}})
        report.extra[name] = {{"after_first_minute", memorySamples[0].*figure},
                              {"after_ten_minutes", memorySamples[1].*figure},
                              {"end", end.*figure}};
    _ReportPlay(report);
    if (bot) report.extra["bot_taps"] = bot->Dialogs().Taps();
    const bool screenshotOk = mOptions.screenshot.empty() || mRenderHost->WriteScreenshot(mOptions.screenshot);
    const bool reportOk = mOptions.report.empty() || report.Write(mOptions.report);
    Stop();
    if (!reportOk || !screenshotOk || mFetchFailed) return 1;
    return tw::Preferences::LastWriteFailed() ? kExitStoreWriteFailed : 0;
}
