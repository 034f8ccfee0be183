// The activity room, level 5: the set-up's log lines, the cleaning stages' counts and bar as a
// table, the marker over two stains, the towel on its hook, the taps a held tool leaves alive, the
// poster after the colouring (with and without its picture, and twice), the payment wait's toys
// and the decorate stage's pixel taps and Next.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/render_texture.h"
#include "services/coin_panel.h"
#include "services/hand_indication.h"
#include "services/story_view.h"
#include "shell/exit_popup.h"
#include "tests/rooms/common/wipe_table.h"
#include "tests/rooms/house/activity_player.h"

using namespace engine;

namespace {

class ActivityRoomTest : public room_test::ActivityPlayer {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        LEVELNO = 5;
    }
    void start() {
        h.boot(Activity_Room_Cleaning::createScene());
        a = h.findByType<Activity_Room_Cleaning>();
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(closeStory());
    }
    // Straight to the poster: the cleaning is played by its own tests.
    void armPoster() { a->poster()->setTag(Activity_Room_Cleaning::kArmed); }
    // Coin rewards paid so far, counting those still flying to the panel.
    int coinRewards() const { return (Total_Coin + a->coins()->coinsInFlight()) / How_Many_Coin_Give; }
};

TEST_F(ActivityRoomTest, SetUpLogsItsStepsInOrder) {
    Log::clear();
    start();
    const char* expected[] = {"A1111111", "A2222222",   "A3333333",    "A44444444",
                              "A5555555", "A66666666",  "A77777777",   "A88888888",
                              "A9999999", "A100000000", "A1100000000", "A120000000"};
    std::vector<std::string> seen;
    for (const LogLine& l : Log::lines())
        for (const char* e : expected)
            if (l.text == e) seen.push_back(l.text);
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], expected[i]);
    EXPECT_EQ(MoneyStoryVar, 0);
}

// Each line at its own step: the second right after the story, before the background; the
// eleventh once the hit marker stands and before the pixel test is stored; the twelfth after
// that, before the touch listener and the back key's timer.
TEST_F(ActivityRoomTest, SetUpLogsEachLineAtItsStep) {
    struct Seen {
        bool background, hitMarker, pixelTest, keyTimer;
    };
    std::map<std::string, Seen> seen;
    Pix_Activity_Room = nullptr;
    Hand_Activity_Room = nullptr;
    Log::setSink([&](const LogLine& l) {
        if (l.text != "A2222222" && l.text != "A1100000000" && l.text != "A120000000") return;
        auto* room = Hand_Activity_Room
                         ? dynamic_cast<Activity_Room_Cleaning*>(Hand_Activity_Room->getParent())
                         : nullptr;
        if (!room) return;
        seen[l.text] = {room->background() != nullptr, room->hitMarker() != nullptr,
                        Pix_Activity_Room != nullptr, room->isScheduled("room:EnabledKeyBack")};
    });
    start();
    Log::setSink(nullptr);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FALSE(seen["A2222222"].background);
    EXPECT_TRUE(seen["A1100000000"].hitMarker);
    EXPECT_FALSE(seen["A1100000000"].pixelTest);
    EXPECT_TRUE(seen["A120000000"].pixelTest);
    EXPECT_FALSE(seen["A120000000"].keyTimer);
}

