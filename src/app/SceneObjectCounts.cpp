/*
 * Charges the rise of the world's object counter since the last call to the scene now showing;
 * Begin sets the baseline, so it comes first.
 */
#include "app/SceneObjectCounts.h"

void SceneObjectCounts::Begin(const std::string& scene, std::uint64_t created) {
    mBegun = true;
    mCurrent = scene;
    mCreated = created;
    ++mScenes[scene].visits;
}

void SceneObjectCounts::AfterFrame(const std::string& scene, std::uint64_t created) {
    if (scene != mCurrent) {
        mCurrent = scene;
        ++mScenes[scene].visits;
    }
    // A counter going from 650 to 700 adds 50. The difference is unsigned, so the counter must not
    // fall.
    mScenes[scene].objects += created - mCreated;
    mCreated = created;
}

nlohmann::ordered_json SceneObjectCounts::ToJson() const {
    nlohmann::ordered_json scenes = nlohmann::ordered_json::object();
    for (const auto& [name, counts] : mScenes)
        scenes[name] = {{"visits", counts.visits},
                        {"objects", counts.objects},
                        {"objects_per_visit", counts.visits ? counts.objects / counts.visits : 0}};
    return scenes;
}
