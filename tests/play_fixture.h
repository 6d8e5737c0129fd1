#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "authored/AuthoredContent.h"
#include "authored/PlayScene.h"
#include "config/DataManager.h"
#include "foundation/PlainSingleton.h"
#include "foundation/ResourceCache.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "play/GameController.h"
#include "play/GameplayScene.h"
#include "play/PlayReport.h"
#include "support/EngineHarness.h"

// The play scene in simulation, with small tables of its own where a test needs
// exact tuning: floors of one kind per class, and short levels.
class PlayFixture : public EngineHarness {
protected:
    // Floor classes of the fixture's floor table (one template each).
    static constexpr const char* kGaps = "000000000000000000";    // VeryEasy: all gaps
    static constexpr const char* kOneGap = "011111111111111111";  // Easy: a gap in slot 0
    static constexpr const char* kSolid = "111111111111111111";   // Medium: all white
    static constexpr const char* kDeadly = "555555555555555555";  // MediumBigObstacle: all red

    void Describe(tw::EngineDesc& desc) override {
        desc.window.width = 1080;
        desc.window.height = 1920;
    }
    void SetUp() override {
        EngineHarness::SetUp();
        mShippedRoot = tw::Resources::AssetRoot();
        RegisterAuthoredContent();
    }
    void TearDown() override {
        EngineHarness::TearDown();
        tw::Resources::SetAssetRoot(mShippedRoot);
    }

    // Replaces a built-in table for this test.
    void Table(const std::string& name, const std::string& text) {
        const std::filesystem::path root = DataDir() / "assets";
        if (tw::Resources::AssetRoot() != root) {
            std::filesystem::create_directories(root);
            for (const char* dir : {"Configs", "Images", "Sounds"})
                if (std::filesystem::exists(mShippedRoot / dir))
                    std::filesystem::copy(mShippedRoot / dir, root / dir, std::filesystem::copy_options::recursive);
            tw::Resources::SetAssetRoot(root);
        }
        std::ofstream(root / "Configs" / (name + ".csv")) << text;
        tw::Resources::UnloadAll();
        Toolkit::ResourceCache::UnloadAll();
    }
    // The fixture's four floor classes, and Arcade levels with these floor strings.
    void FixtureTowers(const std::vector<std::string>& levels, int diamonds = 0) {
        Table("floor", std::string("id,type,fixed,movable,moving_degrees,moving_speed\n") + "1,VeryEasy," + kGaps +
                           ",,,\n2,Easy," + kOneGap + ",,,\n3,Medium," + kSolid + ",,,\n4,MediumBigObstacle," +
                           kDeadly + ",,,\n" + OtherClasses());
        std::string arcade = "level,required_time,required_diamond,diamond,floors\n";
        for (std::size_t i = 0; i < levels.size(); ++i)
            arcade += std::to_string(i + 1) + ",10,1," + std::to_string(diamonds) + "," + levels[i] + "\n";
        Table("arcade", arcade);
    }
    // The classes the shipped song table asks for, all solid white.
    static std::string OtherClasses() {
        std::string rows;
        for (const char* type :
             {"MediumMovableObstacle", "Hard", "HardBigObstacle", "HardMovableObstacle", "Nightmare"})
            rows += std::to_string(10 + rows.size()) + "," + type + "," + kSolid + ",,,\n";
        return rows;
    }
    // Changes one value of the general table.
    void General(const std::string& key, const std::string& value) {
        std::ifstream in(tw::Resources::AssetRoot() / "Configs" / "general.csv");
        std::string text, line;
        while (std::getline(in, line)) text += (line.rfind(key + ",", 0) == 0 ? key + "," + value : line) + "\n";
        Table("general", text);
    }

    void Play() {
        tw::SceneManager::LoadSceneNow(PlayScene::kName);
        Step(1);
    }
    GameController& Controller() { return *tw::FindObjectOfType<GameController>(); }
    GameplayScene& Scene() { return *GameplayScene::Instance(); }

    // Presses low on the screen and holds for a frame: the start floor opens.
    void Touch(float x = 540) {
        const float now = tw::Time::time();
        input.Press(now, {x, 600});
        input.Move(now + 0.02f, {x, 600});
        input.Release(now + 0.05f, {x, 600});
    }
    // Steps until `done` holds or `seconds` have passed; whether it held.
    template <class Pred>
    bool StepUntil(Pred done, float seconds) {
        const double end = tw::Time::timeAsDouble() + seconds;
        while (tw::Time::timeAsDouble() < end) {
            if (done()) return true;
            Step(1);
        }
        return done();
    }

    std::filesystem::path mShippedRoot;
};
