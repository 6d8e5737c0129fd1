#include "app/GameApp.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <random>
#include <thread>

#include "authored/AuthoredContent.h"
#include "authored/LoadingSceneLayout.h"
#include "authored/PlayScene.h"
#include "authored/SongFetchScene.h"
#include "config/DataManager.h"
#include "config/LocalizationManager.h"
#include "content/Downloads.h"
#include "content/PlayerSongs.h"
#include "platform/AssetFolder.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/StopSignals.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundManager.h"
#include "platform/services/AnalyticsOutbox.h"
#include "platform/services/CloudServices.h"
#include "platform/services/PushMessaging.h"
#include "platform/services/ServiceBackends.h"
#include "platform/services/ServiceSettings.h"
#include "play/GameManager.h"
#include "play/PlayReport.h"
#include "playerdata/DataGameSave.h"
#include "screens/HomeReport.h"
#include "screens/PlayerSongShelf.h"
#include "screens/RanksReport.h"
#include "screens/Scenes.h"
#include "screens/ScreenAspect.h"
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
// While a simulated run waits for a song's download (it runs in real time), the host
// gives it this long between frames.
constexpr auto kFetchWait = std::chrono::milliseconds(1);
constexpr int kExitNoGraphics = 3;
constexpr int kExitNoContent = 1;
constexpr const char* kLogFileName = "tumblewick.log";
// The content address when --content-url gives none.
constexpr const char* kContentUrlSetting = "content_url";
constexpr int kExitStoreWriteFailed = 6;
// The run met an error it cannot play on from, such as a damaged table.
constexpr int kExitBroken = 4;

double MsSince(GameApp::Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(GameApp::Clock::now() - start).count();
}
}  // namespace

GameApp::GameApp(AppOptions options, Clock::time_point processStart)
    : _options(std::move(options)), _processStart(processStart), _session(std::make_unique<GameSession>()) {}

GameApp::~GameApp() = default;

int GameApp::Start() {
    tw::StopSignals::Install();
    tw::Log::ApplyEnvironment();
    if (tw::LogLevel level; !_options.logLevel.empty() && tw::Log::ParseLevel(_options.logLevel, level))
        tw::Log::SetLevel(level);
    tw::EngineDesc desc = tw::EngineDesc::Defaults();
    desc.dataDir = _options.dataDir.empty() ? tw::Device::DefaultDataPath() : std::filesystem::path(_options.dataDir);
    tw::Device::SetPersistentDataPath(desc.dataDir);  // the log file opens before the engine, to hold its start
    // The store admits one game at a time: a second one on the folder stops here, before
    // it touches the running game's log.
    if (!tw::Preferences::Open(desc.dataDir / "prefs.sqlite")) {
        std::fprintf(stderr, "tumblewick: the preference store in %s cannot be opened\n", desc.dataDir.c_str());
        return kExitNoContent;
    }
    desc.preferences = false;  // open already
    OpenLogFile();
    const auto assets = FindAssets();
    if (!assets) return kExitNoContent;
    desc.assetRoot = *assets;
    desc.offline = _options.offline;
    ChooseContent(desc);
    desc.seed = _options.seed ? *_options.seed : std::random_device{}();
    desc.fixedStep = _options.Simulated() ? _options.fixedDt.value_or(kDefaultStep) : 0.0;
    desc.audio = _options.headless || _options.noRender ? tw::EngineDesc::Audio::Silent : tw::EngineDesc::Audio::Device;
    _renderHost = std::make_unique<RenderHost>(_options);
    _renderHost->Describe(desc);
    std::string error;
    if (const auto result = tw::Engine::Setup(std::move(desc), error); result != tw::Engine::SetupResult::Started) {
        std::fprintf(stderr, "tumblewick: %s\n", error.c_str());
        return result == tw::Engine::SetupResult::NoSurface ? kExitNoGraphics : kExitNoContent;
    }
    if (std::string problem; !DataGameSave::CheckReadable(problem)) {
        std::fprintf(stderr, "tumblewick: %s\n", problem.c_str());
        return 1;
    }
    if (!_options.language.empty()) {
        auto* localization = Toolkit::LocalizationManager::Instance();
        localization->LoadLanguage(*Toolkit::LocalizationManager::LanguageFromName(_options.language));
    }
    RegisterAuthoredContent();
    StoreNotice::Install();
    Data().CheckTables();  // every table the game plays from, before the first frame
    PlayerSongs::Load();
    if (!_options.importSong.empty()) PlayerSongShelf::Ask(_options.importSong);
    if (const int failure = CheckSong()) return failure;
    return tw::SceneManager::LoadSceneNow(FirstScene()) ? 0 : 1;
}

