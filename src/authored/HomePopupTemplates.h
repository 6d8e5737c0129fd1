#pragma once

namespace tw {
class RectTransform;
}
class BallShowcase;

// The home screen's dialogs: the video offer, the free gifts (with their row
// template) and the ball shop.
class HomePopupTemplates {
public:
    static constexpr char kGiftRowPath[] = "Prefabs/Home/Gift Cell";

    static void Register();
    // The characters of every ball (`petSize` square) under `holder`, with the puffs and
    // the tinted sparkles of the hop.
    static void FillShowcase(BallShowcase& showcase, tw::RectTransform* holder, float petSize, float hopHeight);
};
