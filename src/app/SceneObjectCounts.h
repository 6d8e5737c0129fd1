#pragma once
#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

// The objects made after warm-up, by the scene showing at the end of the frame that
// made them, with how often each scene was entered: what one visit of a screen costs.
// A scene's build runs at the end of the frame that asked for it, so it counts for the
// scene it builds.
class SceneObjectCounts {
public:
    // From here on; `created` is the world's count of objects made so far.
    void Begin(const std::string& scene, std::uint64_t created);
    // After every frame once begun.
    void AfterFrame(const std::string& scene, std::uint64_t created);
    bool Begun() const { return _begun; }
    // {"Home": {"visits": 3, "objects": 1950, "objects_per_visit": 650}, ...}
    nlohmann::ordered_json ToJson() const;

private:
    struct Counts {
        std::uint64_t visits = 0;
        std::uint64_t objects = 0;
    };
    std::map<std::string, Counts> _scenes;
    std::string _current;
    std::uint64_t _created = 0;
    bool _begun = false;
};