int GameApp::CheckSong() {
    DataManager* data = &Data();
    const int songs = data->MusicHighestLevel();
    if (_options.song > songs) {
        std::fprintf(stderr, "tumblewick: --song %d: there are %d songs (1 to %d)\n", _options.song, songs, songs);
        return kExitBadFlag;
    }
    if (_options.mode != "music") return 0;
    const MusicModel song = data->GetMusicConfig(_options.song);
    if (GameManager::BuiltInClip(song) || Downloads::IsSongDownloaded(song.fileName)) return 0;
    if (const tw::CloudServices& cloud = tw::ServiceBackends::Cloud(); !cloud.HasAddress() || !cloud.Reachable()) {
        std::fprintf(stderr,
                     "tumblewick: song %d (\"%s\") needs a download and no content can be reached (offline, "
                     "or neither a content folder nor --content-url URL)\n",
                     _options.song, song.title.c_str());
        return 1;
    }
    _fetchSong = true;
    return 0;
}

// The data folder's log file is for a player's bug report: it starts with what
// the run is made of.
void GameApp::OpenLogFile() const {
    const std::filesystem::path file = tw::Device::PersistentDataPath() / kLogFileName;
    if (!tw::Log::OpenFile(file)) tw::Log::Warning("[GameApp] cannot write the log file " + file.string());
    tw::Log::Info(std::string("[GameApp] Tumblewick ") + TW_APP_VERSION + ", OpenGL " +
                  std::string(tw::GlApiName(_options.gl)) + ", data in " + tw::Device::PersistentDataPath().string());
    if (tw::Preferences::ReplacedDamagedStore())
        tw::Log::Warning("[GameApp] the preference store was damaged: kept as prefs.sqlite.bad, started afresh");
}

std::optional<std::filesystem::path> GameApp::FindAssets() const {
    auto folder = tw::AssetFolder::Find();
    if (!folder) {
        std::fprintf(stderr, "tumblewick: %s\n", tw::AssetFolder::NotFoundMessage().c_str());
        return std::nullopt;
    }
    tw::Log::Info("[GameApp] content from " + folder->string());
    return folder;
}

void GameApp::ChooseContent(tw::EngineDesc& desc) const {
    desc.contentUrl = _options.contentUrl.empty() ? tw::ServiceSettings::Get(kContentUrlSetting) : _options.contentUrl;
    if (!desc.contentUrl.empty()) {
        tw::Log::Info("[GameApp] downloads from " + desc.contentUrl);
        return;
    }
    if (const auto folder = tw::AssetFolder::FindContent()) {
        desc.contentFolder = *folder;
        tw::Log::Info("[GameApp] downloads from the content folder " + folder->string());
    }
}

// Music mode opens the play scene on the chosen song at once (after fetching it when
// it is not on the device), and home mode the home screen, with the managers and the
// screen class the loading screen would have made; otherwise the game starts as usual.
std::string GameApp::FirstScene() {
    if (_options.mode != "music" && _options.mode != "home") return FirstSceneName();
    if (_options.mode == "music") {
        DataManager* data = &Data();
        data->gameMode = EGameMode::Music;
        data->musicLevel = _options.song;
    }
    {
        const tw::World::BuildScope scope;
        LoadingSceneLayout::BuildManagers();
    }
    ScreenAspect::Classify(tw::Device::DeviceModel(), tw::Screen::width, tw::Screen::height);
    if (_options.mode == "home") {
        Scenes::Current() = SceneName::Home;
        return SceneNameText(SceneName::Home);
    }
    if (!_fetchSong) return PlayScene::kName;
    SongFetchScene::Level() = _options.song;
    SongFetchStep::OnFailed() = [this] {
        std::fprintf(stderr, "tumblewick: song %d could not be downloaded\n", _options.song);
        _fetchFailed = true;
    };
    return SongFetchScene::kName;
}

