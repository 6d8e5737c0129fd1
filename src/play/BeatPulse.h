#pragma once
#include <vector>

#include "platform/MathTypes.h"

namespace tw {
struct BeatMap;
class Material;
}  // namespace tw

// The play scene's pulse with the music in beat play: on each beat the tower's pole
// glows, the backdrop lightens, its soft lights shine out and the scene's light
// brightens a little, then all ease back; a bar's first beat pulses harder than the others, and a loud section harder
// than a quiet one. The pulse rises at once and fades over a fraction of a beat, so the scene breathes with the song
// and never flashes.
class BeatPulse {
public:
    static constexpr double kFadeSeconds = 0.14;  // the pulse falls to about a third in this time
    static constexpr float kBeatStrength = 0.55f, kDownbeatStrength = 1.0f;
    static constexpr float kQuietShare = 0.35f;  // a silent section's share of the full pulse
    // At a full pulse: the pole's glow, the backdrop's step toward white, the gain of the
    // backdrop's soft lights and of the scene's light.
    static constexpr float kPoleGlow = 0.25f, kBackdropLift = 0.12f, kGlowGain = 0.6f, kLightGain = 0.25f;

    // How strong the pulse is, 0 to 1, at `time` seconds into a pass of the song of `map`.
    static float Strength(const tw::BeatMap& map, double time);

    // Takes the looks the pulse starts from: the pole's and the backdrop's materials as the
    // level's theme coloured them, the materials of the backdrop's soft lights, and the
    // scene's light as the scene set it.
    void Begin(tw::Material* pole, tw::Material* backdrop, const std::vector<tw::Material*>& glows);
    // Shows the pulse at `strength` (0: the looks as they were taken).
    void Show(float strength);
    // Puts the looks back and lets go of them.
    void End();

private:
    tw::Material* _pole = nullptr;
    tw::Material* _backdrop = nullptr;
    tw::Color _poleGlow{0, 0, 0, 1}, _backdropColor{1, 1, 1, 1};
    std::vector<std::pair<tw::Material*, float>> _glows;  // each soft light and its alpha
    float _light = 0;
    bool _shown = false;
};
