#pragma once
#include "platform/Input.h"
#include "platform/Object.h"

namespace tw {
class Button;
}
class DialogPilot;
class PopupFreeGift;
class Popups;

// What the bot does on the home screen, as a player would, with taps and drags of the
// pointer: it drags the song list up and back, watches the home video when its button
// is shown and ready, claims the gem gift when it is ready, and on every third visit
// (when a video is ready) watches a video for a gift of the gift list, which plays at
// once. Otherwise it buys the cheapest ball it can pay for in the shop, and then plays:
// on every other visit a song it owns from the list (Music mode), else Arcade with the
// play button.
class HomeTour {
public:
    static constexpr float kDragSeconds = 0.4f;
    static constexpr float kDragDistance = 0.25f;  // of the screen's height
    // Every this many home visits, the bot takes a video gift.
    static constexpr int kVisitsPerVideoGift = 3;

    // Feeds this frame's pointer; call before each engine step while the home screen is up.
    void Drive(float dt, DialogPilot& pilot);

private:
    enum class Step { Scroll, ScrollBack, Video, Gift, Shop, Play, Done };

    void Answer(Popups& dialog, DialogPilot& pilot);
    void Next(DialogPilot& pilot);
    // Drags the song list a quarter of the screen's height up (1) or down (-1).
    void Drag(float direction);
    // A fully shown row of a song the player owns and has the audio of, or null.
    static tw::Button* OwnedSongRow();
    // The id of the cheapest ball for sale the gems pay for, 0 when none.
    static int AffordableBall();
    // This visit is one for a video gift, and a video is ready.
    bool WantsVideoGift() const;
    // The button of a fully shown gift row that plays at once once claimed (a ball,
    // or a song on the device), or null.
    static tw::Button* GiftRow(const PopupFreeGift& gifts);

    Step _step = Step::Scroll;
    int _visit = 0;
    bool _giftTaken = false;
    bool _videoGiftTaken = false;
    bool _bought = false;
    bool _picked = false;  // the ball to buy was tapped once this visit
    tw::ScriptedInput _drag;
    float _clock = 0;
};