void GameApp::ReportPlay(RunReport& report) {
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
    // The Music levels played with the beat: how many landings, and the share on a beat.
    nlohmann::ordered_json beat = nlohmann::ordered_json::array();
    for (const PlayReport::Level& level : PlayReport::Levels())
        if (level.landings > 0)
            beat.push_back(
                {{"level", level.level},
                 {"landings", level.landings},
                 {"on_beat_landing_share", std::round(1000.0 * level.onBeatLandings / level.landings) / 1000.0}});
    report.extra["beat_play_levels"] = beat;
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
    const bool tablesRead = GameSession::Current().Find<DataManager>() != nullptr;
    report.extra["gems"] = tablesRead ? Data().Gold() : 0;
    // What the player's gems bought in the shop, so the gems earned can be told from those held.
    int inBalls = 0;
    if (tablesRead)
        for (int id = 1; id <= DataManager::BallCount; ++id) {
            const int price = Data().Balls()[static_cast<std::size_t>(id - 1)].price;
            if (price > 0 && Data().IsBallBought(id)) inBalls += price;
        }
    report.extra["gems_in_balls"] = inBalls;
    // The online board the Ranks dialog showed last, as it read it.
    nlohmann::ordered_json board = nullptr;
    if (const auto& shown = RanksReport::LastShown()) {
        const auto entries = [](const std::vector<tw::LeaderboardPage::Entry>& list) {
            nlohmann::ordered_json out = nlohmann::ordered_json::array();
            for (const auto& entry : list)
                out.push_back({{"user_id", entry.userId}, {"value", entry.value}, {"rank", entry.rank}});
            return out;
        };
        board = {{"board", shown->board},
                 {"player_id", shown->page.playerId},
                 {"player_rank", shown->page.PlayerRank()},
                 {"top", entries(shown->page.top)},
                 {"around", entries(shown->page.around)}};
    }
    report.extra["ranks_board"] = board;
}

bool GameApp::Finished() const {
    if (_fetchFailed || tw::StopSignals::Received() || (_renderHost && _renderHost->QuitRequested())) return true;
    if (_showcase && _showcase->EndsRun()) return true;
    const long long frames = _frames - _fetchFrames;
    if (_options.frames && frames >= *_options.frames) return true;
    if (_options.seconds && tw::Time::timeAsDouble() - _fetchSeconds + 1e-9 >= *_options.seconds) return true;
    if (_options.levels && PlayReport::Count("won") + PlayReport::Count("lost") >= *_options.levels) return true;
    if (!_options.frames && !_options.seconds && _options.Simulated() && !_showcase &&
        frames >= kDefaultOffscreenFrames)
        return true;
    return false;
}

void GameApp::Stop() {
    if (_stopped) return;
    _stopped = true;
    tw::Engine::ApplicationQuit();
    if (_renderHost) _renderHost->RememberWindow();
    _bot.reset();
    _showcase.reset();
    _session.reset();  // the run's end, while the drawing context still exists for the textures it frees
    _renderHost.reset();
    tw::Log::CloseFile();
}

int GameApp::Run() {
    if (Begin())
        while (Frame()) DoPace();
    return End();
}

// Frame pacing is the desktop host's: a window holds the target frame rate, and a
// simulated run that waits for a download lets real time pass for it.
void GameApp::DoPace() const {
    if (!_options.Simulated())
        _renderHost->Pace(_frameStart);
    else if (_fetching)
        std::this_thread::sleep_for(kFetchWait);
}

bool GameApp::Begin() {
    try {
        if (const int failure = Start()) {
            _exit = failure;
            Stop();
            return false;
        }
        _report.cores = static_cast<int>(std::thread::hardware_concurrency());
        _loopStart = Clock::now();
        _objectsAtWarmup = tw::World::Get().ObjectsCreated();
        if (_options.autoplay)
            _bot = std::make_unique<AutoplayBot>(_options.botSlips, static_cast<unsigned>(_options.seed.value_or(1)));
        if (!_options.showDialog.empty())
            _showcase = std::make_unique<DialogShowcase>(_options.showDialog,
                                                         _options.headless && !_options.frames && !_options.seconds);
        return true;
    } catch (const std::exception& error) {
        StopOnError(error.what());
        return false;
    }
}

bool GameApp::Frame() {
    if (_exit) return false;
    try {
        if (Finished()) return false;
        _frameStart = Clock::now();
        const float dt = tw::Engine::FrameDelta();
        if (_bot) _bot->Drive(dt);
        if (_showcase) {
            _showcase->Drive();
            _renderHost->SetDrawing(_showcase->WantsDrawing());
        }
        _fetching = _fetchSong && tw::SceneManager::ActiveSceneName() == SongFetchScene::kName;
        tw::Engine::Step(dt);
        DoAfterFrame(_frameStart);
        return !Finished();
    } catch (const std::exception& error) {
        StopOnError(error.what());
        return false;
    }
}