// Each wipe stage from the table: the cotton's eight stains in 50 moves each, 400 moves of 0.25 %
// filling the bar exactly; the cobweb on its 254th move at 99.06 %, the scribble on its 253rd at
// 98.67 %, the bar then forced to 100 %.
class ActivityWipeTable : public room_test::WipeTableTest<room_test::ActivityPlayer> {
protected:
    room_test::HeldWipe Hold_Wipe_Tool(const room_test::WipeRow& row) override {
        LEVELNO = 5;
        h.boot(Activity_Room_Cleaning::createScene());
        a = h.findByType<Activity_Room_Cleaning>();
        if (!a || !closeStory()) return {};
        playToys();
        if (HasFatalFailure()) return {};
        if (row.stage >= 3) playCotton();
        if (row.stage >= 4) playWipe(3, a->cobweb());
        if (HasFatalFailure()) return {};
        if (!waitFor([&] { return a->thumb(row.stage)->getTag() == room::kTagFree && !a->isBusy(); }, 6))
            return {};
        // Held away from every dirt: the first move must not rub.
        Vec2 p = centre(a->thumb(row.stage));
        h.down(0, p);
        Vec2 probe = p + Vec2{300, -200};
        h.move(0, probe);
        Vec2 offset = centre(a->hitMarker()) - probe;
        if (row.stage == 3) return {a, offset, {a->cobweb()}};
        if (row.stage == 4) return {a, offset, {a->scribble()}};
        std::vector<Sprite*> stains;
        for (int k = 1; k <= Activity_Room_Cleaning::kStains; ++k)
            stains.push_back(a->stain(k));
        return {a, offset, stains};
    }
};

TEST_P(ActivityWipeTable, ClearsEachDirtInItsMovesAndForcesTheBar) {
    Check_Row();
}

INSTANTIATE_TEST_SUITE_P(
    ActivityRoom, ActivityWipeTable,
    ::testing::Values(room_test::WipeRow{"activity", 2, 255, 5, 0, room_test::kAnyTag, 50, 100},
                      room_test::WipeRow{"activity", 3, 255, 1, 0, room_test::kAnyTag, 254, 99.06},
                      room_test::WipeRow{"activity", 4, 255, 1, 0, room_test::kAnyTag, 253, 98.67}));

TEST_F(ActivityRoomTest, MarkerOverTwoStainsLowersOnlyTheLowerNumbered) {
    start();
    playToys();
    // Stain 2 laid half over stain 1.
    a->stain(2)->setPosition(a->stain(1)->getPosition() + engine::Vec2{20, 0});
    engine::Vec2 to = grab(a->thumb(2), a->hitMarker(), centre(a->stain(1)) + engine::Vec2{10, 0});
    rub(to, 0);
    rub(to, 1);
    EXPECT_EQ(a->stain(1)->getOpacity(), 245);
    EXPECT_EQ(a->stain(2)->getOpacity(), 255);
}

TEST_F(ActivityRoomTest, TowelHangsOnItsHookLockedUntilItsStageAndAfter) {
    start();
    Sprite* towel = a->thumb(4);
    EXPECT_TRUE(towel->isVisible());
    EXPECT_LT(towel->getPosition().distance(a->toolHome(4)), 0.01f);
    EXPECT_EQ(towel->getTag(), room::kTagGone);
    h.seconds(1.6);
    tapNode(towel);
    EXPECT_FALSE(a->isHeld());
    h.up(0, centre(towel));

    playToys();
    playCotton();
    playWipe(3, a->cobweb());
    ASSERT_TRUE(waitFor([&] { return towel->getTag() == room::kTagFree; }, 5));
    int entries = int(plays("Entry_SFX.mp3").size());
    h.seconds(1);
    // Freed where it hangs: no slide, and the only entry sound is the brush's leaving.
    EXPECT_LT(towel->getPosition().distance(a->toolHome(4)), 0.01f);
    EXPECT_EQ(int(plays("Entry_SFX.mp3").size()) - entries, 1);
    int before = coinRewards();
    playWipe(4, a->scribble());
    EXPECT_EQ(towel->getTag(), room::kTagUsed);
    ASSERT_TRUE(waitFor([&] { return a->poster()->getTag() == Activity_Room_Cleaning::kArmed; }, 3));
    h.seconds(1.5);
    // Two rewards, at the scribble and at the towel; the towel stays on its hook, unpickable.
    EXPECT_EQ(coinRewards() - before, 2);
    EXPECT_TRUE(towel->isVisible());
    EXPECT_LT(towel->getPosition().distance(a->toolHome(4)), 0.01f);
    tapNode(towel);
    EXPECT_FALSE(a->isHeld());
}

