/*
 * Charges each frame's growth of the world's object count to the scene showing when that frame
 * ended.
 */
#include "app/SceneObjectCounts.h"

// The scene already showing counts as a first visit; objects made earlier are charged to none.
void SceneObjectCounts::Begin(const std::string& scene, std::uint64_t created) {
    _begun = true;
    _current = scene;
    _created = created;
    ++_scenes[scene].visits;
}

void SceneObjectCounts::AfterFrame(const std::string& scene, std::uint64_t created) {
    if (scene != _current) {
        _current = scene;
        ++_scenes[scene].visits;
    }
    // From 500 to 530 objects, the scene gains 30.
    _scenes[scene].objects += created - _created;
    _created = created;
}

nlohmann::ordered_json SceneObjectCounts::ToJson() const {
    nlohmann::ordered_json scenes = nlohmann::ordered_json::object();
    for (const auto& [name, counts] : _scenes)
        scenes[name] = {{"visits", counts.visits},
                        {"objects", counts.objects},
                        {"objects_per_visit", counts.visits ? counts.objects / counts.visits : 0}};
    return scenes;
}
