#pragma once

#include <string_view>
#include <vector>

namespace audiogen {

enum class DrumStyle {
    PopBackbeat,
    HalfTime,
    FourOnFloor,
    House,
    Breakbeat,
    Funk,
    Sparse,
    Rush,
    BoomBap,      // laid-back kick, hats for swing
    OneDrop,      // kick and rim together on the third beat only
    Trap,         // half-time snare, skipping kick, rolling hats
    DrumAndBass,  // two-step kick under a fast backbeat
    Bossa,        // steady kick figure under a clave on the rim
    Motorik,      // straight driving eighths
    Electro,      // syncopated kick, sixteenth hats
    Ska,          // kick on the beat, snare on every offbeat
    Afrobeat,     // interlocking kick and snare, busy hats
};

struct DrumHit {
    int step;  // sixteenth inside the bar
    float velocity;
};

// One bar of kick, snare, closed-hat and open-hat hits for a groove.
class DrumPattern {
public:
    // Each line has one character per sixteenth: 'X' accent, 'x' normal, 'o' ghost, '.' rest.
    DrumPattern(std::string_view kick, std::string_view snare, std::string_view closedHat, std::string_view openHat);

    static const DrumPattern& For(DrumStyle style);

    const std::vector<DrumHit>& Kick() const { return _kick; }
    const std::vector<DrumHit>& Snare() const { return _snare; }
    const std::vector<DrumHit>& ClosedHat() const { return _closedHat; }
    const std::vector<DrumHit>& OpenHat() const { return _openHat; }

private:
    static std::vector<DrumHit> Parse(std::string_view line);

    std::vector<DrumHit> _kick;
    std::vector<DrumHit> _snare;
    std::vector<DrumHit> _closedHat;
    std::vector<DrumHit> _openHat;
};

}  // namespace audiogen