// The cotton and the brush wait 2 s at home before they leave: all that time they are used up, so
// a tap on them picks nothing and the bar stays out.
TEST_F(ActivityRoomTest, FinishedToolCannotBePickedDuringItsHandover) {
    start();
    playToys();
    const struct {
        int tool;
        std::function<void()> play;
    } rows[] = {{2,
                 [&] {
                     wipeAll(2, {a->stain(1), a->stain(2), a->stain(3), a->stain(4), a->stain(5), a->stain(6),
                                 a->stain(7), a->stain(8)});
                 }},
                {3, [&] { playWipe(3, a->cobweb()); }}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.tool);
        ASSERT_TRUE(waitFor([&] { return a->thumb(r.tool)->getTag() == room::kTagFree && !a->isBusy(); }, 6));
        r.play();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(waitFor([&] { return a->thumb(r.tool)->isVisible() && atHome(r.tool); }, 1));
        h.seconds(0.5);
        ASSERT_LT(a->thumb(r.tool)->getPosition().distance(a->toolHome(r.tool)), 0.01f) << "still at home";
        tapNode(a->thumb(r.tool));
        EXPECT_FALSE(a->isHeld());
        h.seconds(1);
        EXPECT_EQ(a->barBack()->getPosition(), (Vec2{1200, 384})) << "the bar stays out";
    }
}

TEST_F(ActivityRoomTest, HeldToolSkipsOnlyThePicksAndThePosterStillOpens) {
    start();
    playToys();
    grab(a->thumb(2), a->hitMarker(), centre(a->stain(1)));
    ASSERT_TRUE(a->isHeld());
    armPoster();
    h.tap(centre(a->poster()), 1);
    ASSERT_TRUE(waitFor([&] { return h.findByType<Activity_Color_Draw>() != nullptr; }, 1));
}

// ---- the poster, the purchase and the decorate stage ----------------------------------------------

class ActivityPosterTest : public ActivityRoomTest {
protected:
    // Taps the armed poster, paints with pencil k and comes back to the room.
    void colour(int k) {
        armPoster();
        tapNode(a->poster());
        ASSERT_TRUE(waitFor([&] { return h.findByType<Activity_Color_Draw>() != nullptr; }, 1));
        playColouring(k);
        h.seconds(0.2);  // the rest of the poster's sequence runs after the pop
    }
    // The colour at the middle of a sprite's picture, drawn alone.
    static uint32_t middleOf(Texture* t) {
        RefPtr<Sprite> s(Sprite::createWithTexture(t));
        Size size = s->getContentSize();
        s->setPosition(size.width / 2, size.height / 2);
        RefPtr<RenderTexture> rt(RenderTexture::create(int(size.width), int(size.height)));
        rt->visitInto(s.get());
        std::vector<uint8_t> p = rt->readPixels(int(size.width / 2), int(size.height / 2), 1, 1);
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }
    void expectPosterPlaced() {
        Sprite* p = a->poster();
        EXPECT_NEAR(p->getPositionX(), 697.76f, 1e-2);
        EXPECT_NEAR(p->getPositionY(), 524.29f, 1e-2);
        EXPECT_FLOAT_EQ(p->getScale(), 0.37f);
        EXPECT_FLOAT_EQ(p->getRotation(), -10);
    }
};

TEST_F(ActivityPosterTest, PosterShowsTheSavedPictureSmallAndTiltedThenArmsTheBrokenToy) {
    start();
    // The broken toy cannot be tapped before the colouring.
    tapNode(a->brokenToy());
    EXPECT_EQ(a->brokenToy()->getTag(), -1);
    EXPECT_EQ(countStories(), 0u);
    int coins = coinRewards();
    colour(3);
    ASSERT_TRUE(a->posterPainted());
    Size mask = TextureCache::instance().get("AR_Black_Ref_Cut.png")->getContentSize();
    EXPECT_EQ(a->poster()->getContentSize(), mask);
    expectPosterPlaced();
    EXPECT_EQ(coinRewards() - coins, 1);
    EXPECT_EQ(a->poster()->getTag(), Activity_Room_Cleaning::kPosterLocked);
    EXPECT_EQ(a->brokenToy()->getTag(), Activity_Room_Cleaning::kArmed);
    // Coloured once per visit: the poster tap does nothing more.
    tapNode(a->poster());
    h.frames(3);
    EXPECT_EQ(h.findByType<Activity_Color_Draw>(), nullptr);
}