void GameApp::DoAfterFrame(Clock::time_point frameStart) {
    if (_fetching) {  // the run's limits count from the end of the fetch
        ++_fetchFrames;
        _fetchSeconds = tw::Time::timeAsDouble();
    }
    _stats.Add(MsSince(frameStart));
    if (_frames == 0) _report.startupMs = MsSince(_processStart);
    ++_frames;
    if (_frames == kWarmupFrames) {
        _objectsAtWarmup = tw::World::Get().ObjectsCreated();
        _byScene.Begin(tw::SceneManager::ActiveSceneName(), _objectsAtWarmup);
    } else if (_byScene.Begun()) {
        _byScene.AfterFrame(tw::SceneManager::ActiveSceneName(), tw::World::Get().ObjectsCreated());
    }
    for (std::size_t i = 0; i < std::size(_memorySamples); ++i)
        if (!_memorySamples[i].residentKb && tw::Time::timeAsDouble() >= kMemorySampleSeconds[i])
            _memorySamples[i] = ResidentMemory::Now();
}

int GameApp::End() {
    if (_exit) return *_exit;
    try {
        _exit = Finish();
    } catch (const std::exception& error) {
        StopOnError(error.what());
    }
    return *_exit;
}

// The error policy's one stop: one error line (on the standard error and in the log
// file) and a note to the crash reports; then the quit steps save what the run's
// managers hold (the save record, only once it was read whole), and the status says the
// run broke off.
void GameApp::StopOnError(const std::string& what) {
    tw::Log::Error("[GameApp] Run(): stopped: " + what);
    _exit = kExitBroken;
    try {
        tw::ServiceBackends::Crashes().RecordCaught(what);
        Stop();
    } catch (const std::exception& error) {
        tw::Log::Error(std::string("[GameApp] Run(): while stopping: ") + error.what());
    }
}

int GameApp::Finish() {
    RunReport& report = _report;
    report.frames = _frames;
    report.gameSeconds = tw::Time::timeAsDouble();
    report.wallSeconds = std::chrono::duration<double>(Clock::now() - _loopStart).count();
    report.frameStats = &_stats;
    report.objectsCreatedAfterWarmup =
        _frames >= kWarmupFrames ? tw::World::Get().ObjectsCreated() - _objectsAtWarmup : 0;
    report.extra["objects_after_warmup_by_scene"] = _byScene.ToJson();
    report.extra["assets"] = tw::Resources::AssetRoot().string();
    // Where downloads come from, and the music file playing at the end.
    report.extra["content"] =
        tw::Device::ContentUrl().empty() ? tw::Device::ContentFolder().string() : tw::Device::ContentUrl();
    const tw::AudioClip* music = tw::SoundManager::CurrentMusic();
    report.extra["music"] = music ? nlohmann::json(music->file().string()) : nlohmann::json();
    report.extra["render"] = _renderHost->Report();
    report.extra["language"] =
        Toolkit::LocalizationManager::LanguageName(Toolkit::LocalizationManager::Instance()->Language());
    const ResidentMemory::Figures end = ResidentMemory::Now();
    for (const auto& [name, figure] : {std::pair{"rss_kb", &ResidentMemory::Figures::residentKb},
                                       std::pair{"heap_in_use_kb", &ResidentMemory::Figures::heapInUseKb},
                                       std::pair{"heap_held_kb", &ResidentMemory::Figures::heapHeldKb}})
        report.extra[name] = {{"after_first_minute", _memorySamples[0].*figure},
                              {"after_ten_minutes", _memorySamples[1].*figure},
                              {"end", end.*figure}};
    ReportPlay(report);
    if (_bot) report.extra["bot_taps"] = _bot->Dialogs().Taps();
    if (tw::StopSignals::Received()) report.extra["stopped_by"] = tw::StopSignals::ReceivedName();
    const bool screenshotOk = _options.screenshot.empty() || _renderHost->WriteScreenshot(_options.screenshot);
    const bool reportOk = _options.report.empty() || report.Write(_options.report);
    Stop();
    if (!reportOk || !screenshotOk || _fetchFailed) return 1;
    return tw::Preferences::LastWriteFailed() ? kExitStoreWriteFailed : 0;
}
