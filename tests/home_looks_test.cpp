/*
 * Looks at the home screen as a player would see it: whether the ball in a showcase keeps its
 * round shape while it rocks, and whether an empty favourites list shows its hint. The ball is
 * judged by the corners its image is drawn with, so a distortion from any parent transform is
 * caught too. Both tests enter the real home screen through the fixture and find its parts through
 * the screens' own instances.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "home_scene_fixture.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "playerdata/DataGameSave.h"
#include "screens/BallShowcase.h"
#include "screens/BtnPlayController.h"
#include "screens/HomeManager.h"
#include "screens/PopupShop.h"
#include "screens/SelectMusicManager.h"
#include "screens/SongListController.h"

namespace {

constexpr float kPi = 3.14159265f;

// The home screen with a fresh save.
class HomeLooks : public HomeSceneFixture {
protected:
    // The picture of the ball a showcase shows, in screen pixels: its four corners.
    static std::array<tw::Vector2, 4> PetCorners(BallShowcase& showcase) {
        // A showcase holds a picture for each ball and shows one by making it active; the first
        // active one is measured.
        for (const tw::Ref<tw::GameObject>& pet : showcase.listPet) {
            if (!pet || !pet->activeSelf()) continue;
            auto* image = pet->GetComponent<tw::Image>();
            // Works out the corners for the transform as it is now; otherwise they could be those
            // of an earlier frame.
            image->Refresh(*static_cast<tw::RectTransform*>(pet->transform()));
            return image->screenQuads().at(0).corners;
        }
        // Marks the test as failed but goes on, so the zero corners returned here are stopped by
        // the length check in ExpectRoundGentleRock.
        ADD_FAILURE() << "no ball shown";
        return {};
    }

    // Watches `showcase` for two rocks: the ball's picture stays a square (its round ball
    // round, not narrowed into an oval), and it rocks gently to both sides.
    void ExpectRoundGentleRock(BallShowcase& showcase) {
        float lowest = 0, highest = 0;
        // 60 samples 0.04 seconds apart cover 2.4 seconds, close enough together to catch the ball
        // near both ends of its swing.
        for (int sample = 0; sample < 60; ++sample) {
            StepSeconds(0.04f);
            const std::array<tw::Vector2, 4> c = PetCorners(showcase);
            // Two edges that share corner 0. For an undistorted picture they are equally long and
            // at right angles, however far it is turned.
            const tw::Vector2 across = c[1] - c[0], up = c[3] - c[0];
            // Keeps a missing or collapsed picture out of the division below.
            ASSERT_GT(glm::length(up), 1.0f);
            EXPECT_NEAR(glm::length(across) / glm::length(up), 1.0f, 0.01f) << "sample " << sample;
            // The limit grows with the square of the edge, as the product does, so it means the
            // same slant at any picture size.
            EXPECT_NEAR(glm::dot(across, up), 0.0f, 0.01f * glm::dot(up, up)) << "corners square, sample " << sample;
            const float degrees = std::atan2(across.y, across.x) * 180.0f / kPi;
            lowest = std::min(lowest, degrees);
            highest = std::max(highest, degrees);
        }
        EXPECT_LE(highest, BallShowcase::kRockDegrees + 0.1f);
        EXPECT_GE(lowest, -BallShowcase::kRockDegrees - 0.1f);
        // Half the full angle is enough to prove movement, since a sample need not fall on the
        // very end of the swing.
        EXPECT_GT(highest, BallShowcase::kRockDegrees / 2) << "it rocks";
        EXPECT_LT(lowest, -BallShowcase::kRockDegrees / 2) << "to both sides";
        EXPECT_LE(BallShowcase::kRockDegrees, 15.0f) << "gently";
    }
};

}  // namespace

TEST_F(HomeLooks, TheShopPreviewAndThePlayButtonBallRockGentlyAndStayRound) {
    EnterHome();
    BtnPlayController* play = HomeManager::Instance()->gameObject()->GetComponentInChildren<BtnPlayController>();
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(play->showcase);
    ExpectRoundGentleRock(*play->showcase);
    PopupShop::Show();
    StepSeconds(1);
    ASSERT_TRUE(PopupShop::Instance() && PopupShop::Instance()->showcase);
    ExpectRoundGentleRock(*PopupShop::Instance()->showcase);
}

TEST_F(HomeLooks, AnEmptyFavouritesListSaysHowToAddASong) {
    // Emptied before the home screen is entered, so the lists are built from a save without
    // favourites.
    DataGameSave::Record()->listFavoriteSong.clear();
    EnterHome();
    SongListController& list = *SongListController::Instance();
    SelectMusicManager& tabs = *list.myScroller->gameObject()->GetComponentInParent<SelectMusicManager>();
    ASSERT_TRUE(list.favouritesHint);
    EXPECT_FALSE(list.favouritesHint->activeInHierarchy()) << "every song is listed";
    tabs.OnSelectTabFavorite();
    Step();
    EXPECT_TRUE(list.data.empty());
    EXPECT_TRUE(list.favouritesHint->activeInHierarchy());
    // Leaving the tab and coming back makes the list read the favourites again after they were
    // changed in the save.
    tabs.OnSelectTabAll();
    DataGameSave::Record()->listFavoriteSong = {2};
    tabs.OnSelectTabFavorite();
    Step();
    EXPECT_EQ(list.data.size(), 1u);
    // The hint depends on what is listed now, so it has to go away again and not just appear once.
    EXPECT_FALSE(list.favouritesHint->activeInHierarchy()) << "a favourite listed";
}
