/*
 * Strength works out the pulse from the song time alone and holds no state. Begin records the
 * looks, Show derives each look afresh from that record, and End shows zero strength before
 * letting go. Because Show never builds on its own last result, it can run every frame without the
 * colours drifting. The materials must live until End has run.
 */
#include "play/BeatPulse.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/BeatMap.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"

namespace {
constexpr char kEmission[] = "_EmissionColor";
}

float BeatPulse::Strength(const tw::BeatMap& map, double time) {
    const std::optional<std::size_t> beat = map.BeatAtOrBefore(time);
    if (!beat) return 0;
    const double since = time - map.beats[*beat];
    const float peak = map.IsDownbeat(*beat) ? kDownbeatStrength : kBeatStrength;
    const tw::BeatMap::Section* section = map.SectionAt(time);
    const float loudness = section ? static_cast<float>(section->loudness) : 1.0f;
    // Loudness 0.5 gives a level of 0.35 + 0.65 * 0.5 = 0.675, so a plain beat there peaks at
    // about 0.37.
    const float level = kQuietShare + (1.0f - kQuietShare) * std::clamp(loudness, 0.0f, 1.0f);
    return peak * level * static_cast<float>(std::exp(-since / kFadeSeconds));
}

void BeatPulse::Begin(tw::Material* pole, tw::Material* backdrop, const std::vector<tw::Material*>& glows) {
    // A pulse still showing is undone first; otherwise its brightened looks would be recorded as
    // the starting ones.
    End();
    _pole = pole;
    _backdrop = backdrop;
    for (tw::Material* glow : glows)
        if (glow) _glows.emplace_back(glow, glow->color.a);
    if (_pole) _poleGlow = _pole->HasColor(kEmission) ? _pole->GetColor(kEmission) : tw::Color(0, 0, 0, 1);
    if (_backdrop) _backdropColor = _backdrop->color;
    _light = tw::RenderSettings::Current().lightIntensity;
    _shown = true;
}

void BeatPulse::Show(float strength) {
    if (!_shown) return;
    const float s = std::clamp(strength, 0.0f, 1.0f);
    if (_pole) {
        const tw::Color base = _pole->color;
        const float glow = kPoleGlow * s;
        _pole->SetColor(kEmission, tw::Color(_poleGlow.r + base.r * glow, _poleGlow.g + base.g * glow,
                                             _poleGlow.b + base.b * glow, 1));
    }
    if (_backdrop) {
        const float lift = kBackdropLift * s;
        const tw::Color c = _backdropColor;
        _backdrop->color = tw::Color(c.r + (1 - c.r) * lift, c.g + (1 - c.g) * lift, c.b + (1 - c.b) * lift, c.a);
    }
    for (auto& [glow, alpha] : _glows) glow->color.a = std::min(1.0f, alpha * (1 + kGlowGain * s));
    tw::RenderSettings::Current().lightIntensity = _light * (1 + kLightGain * s);
}

void BeatPulse::End() {
    if (!_shown) return;
    // This must come before `_shown` is cleared, since Show does nothing without it.
    Show(0);
    _shown = false;
    _pole = nullptr;
    _backdrop = nullptr;
    _glows.clear();
}
