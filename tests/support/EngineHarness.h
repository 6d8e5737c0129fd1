#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Input.h"

// Starts the engine in simulation for one test through tw::Engine::Setup: a fresh
// temporary data folder, a fixed seed, English as the device's language, no interface
// pass unless a fixture's Describe asks for it; tw::Engine::Shutdown clears it all
// afterwards. Engine headers only, so the engine's suites link nothing else.
class EngineHarness : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A fixture's changes to the description the engine starts from.
    virtual void Describe(tw::EngineDesc&) {}

    // Runs `frames` frames of `dt` seconds each, feeding the scripted input first.
    void Step(int frames = 1, float dt = 1.0f / 60.0f);
    // Runs frames until `seconds` of game time have passed.
    void StepSeconds(float seconds, float dt = 1.0f / 60.0f);
    // Registers and loads a scene built by `builder`.
    void LoadScene(const std::string& name, std::function<void()> builder);

    const std::filesystem::path& DataDir() const { return mDataDir; }
    tw::ScriptedInput input;

private:
    std::filesystem::path mDataDir;
};
