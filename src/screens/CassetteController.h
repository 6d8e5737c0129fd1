#pragma once
#include <array>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/MathTypes.h"
#include "platform/Object.h"

namespace tw {
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace tw

// The home screen's cassette: the selected song's name between two turning reels, an
// equaliser whose bars cycle through four colours, and a play button that makes the
// selected song's offer (as its row does) and starts it in Music mode.
class CassetteController : public Singleton<CassetteController> {
public:
    static constexpr float kReelSecondsPerTurn = 3.0f;
    static constexpr float kFloatHeight = 20.0f;
    static constexpr float kFloatSeconds = 3.0f;
    static constexpr float kColourSeconds = 1.0f;
    // The toast of a play with no song selected.
    static constexpr char kNoSongSelected[] = "Please select a song to play";

    tw::Ref<tw::Transform> circle1, circle2;
    tw::Ref<tw::Text> txtSongTitle;
    std::vector<tw::Ref<tw::Image>> listWave;
    std::array<tw::Color, 4> listColor{};
    // What floats up and down (the cassette's own rectangle when not set).
    tw::Ref<tw::RectTransform> body;

    // Shows the selected song's name; with no song chosen yet (0) the first one is
    // selected, and after a stopped preview (-1) the old name stays.
    void SetName();
    // Pays for the selected song if it must (gems, or a video after asking) and starts
    // it in Music mode, or asks for a song when none is selected.
    void OnPlay();

protected:
    void Start() override;
    void OnApplicationFocus(bool focus) override;

private:
    void StartColourCycles();
    void Cycle(tw::Ref<tw::Image> bar, std::size_t step);
};
