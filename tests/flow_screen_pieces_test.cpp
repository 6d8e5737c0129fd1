/*
 * Tries small pieces of the screens and their helpers one at a time: animated icons, canvas
 * fitting, the scrolling background, delayed callbacks, picture loading, the settings file and the
 * check on song names. A test builds the objects it needs in code, sets their public fields, moves
 * time on with Step or StepSeconds, and reads the result back. The icon tests share MakeIcon,
 * which builds an icon, and ExpectNeutral, which says how a stopped one must look. The tests about
 * files write into DataDir() and then ask the helper what it makes of them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "content/Downloads.h"
#include "foundation/DelayAndImageHelpers.h"
#include "foundation/DeviceActions.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "play/BackgroundMovingController.h"
#include "screens/AnimIcon.h"
#include "screens/ScreenAspect.h"
#include "screens/WideScreenCanvasFit.h"
#include "support/UiFixture.h"

using namespace tw;
namespace fs = std::filesystem;

namespace {
class ScreenPieces : public UiFixture {
protected:
    // An icon with a coloured bar, its fields set before it comes alive.
    AnimIcon* MakeIcon(TypeAnim type, bool playAtStart) {
        // Must stay open until the return, or the component could come alive with a default type
        // and no bar.
        World::BuildScope scope;
        RectTransform* icon = MakeRect("Icon", MakeCanvas()->transform());
        RectTransform* bar = MakeRect("Bar", icon);
        // Half-transparent red differs from the neutral white in both hue and alpha, so
        // ExpectNeutral fails if a stop leaves the bar's colour alone.
        bar->gameObject()->AddComponent<Image>()->color = Color(1, 0, 0, 0.5f);
        auto* anim = icon->gameObject()->AddComponent<AnimIcon>();
        anim->type = type;
        anim->isPlayStart = playAtStart;
        anim->rectTranform = bar;
        return anim;
    }
    // Scale and colour are compared exactly, so a stop has to write these values and not just come
    // near them. The rotation is read back as Euler angles and gets a small tolerance for
    // rounding.
    static void ExpectNeutral(AnimIcon* anim) {
        const Transform* t = anim->transform();
        EXPECT_EQ(t->localScale(), Vector3(1));
        EXPECT_NEAR(glm::length(t->localEulerAngles()), 0.0f, 1e-3f);
        EXPECT_EQ(anim->rectTranform.Get()->GetComponent<Image>()->color, Color::White());
    }
};
}  // namespace

TEST_F(ScreenPieces, StopAnimOnAnIconThatNeverStartedLeavesItNeutral) {
    AnimIcon* anim = MakeIcon(TypeAnim::Fade, false);
    // No frame has passed and isPlayStart is false, so nothing is running that StopAnim could
    // simply undo: it has to write the neutral pose itself, over this scale and rotation.
    anim->transform()->SetLocalScale(Vector3(1.4f));
    anim->transform()->SetLocalEulerAngles(Vector3(0, 0, 20));
    anim->StopAnim();
    ExpectNeutral(anim);
}

TEST_F(ScreenPieces, EveryAnimationStopsOnFocusLossAndOnlyPlayingIconsRestart) {
    for (const TypeAnim type : {TypeAnim::ShakeL, TypeAnim::Zoom, TypeAnim::ShakeC, TypeAnim::ZoomClaim,
                                TypeAnim::MoveHeght, TypeAnim::Fade}) {
        SCOPED_TRACE("type " + std::to_string(static_cast<int>(type)));
        // An empty scene for each type drops the icon of the pass before, so just one icon hears
        // the focus changes.
        LoadScene("Icons", [] {});
        AnimIcon* anim = MakeIcon(type, true);
        // A scale other than one before the start: a stop that merely put back the scale the icon
        // began with would give 0.8 and fail.
        anim->transform()->SetLocalScale(Vector3(0.8f));
        StepSeconds(1.3f);
        Engine::ApplicationFocus(false);
        ExpectNeutral(anim);
        StepSeconds(2.0f);
        EXPECT_EQ(anim->transform()->localScale(), Vector3(1)) << "stays still in the background";

        // The flag is read when focus returns, not just at the start. Cleared here, it must keep
        // the icon still; AnIconThatShouldPlayStartsAgainWhenTheAppReturns leaves it set and sees
        // the movement come back.
        anim->isPlayStart = false;
        Engine::ApplicationFocus(true);
        StepSeconds(1.3f);
        ExpectNeutral(anim);
    }
}

TEST_F(ScreenPieces, ZoomAndStretchMoveWhileRunning) {
    AnimIcon* zoom = MakeIcon(TypeAnim::ZoomClaim, true);
    AnimIcon* bar = MakeIcon(TypeAnim::MoveHeght, true);
    // Set after MakeIcon has closed its build scope but before the first Step, which is still
    // early enough for the wait to use it.
    bar->timedelay = 0.5f;
    Step();
    // The starting size is written in the first frame, ahead of the wait, so a bar that is still
    // waiting already has it.
    EXPECT_EQ(bar->rectTranform.Get()->sizeDelta(), Vector2(9, 23));
    StepSeconds(0.45f);
    EXPECT_EQ(bar->rectTranform.Get()->sizeDelta(), Vector2(9, 23)) << "waits Timedelay first";
    // 0.45 + 1.05 is 1.5 seconds, about one second past the half-second wait. By then the height
    // has grown by 30, from 23 to 53; the 1.5 allowed covers the frame on which the sample falls.
    StepSeconds(1.05f);
    EXPECT_NEAR(bar->rectTranform.Get()->sizeDelta().y, 53.0f, 1.5f);
    EXPECT_NEAR(zoom->transform()->localScale().x, 1.1f, 0.02f);  // at the end of the first half loop
}

TEST_F(ScreenPieces, AnIconThatShouldPlayStartsAgainWhenTheAppReturns) {
    AnimIcon* anim = MakeIcon(TypeAnim::ZoomClaim, true);
    StepSeconds(0.3f);
    Engine::ApplicationFocus(false);
    EXPECT_EQ(anim->transform()->localScale(), Vector3(1));
    Engine::ApplicationFocus(true);
    // The loop starts over from scale one, so half a second brings it near 1.1 whatever part of it
    // had run before the focus was lost.
    StepSeconds(0.5f);
    EXPECT_NEAR(anim->transform()->localScale().x, 1.1f, 0.02f);
}

TEST_F(ScreenPieces, StretchWithoutARectangleDoesNothing) {
    AnimIcon* anim = MakeIcon(TypeAnim::MoveHeght, false);
    anim->rectTranform = nullptr;
    anim->transform()->SetLocalScale(Vector3(0.7f));
    // With no rectangle to stretch, CreateAnim must return without touching the icon. The scale of
    // 0.7 shows that it does not even reset it to neutral.
    anim->CreateAnim();
    StepSeconds(1.0f);
    EXPECT_EQ(anim->transform()->localScale(), Vector3(0.7f));
}

TEST_F(ScreenPieces, WideScreensMakeCanvasesFollowTheHeight) {
    struct Case {
        int w, h;
        float match;
    };
    // Width over height is 0.75, 0.5625 and about 0.46 in turn. Just the first counts as wide and
    // matches the height (1); the other two match the width (0).
    for (const Case c : {Case{1536, 2048, 1.0f}, Case{1080, 1920, 0.0f}, Case{1080, 2340, 0.0f}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // Has to come before the Step below, in which the fit component reads the classification
        // and writes it to the scalers in its list.
        ScreenAspect::Classify("Linux", c.w, c.h);
        LoadScene("Canvases", [] {
            World::BuildScope scope;
            auto* fit = GameObject::Create("Fit")->AddComponent<WideScreenCanvasFit>();
            fit->listCanvas.push_back(GameObject::Create("Canvas")->AddComponent<CanvasScaler>());
        });
        Step();
        EXPECT_FLOAT_EQ(FindObjectOfType<CanvasScaler>()->matchWidthOrHeight, c.match);
    }
    // The classification is shared state and not part of the scene, so the last case is cleared
    // away here.
    ScreenAspect::Reset();
}

TEST_F(ScreenPieces, BackgroundLayersScrollBySpeedOrFollowTheirPlace) {
    struct Case {
        CameraMode mode;
        Vector3 position, scale;
        float parallax;
        Vector2 speed, offset;
        float deltaTime;
        Vector2 expected;
    };
    const Case cases[] = {
        // Half a second at (0.6, -1.2) scrolls (0.3, -0.6): over a layer 2 by 4 at parallax 3, a sixth and a twelfth.
        {CameraMode::isStatic, {3, -12, 0}, {2, 4, 1}, 3, {0.6f, -1.2f}, {0.25f, 0.5f}, 0.5f, {0.3f, 0.45f}},
        // A quarter second at (0.2, 0.1) scrolls (0.05, 0.025); parallax 0.5 doubles it.
        {CameraMode::isStatic, {0, 0, 0}, {1, 1, 1}, 0.5f, {0.2f, 0.1f}, {0, 0}, 0.25f, {0.1f, 0.05f}},
        // With the camera moving, the offset is the layer's place (3, -12) over its scale and parallax.
        {CameraMode::isMoving, {3, -12, 0}, {2, 4, 1}, 3, {0.6f, -1.2f}, {0.25f, 0.5f}, 0.5f, {0.5f, -1}},
    };
    // One controller and one layer serve all the cases, so a result that leaned on the case before
    // would show up.
    BackgroundMovingController* controller =
        GameObject::Create("Background")->AddComponent<BackgroundMovingController>();
    GameObject* layerObject = GameObject::Create("Layer");
    for (const Case& c : cases) {
        // The pointer difference is the index of the case, which names it in a failure message.
        SCOPED_TRACE(&c - cases);
        layerObject->transform()->SetPosition(c.position);
        layerObject->transform()->SetLocalScale(c.scale);
        controller->cameraMode = c.mode;
        controller->scrollingSpeed = c.speed;
        // When static, speed times time over scale times parallax is added to the offset passed
        // in: 0.25 + 0.3 / 6 = 0.3 and 0.5 - 0.6 / 12 = 0.45. When moving, the offset and speed
        // passed in play no part: 3 / 6 = 0.5 and -12 / 12 = -1.
        const Vector2 offset = controller->ScrolledOffset({"Layer", layerObject, c.parallax}, c.offset, c.deltaTime);
        EXPECT_NEAR(offset.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(offset.y, c.expected.y, 1e-6f);
    }
}

TEST_F(ScreenPieces, ThemeShowsItsDecorationsAndSetsTheBackdrop) {
    Material blue, pink;
    GameObject* starsBlue = GameObject::Create("Blue stars");
    GameObject* starsPink = GameObject::Create("Pink stars");
    auto* backdrop = GameObject::Create("Backdrop")->AddComponent<MeshRenderer>();
    auto* controller = GameObject::Create("Background")->AddComponent<BackgroundMovingController>();
    controller->mesh = backdrop;
    // This list holds the decorations of both themes, while a config names just its own. Choosing
    // Pink must therefore switch the blue stars off as well as show the pink ones.
    controller->stars = {starsBlue, starsPink};
    controller->configs = {{BackgroundColor::Blue, &blue, {starsBlue}}, {BackgroundColor::Pink, &pink, {starsPink}}};
    controller->SetColor(BackgroundColor::Pink);
    EXPECT_EQ(backdrop->material, &pink);
    EXPECT_FALSE(starsBlue->activeSelf());
    EXPECT_TRUE(starsPink->activeSelf());
    controller->SetColor(BackgroundColor::Aqua);  // no such theme here: nothing changes
    EXPECT_EQ(backdrop->material, &pink);
}

TEST_F(ScreenPieces, DoSomeThingCallsBackOnALaterFrameAfterItsTime) {
    // A bare component, there only because a routine needs one to run on.
    struct Host : Component {};
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
    int now = 0, later = 0;
    // A delay of zero still waits for a frame, so a caller can rely on its own code finishing
    // before the callback runs.
    host->StartRoutine(DelayAndImageHelpers::CallAfterSeconds(0, [&] { ++now; }));
    host->StartRoutine(DelayAndImageHelpers::CallAfterSeconds(1.0f, [&] { ++later; }));
    EXPECT_EQ(now, 0) << "never before the call returns";
    Step();
    EXPECT_EQ(now, 1);
    // The one-second mark lies between the two checks: a frame and 0.9 seconds fall short of it,
    // and 0.2 more pass it.
    StepSeconds(0.9f);
    EXPECT_EQ(later, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(now, 1);
}

TEST_F(ScreenPieces, LoadPngReadsAPictureOrGivesNull) {
    EXPECT_EQ(DelayAndImageHelpers::LoadPNG((DataDir() / "missing.png").string()), nullptr);
    { std::ofstream(DataDir() / "broken.png") << "not a picture"; }
    // The braces around the writing close the stream, so the text is on disk before LoadPNG opens
    // the file.
    EXPECT_EQ(DelayAndImageHelpers::LoadPNG((DataDir() / "broken.png").string()), nullptr);
    auto picture = DelayAndImageHelpers::LoadPNG((Resources::AssetRoot() / "Images" / "Circle.png").string());
    // Stops the test here on null, since the next lines read through the pointer.
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 256);
    EXPECT_EQ(picture->height, 256);
}

TEST_F(ScreenPieces, StoreLinksComeFromTheSettingsFile) {
    EXPECT_EQ(DeviceActions::Setting("store_url"), "");
    // The temporary stream closes at the end of this statement, so the text can be read on the
    // next line. Opening it also empties the file, so the later write replaces this text
    // completely.
    std::ofstream(DataDir() / DeviceActions::SettingsFileName)
        << R"({"store_url": "https://example.org/game", "developer_url": 7})";
    EXPECT_EQ(DeviceActions::Setting("store_url"), "https://example.org/game");
    EXPECT_EQ(DeviceActions::Setting("developer_url"), "") << "only text values are links";
    std::ofstream(DataDir() / DeviceActions::SettingsFileName) << "{broken";
    // The link read a moment ago must not linger: the setting follows the file as it is now, and
    // text that does not parse counts as no setting.
    EXPECT_EQ(DeviceActions::Setting("store_url"), "");
}

TEST_F(ScreenPieces, OnlyPlainSongNamesCountAsDownloaded) {
    fs::create_directories(DataDir() / "songs");
    std::ofstream(DataDir() / "songs" / "tidal_pulse.ogg") << "x";
    // This file really exists where "../outside" leads from the songs folder, so that name has to
    // be refused for its form and not for want of a file.
    std::ofstream(DataDir() / "outside.ogg") << "x";
    EXPECT_TRUE(Downloads::IsSongDownloaded("tidal_pulse"));
    // The first name is well formed but has no file. Names with a path separator, dots alone or a
    // control character are refused as well.
    for (const char* name : {"glass_garden", "../outside", "sub/tidal_pulse", "", "..", "bad\nname"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Downloads::IsSongDownloaded(name));
    }
}