TEST_F(ActivityPosterTest, FailedSaveLeavesThePlainPosterThatStillShrinksAndTilts) {
    start();
    Size plain = a->poster()->getContentSize();
    // An earlier run's picture, and a folder in the way of one of this visit's saves.
    std::filesystem::create_directories(dir.path / "Sorvel1.png" / "in-the-way");
    {
        std::ofstream old(dir.path / "Sorvel3.png", std::ios::binary);
        old << "an earlier picture";
    }
    colour(2);
    EXPECT_FALSE(a->posterPainted());
    EXPECT_EQ(a->poster()->getContentSize(), plain);
    expectPosterPlaced();
    EXPECT_EQ(a->brokenToy()->getTag(), Activity_Room_Cleaning::kArmed);
}

TEST_F(ActivityPosterTest, APictureLeftWhenThisVisitsSavesFailIsNotShown) {
    start();
    Size plain = a->poster()->getContentSize();
    std::filesystem::create_directories(dir.path / "Sorvel2.png" / "in-the-way");
    armPoster();
    tapNode(a->poster());
    ASSERT_TRUE(waitFor([&] { return h.findByType<Activity_Color_Draw>() != nullptr; }, 1));
    h.seconds(2.4);
    tapNode(h.findByType<Activity_Color_Draw>()->doneButton());
    // An earlier colouring's picture that could not be removed (a read-only folder), or one another
    // copy of the game saved meanwhile: whole, but not this visit's.
    cairo_surface_t* earlier = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 30);
    ASSERT_EQ(cairo_surface_write_to_png(earlier, (dir.path / "Sorvel3.png").c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(earlier);
    ASSERT_TRUE(waitFor([&] { return roomOnTop(); }, 3));
    h.seconds(0.2);
    EXPECT_FALSE(a->posterPainted());
    EXPECT_EQ(a->poster()->getContentSize(), plain);
    expectPosterPlaced();
}

TEST_F(ActivityPosterTest, SecondColouringInTheSameRunShowsTheNewPicture) {
    start();
    colour(1);
    uint32_t first = middleOf(a->poster()->getTexture());
    // The level again, from a fresh room.
    Director::instance().replaceScene(Activity_Room_Cleaning::createScene());
    h.frames(2);
    a = h.findByType<Activity_Room_Cleaning>();
    ASSERT_TRUE(closeStory());
    colour(8);
    uint32_t second = middleOf(a->poster()->getTexture());
    EXPECT_NE(first, second);
    RefPtr<Sprite> fromFile(Sprite::create((dir.path / "Sorvel3.png").string()));
    EXPECT_EQ(second, middleOf(fromFile->getTexture()));
}

TEST_F(ActivityPosterTest, LevelAndYesFromTheColouringLeaveOnlyTheLevelScreen) {
    start();
    armPoster();
    tapNode(a->poster());
    ASSERT_TRUE(waitFor([&] { return h.findByType<Activity_Color_Draw>() != nullptr; }, 1));
    h.seconds(1.6);
    tapNode(coin_Color_Draw->levelButton());
    h.frames(1);
    auto* popup = h.findByType<Exit_PopUp_Ad_View>();
    ASSERT_NE(popup, nullptr);
    for (Node* n : h.findAllByPicture("exitYes_Button.png", popup))
        if (n->getParent() == popup) tapNode(n);
    h.frames(2);
    EXPECT_EQ(Director::instance().sceneStackSize(), 1u);
    EXPECT_EQ(runningClass(), "level_screen");
}

// The payment wait raises the bought toys the count names, never more than the room's three.
TEST_F(ActivityPosterTest, PaymentWaitRaisesAtMostTheThreeBoughtToys) {
    for (int count : {1, 7}) {
        SCOPED_TRACE(count);
        if (a) {
            // The first round's purchase was never played: its flags go.
            is_purchse_screen_open = is_shoping_screen_open = false;
            Director::instance().replaceScene(Activity_Room_Cleaning::createScene());
            h.frames(2);
            a = h.findByType<Activity_Room_Cleaning>();
            ASSERT_TRUE(closeStory());
        } else {
            start();
        }
        a->brokenToy()->setTag(Activity_Room_Cleaning::kArmed);
        tapNode(a->brokenToy());
        EXPECT_EQ(a->brokenToy()->getTag(), Activity_Room_Cleaning::kBrokenToyUsed);
        ASSERT_TRUE(waitFor([&] { return h.findByType<story_view>() != nullptr; }, 2));
        EXPECT_TRUE(is_purchse_screen_open);
        EXPECT_TRUE(is_shoping_screen_open);
        h.seconds(1.1);  // the wait is scheduled a second after the story
        No_Of_Item_Purchase_By_User = count;
        is_payment_done = true;
        h.seconds(0.6);
        EXPECT_FALSE(is_payment_done);
        EXPECT_FALSE(a->brokenToy()->isVisible());
        for (int k = 1; k <= Activity_Room_Cleaning::kBoughtToys; ++k) {
            bool risen =
                a->boughtToy(k)->getPosition().distance(Activity_Room_Cleaning::Bought_Toy_Place(k)) < 0.01f;
            EXPECT_EQ(risen, k <= count) << "toy " << k;
        }
        // Nothing else in the room moves; the decorate stage opens.
        for (int k = 1; k <= Activity_Room_Cleaning::kDecorItems; ++k) {
            EXPECT_EQ(a->decorItem(k)->getTag(), room::kTagFree);
            EXPECT_EQ(a->decorItem(k)->getNumberOfRunningActions(), 0u) << "item " << k;
            EXPECT_EQ(a->decorItem(k)->getPosition(), a->decor().place(k)) << "item " << k;
        }
    }
}

TEST_F(ActivityPosterTest, DecorTapsArePixelExactAndNextComesOnce) {
    start();
    colour(4);
    a->Show_Change_Item_Hint();
    h.seconds(1.1);
    // The transparent corner of item 2's box opens nothing; a drawn pixel opens its panel.
    Rect box = a->decorItem(2)->getBoundingBox();
    h.tap(a->convertToWorldSpace({box.minX() + 1, box.minY() + 1}));
    EXPECT_EQ(a->decor().openItem(), 0);
    h.tap(a->convertToWorldSpace(pixelOf(2)));
    EXPECT_EQ(a->decor().openItem(), 2);
    h.seconds(1.6);
    tapNode(a->decor().changeThumb(1));
    h.seconds(0.6);
    // The poster's first choice gives back its place, scale and rotation and drops the picture.
    chooseVariant(1, 2);
    EXPECT_EQ(a->poster()->getPosition(), (Vec2{687.78f, 532.48f}));
    EXPECT_FLOAT_EQ(a->poster()->getScale(), 1);
    EXPECT_FLOAT_EQ(a->poster()->getRotation(), 0);
    EXPECT_FALSE(a->posterPainted());
    EXPECT_EQ(a->poster()->pictureName(), "AR_Change_Use_1_2.png");
    chooseVariant(3, 3);
    Sprite* next = a->coins()->nextButton();
    Vec2 parked = next->getPosition();
    chooseVariant(4, 4);
    EXPECT_NE(next->getPosition(), parked);
    next->setPosition(parked);
    chooseVariant(2, 5);
    EXPECT_EQ(next->getPosition(), parked);
}

}  // namespace
