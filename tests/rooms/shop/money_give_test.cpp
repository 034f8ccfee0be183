// The payment screen: the bill turned into notes, a whole payment on every level from the deal to the
// pop back into the room, no pick before the drawer is offered nor before a note has landed, notes
// put in before the drawer is opened, level 3's seven 50 notes in the drawer, the placement hint
// ending with the drawer. A screen that cannot be made is checked with every play scene in
// tests/rooms/common/play_scene_contract_test.cpp.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/recording_audio.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/java_bridge.h"
#include "engine/platform/settings.h"
#include "engine/scene/scene.h"
#include "engine/testing/harness.h"
#include "rooms/shop/money_give.h"
#include "rooms/shop/note_change.h"
#include "rooms/shop/shop_scenes.h"
#include "services/game_state.h"
#include "services/hand_indication.h"
#include "services/story_view.h"

using namespace engine;
using engine::test::Harness;

namespace {

// ---- the note decomposition ---------------------------------------------------------------------

TEST(NoteChangeTest, BillsSplitIntoFiftyTwentyAndTenNotes) {
    struct Case {
        int bill;
        Note_Change notes;  // fifty, twenty, ten, total, rest
    };
    const Case cases[] = {
        // Every level's bill: 150 (kitchen), 200 (bedroom), 380 (dress-up), 180 (living room and
        // pool), 300 (activity room, laundry, bathroom).
        {150, {2, 2, 1, 5, 0}},
        {200, {3, 2, 1, 6, 0}},
        {380, {7, 1, 1, 9, 0}},
        {180, {3, 1, 1, 5, 0}},
        {300, {5, 2, 1, 8, 0}},
        // A rest of exactly 50 or 20 goes to the smaller notes.
        {50, {0, 2, 1, 3, 0}},
        {100, {1, 2, 1, 4, 0}},
        {20, {0, 0, 2, 2, 0}},
        {10, {0, 0, 1, 1, 0}},
        // What is under 10 stays unpaid.
        {155, {3, 0, 0, 3, 5}},
        {5, {0, 0, 0, 0, 5}},
        {0, {0, 0, 0, 0, 0}},
        {-30, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bill);
        Note_Change got = Split_Into_Notes(c.bill);
        EXPECT_EQ(got.fifty, c.notes.fifty);
        EXPECT_EQ(got.twenty, c.notes.twenty);
        EXPECT_EQ(got.ten, c.notes.ten);
        EXPECT_EQ(got.total, c.notes.total);
        EXPECT_EQ(got.rest, c.notes.rest);
        if (c.bill > 0) {
            EXPECT_EQ(50 * got.fifty + 20 * got.twenty + 10 * got.ten + got.rest, c.bill);
        }
    }
}

// ---- the screen -----------------------------------------------------------------------------------

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        static int n = 0;
        path = std::filesystem::temp_directory_path() /
               ("pimbrel-payment-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// What each level bills, as the player sees it.
struct LevelCase {
    int level;
    int items;
    int bill;
    int fifties, twenties, tens;
};
const LevelCase kLevelCases[] = {
    {1, 1, 150, 2, 2, 1}, {2, 1, 200, 3, 2, 1}, {3, 3, 380, 7, 1, 1}, {4, 1, 180, 3, 1, 1},
    {5, 3, 300, 5, 2, 1}, {6, 1, 300, 5, 2, 1}, {7, 3, 300, 5, 2, 1}, {8, 1, 180, 3, 1, 1},
};

class MoneyGiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameState();
        bridge = JavaBridge::installRecorder();
        FileUtils::instance().setWritablePath(dir.path.string());
        Settings::instance().reload();
    }
    void TearDown() override { JavaBridge::reset(); }

    static double now() { return Director::instance().getTime(); }
    double sinceOpen() const { return now() - opened; }
    // Runs the game until `t` seconds after the screen was created.
    void until(double t) {
        if (t > sinceOpen()) h->seconds(t - sinceOpen());
    }

    // A plain room scene below, then the payment screen pushed over it as the story button does.
    Money_Give* open(int level) {
        h.reset();  // the old engine goes before the new one starts
        h = std::make_unique<Harness>();
        LEVELNO = level;
        room = Scene::create();
        room->addChild(Layer::create());
        h->boot(room);
        opened = now();
        Director::instance().pushScene(Money_Give::createScene());
        h->frames(1);
        auto* g = h->findByType<Money_Give>();
        EXPECT_NE(g, nullptr);
        return g;
    }

    // Waits for the pick guard, takes note n from where it lies and lowers it over the compartment
    // of its value until it goes in (or the finger reaches the bottom). True when it went in.
    bool putInDrawer(Money_Give* g, int n, float step = 10) {
        for (int i = 0; i < 120 && g->background()->getNumberOfRunningActions() > 0; ++i)
            h->frames(1);
        Sprite* note = g->note(n);
        Rect drop = Money_Give::Drop_Rect(note->getTag());
        h->down(0, Harness::worldCentre(note));
        if (g->heldNote() != n) {
            h->up(0, Harness::worldCentre(note));
            return false;
        }
        Vec2 finger{drop.midX(), drop.maxY() + 80};
        h->move(0, finger);
        while (g->heldNote() == n && finger.y > 0) {
            finger.y -= step;
            h->move(0, finger);
        }
        h->up(0, finger);
        return note->getTag() == Money_Give::kNoteInDrawer;
    }

    void tapNode(Node* n) { h->tap(Harness::worldCentre(n)); }

    static std::vector<AudioEvent> plays(const std::string& file) {
        std::vector<AudioEvent> out;
        for (const auto& e : recordingAudio()->callsOf(AudioCall::PlayEffect))
            if (e.file == file) out.push_back(e);
        return out;
    }

    TempDir dir;
    std::unique_ptr<Harness> h;
    std::shared_ptr<RecordingJavaBackend> bridge;
    Scene* room = nullptr;
    double opened = 0;
};

// The last note lands half a second after it shows; note n shows 3 + 0.5 n s after the screen opens.
double lastLanding(int notes) {
    return 3.5 + 0.5 * notes;
}

TEST_F(MoneyGiveTest, EveryLevelIsPaidAndPopsBackToTheRoom) {
    for (const LevelCase& c : kLevelCases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        resetGameState();
        Final_Price[1] = Final_Price[2] = Final_Price[3] = 999;  // what a shop may have left
        No_Of_Item_Purchase_By_User = 7;
        Money_Give* g = open(c.level);
        ASSERT_NE(g, nullptr);

        // The bill, written for the room and the shops to read.
        EXPECT_EQ(No_Of_Item_Purchase_By_User, c.items);
        int sum = 0;
        for (int i = 1; i <= c.items; ++i)
            sum += Final_Price[i];
        EXPECT_EQ(sum, c.bill);
        EXPECT_EQ(g->bill(), c.bill);
        for (int i = 1; i <= c.items; ++i) {
            ASSERT_NE(g->priceLabel(i), nullptr);
            EXPECT_EQ(g->priceLabel(i)->getString(), std::to_string(Final_Price[i]));
        }
        EXPECT_TRUE(Log::has("Total_Rs_Given " + std::to_string(c.bill)));

        // The deal: the notes of each value, on the table, the drawer offered at note-count seconds.
        const int notes = c.fifties + c.twenties + c.tens;
        ASSERT_EQ(g->noteCount(), notes);
        EXPECT_EQ(g->noteCountOf(50), c.fifties);
        EXPECT_EQ(g->noteCountOf(20), c.twenties);
        EXPECT_EQ(g->noteCountOf(10), c.tens);
        until(notes - 0.1);
        EXPECT_EQ(g->drawer()->getTag(), Money_Give::kDrawerIdle);
        until(notes + 0.1);
        EXPECT_EQ(g->drawer()->getTag(), Money_Give::kDrawerOffered);
        until(lastLanding(notes) + 0.1);
        std::set<std::pair<float, float>> spots;
        int tagged[3] = {};
        for (int n = 1; n <= notes; ++n) {
            Sprite* note = g->note(n);
            EXPECT_TRUE(note->isVisible()) << "note " << n;
            EXPECT_TRUE(g->noteLanded(n)) << "note " << n;
            spots.insert({note->getPositionX(), note->getPositionY()});
            tagged[note->getTag() == 50 ? 0 : note->getTag() == 20 ? 1 : 2]++;
        }
        EXPECT_EQ(spots.size(), static_cast<size_t>(notes)) << "each note on a spot of its own";
        EXPECT_EQ(tagged[0], c.fifties);
        EXPECT_EQ(tagged[1], c.twenties);
        EXPECT_EQ(tagged[2], c.tens);

        // Open the drawer, put every note in, close it.
        tapNode(g->drawer());
        EXPECT_EQ(g->drawer()->getTag(), Money_Give::kDrawerOpen);
        EXPECT_EQ(g->drawer()->pictureName(), "SS_Drawer_Open.png");
        for (int n = 1; n <= notes; ++n)
            EXPECT_TRUE(putInDrawer(g, n)) << "note " << n;
        EXPECT_EQ(g->placedCountOf(50), c.fifties);
        EXPECT_EQ(g->placedCountOf(20), c.twenties);
        EXPECT_EQ(g->placedCountOf(10), c.tens);
        h->seconds(0.3);
        EXPECT_EQ(g->drawer()->getTag(), Money_Give::kDrawerFull);
        tapNode(g->drawer());
        EXPECT_EQ(g->drawer()->getTag(), Money_Give::kDrawerClosed);
        EXPECT_EQ(g->drawer()->pictureName(), "SS_Drawer_Close.png");
        for (int n = 1; n <= notes; ++n)
            EXPECT_FALSE(g->note(n)->isVisible()) << "note " << n;

        // Next rises; only its first tap counts.
        h->seconds(1.2);
        ASSERT_GT(Harness::worldCentre(g->nextButton()).y, 0);
        recordingAudio()->clearCalls();
        tapNode(g->nextButton());
        double tapped = now();
        h->seconds(0.1);
        tapNode(g->nextButton());

        // 4 s after the wiggle the screen marks the payment done and pops; the cheer is cut.
        h->seconds(tapped + 4.3 - now());
        EXPECT_FALSE(is_payment_done);
        EXPECT_EQ(h->scene(), g->getParent());
        h->seconds(0.2);
        EXPECT_TRUE(is_payment_done);
        EXPECT_EQ(h->scene(), room);
        EXPECT_EQ(h->sceneChanges().back(), "pop Money_Give");

        auto cheers = plays("cheer.mp3");
        ASSERT_EQ(cheers.size(), 1u);
        EXPECT_NEAR(cheers[0].time - tapped, 1.4, 0.05);
        EXPECT_EQ(recordingAudio()->effectState(cheers[0].id), EffectState::Stopped);
        bool stopped = false;
        for (const auto& e : recordingAudio()->callsOf(AudioCall::StopEffect))
            if (e.id == cheers[0].id) stopped = e.time - cheers[0].time < 3.35 - 0.1;
        EXPECT_TRUE(stopped) << "the pop stops the cheer before its end";
        EXPECT_EQ(plays("tapbutton.mp3").size(), 1u) << "the second Next tap does nothing";

        // The pop happens once.
        h->seconds(5);
        EXPECT_EQ(h->scene(), room);
    }
}

// A screen whose layer, or whose hint layer, cannot be made is no scene at all, so the story button
// or the shop keeps the scene it has.
TEST(MoneyGiveDetourTest, TheMoneyStoryOpensThePaymentScreen) {
    story_view::registerDetour(story_view::Purchase_Detour::Money_Give, nullptr);
    registerShopScenes();
    EXPECT_EQ(story_view::Detour_Scene_Maker(story_view::Purchase_Detour::Money_Give),
              &Money_Give::createScene);
}

TEST_F(MoneyGiveTest, NotesArePickedOnlyOnceLandedAndStayInTheDrawer) {
    Money_Give* g = open(1);
    ASSERT_NE(g, nullptr);
    // The drawer is offered at 5 s; the fifth note shows at 5.5 s and lands at 6 s.
    const int last = g->noteCount();
    ASSERT_EQ(last, 5);
    Sprite* note = g->note(last);
    const int value = note->getTag();

    // Offered, but the note is still on the stack, hidden.
    until(5.2);
    ASSERT_EQ(g->drawer()->getTag(), Money_Give::kDrawerOffered);
    ASSERT_FALSE(note->isVisible());
    EXPECT_FALSE(putInDrawer(g, last));
    // In flight.
    until(5.7);
    ASSERT_TRUE(note->isVisible());
    EXPECT_FALSE(g->noteLanded(last));
    EXPECT_FALSE(putInDrawer(g, last));
    EXPECT_EQ(note->getTag(), value);
    EXPECT_EQ(g->placedCountOf(value), 0);

    // Landed: it goes in, and nothing carries it back to the table afterwards.
    until(6.05);
    ASSERT_TRUE(g->noteLanded(last));
    EXPECT_TRUE(putInDrawer(g, last));
    Vec2 inDrawer = note->getPosition();
    Rect drop = Money_Give::Drop_Rect(value);
    EXPECT_NEAR(inDrawer.x, drop.midX(), drop.size.width);
    EXPECT_LT(inDrawer.y, drop.maxY() + 20);
    until(8);
    EXPECT_EQ(note->getPosition(), inDrawer);
    EXPECT_EQ(note->getTag(), Money_Give::kNoteInDrawer);
    EXPECT_FALSE(putInDrawer(g, last)) << "a note in the drawer cannot be picked again";

    // A pick holds the others off for a moment; a release puts the note back on its spot.
    until(lastLanding(g->noteCount()) + 0.1);
    Sprite* second = g->note(2);
    Vec2 spot = second->getPosition();
    h->down(0, Harness::worldCentre(second));
    EXPECT_EQ(g->heldNote(), 2);
    h->up(0, Harness::worldCentre(second) + Vec2{0, -100});
    EXPECT_EQ(g->heldNote(), 0);
    EXPECT_EQ(second->getPosition(), spot);
    h->down(0, Harness::worldCentre(g->note(3)));
    EXPECT_EQ(g->heldNote(), 0) << "refused within 0.2 s of the last pick";
    h->up(0, Harness::worldCentre(g->note(3)));

    // A second finger cannot let go of the note the first one holds.
    h->seconds(0.3);
    h->down(0, Harness::worldCentre(second));
    ASSERT_EQ(g->heldNote(), 2);
    h->down(1, {900, 700});
    h->up(1, {900, 700});
    EXPECT_EQ(g->heldNote(), 2);
    h->up(0, Harness::worldCentre(second));
    EXPECT_EQ(g->heldNote(), 0);
}

// Until the drawer is offered the background is busy and no note can be picked, not even one that has
// landed (on the levels of seven notes or more all have). From the offer on every note can go in
// before the drawer is opened: the drawer goes from offered straight to full, and one tap closes it.
TEST_F(MoneyGiveTest, NoNoteIsPickedBeforeTheOfferAndAllMayGoInBeforeTheDrawerOpens) {
    for (const LevelCase& c : kLevelCases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        resetGameState();
        Money_Give* g = open(c.level);
        ASSERT_NE(g, nullptr);
        const int notes = g->noteCount();

        until(notes - 0.5);
        int landed = 0;
        for (int n = 1; n <= notes; ++n) {
            if (!g->noteLanded(n)) continue;
            ++landed;
            h->down(0, Harness::worldCentre(g->note(n)));
            EXPECT_EQ(g->heldNote(), 0) << "note " << n;
            h->up(0, Harness::worldCentre(g->note(n)));
        }
        ASSERT_EQ(g->drawer()->getTag(), Money_Give::kDrawerIdle);
        EXPECT_GE(landed, 1);
        if (notes >= 7) {
            EXPECT_EQ(landed, notes);
        }
        EXPECT_TRUE(plays("tapbutton.mp3").empty()) << "no note was picked";

        until(notes + 0.05);
        ASSERT_EQ(g->drawer()->getTag(), Money_Give::kDrawerOffered);
        for (int n = 1; n <= notes; ++n) {
            while (!g->noteLanded(n))
                h->frames(1);
            ASSERT_TRUE(putInDrawer(g, n, 15)) << "note " << n;
        }
        EXPECT_EQ(g->drawer()->getTag(), Money_Give::kDrawerOffered);
        h->seconds(0.25);
        EXPECT_EQ(g->drawer()->getTag(), Money_Give::kDrawerFull);
        EXPECT_EQ(g->drawer()->pictureName(), "SS_Drawer_Close.png");

        // Level 3's seven 50 notes each rest in a place of their own inside the 50 compartment.
        if (c.level == 3) {
            Rect fifty = Money_Give::Drop_Rect(50);
            std::set<std::pair<float, float>> places;
            for (int n = 1; n <= g->noteCountOf(50); ++n) {
                Vec2 p = g->note(n)->getPosition();
                places.insert({p.x, p.y});
                EXPECT_TRUE(p.x >= fifty.minX() && p.x <= fifty.maxX() && p.y >= fifty.minY() &&
                            p.y <= fifty.maxY() + 10)
                    << "note " << n << " at (" << p.x << ", " << p.y << ")";
            }
            EXPECT_EQ(places.size(), 7u);
        }

        tapNode(g->drawer());
        EXPECT_EQ(g->drawer()->getTag(), Money_Give::kDrawerClosed);
        EXPECT_EQ(plays("CM_door_open.mp3").size(), 1u) << "closed without ever being opened";
    }
}

TEST_F(MoneyGiveTest, WrongCompartmentKeepsTheNoteAndDrawerTapsOutOfTurnDoNothing) {
    Money_Give* g = open(1);
    ASSERT_NE(g, nullptr);
    const int notes = g->noteCount();
    auto doorSounds = [] { return plays("CM_door_open.mp3").size(); };

    // Not yet offered: the drawer ignores a tap.
    until(notes - 0.5);
    tapNode(g->drawer());
    EXPECT_EQ(g->drawer()->getTag(), Money_Give::kDrawerIdle);
    EXPECT_EQ(g->drawer()->pictureName(), "SS_Drawer_Close.png");
    EXPECT_EQ(doorSounds(), 0u);

    // A 20 note held over the 50 compartment stays with the finger and is not counted; over its
    // own compartment it goes in.
    until(lastLanding(notes) + 0.1);
    const int twenty = g->noteCountOf(50) + 1;
    Sprite* note = g->note(twenty);
    ASSERT_EQ(note->getTag(), 20);
    h->down(0, Harness::worldCentre(note));
    ASSERT_EQ(g->heldNote(), twenty);
    for (int value : {50, 20}) {
        SCOPED_TRACE(value);
        Rect drop = Money_Give::Drop_Rect(value);
        Vec2 finger{drop.midX(), drop.midY() - 60};  // the note rides 60 above the finger
        h->move(0, g->convertToWorldSpace(finger));
        if (value == 50) {
            EXPECT_EQ(g->heldNote(), twenty);
            EXPECT_EQ(note->getTag(), 20);
            EXPECT_EQ(g->placedCountOf(50), 0);
            EXPECT_EQ(g->placedCountOf(20), 0);
            EXPECT_NEAR(note->getPositionX(), finger.x, 0.5f);
            EXPECT_NEAR(note->getPositionY(), finger.y + 60, 0.5f);
        } else {
            EXPECT_EQ(g->heldNote(), 0);
            EXPECT_EQ(note->getTag(), Money_Give::kNoteInDrawer);
            EXPECT_EQ(g->placedCountOf(20), 1);
        }
    }
    h->up(0, g->convertToWorldSpace({0, 0}));
    EXPECT_EQ(plays("put_sfx.mp3").size(), 1u);

    // Open with notes still outside: more taps leave it open.
    tapNode(g->drawer());
    ASSERT_EQ(g->drawer()->getTag(), Money_Give::kDrawerOpen);
    h->seconds(0.3);
    tapNode(g->drawer());
    EXPECT_EQ(g->drawer()->getTag(), Money_Give::kDrawerOpen);
    EXPECT_EQ(g->drawer()->pictureName(), "SS_Drawer_Open.png");
    EXPECT_EQ(doorSounds(), 1u);

    // Closed for good: a tap does nothing.
    for (int n = 1; n <= notes; ++n) {
        if (n != twenty) {
            ASSERT_TRUE(putInDrawer(g, n)) << "note " << n;
        }
    }
    h->seconds(0.3);
    tapNode(g->drawer());
    ASSERT_EQ(g->drawer()->getTag(), Money_Give::kDrawerClosed);
    h->seconds(0.3);
    tapNode(g->drawer());
    EXPECT_EQ(g->drawer()->getTag(), Money_Give::kDrawerClosed);
    EXPECT_EQ(g->drawer()->pictureName(), "SS_Drawer_Close.png");
    EXPECT_EQ(doorSounds(), 2u);
}

TEST_F(MoneyGiveTest, PlacementHintEndsWithTheDrawer) {
    // The last note goes in just after the drawer opens; the drawer closes either after the hint
    // has started or before its start is due.
    for (bool closeBeforeHint : {false, true}) {
        SCOPED_TRACE(closeBeforeHint ? "closed before the hint starts" : "closed while the hint runs");
        resetGameState();
        Money_Give* g = open(1);
        ASSERT_NE(g, nullptr);
        const int notes = g->noteCount();
        until(lastLanding(notes) + 0.1);
        for (int n = 1; n < notes; ++n)
            ASSERT_TRUE(putInDrawer(g, n, 15));
        h->seconds(0.3);
        tapNode(g->drawer());
        ASSERT_EQ(g->drawer()->getTag(), Money_Give::kDrawerOpen);
        double openedAt = now();
        ASSERT_TRUE(putInDrawer(g, notes, 20));
        if (closeBeforeHint) {
            while (g->drawer()->getTag() != Money_Give::kDrawerFull)
                h->frames(1);
            ASSERT_LT(now() - openedAt, 0.45);
        } else {
            h->seconds(openedAt + 0.7 - now());
            ASSERT_EQ(g->drawer()->getTag(), Money_Give::kDrawerFull);
            EXPECT_GT(g->ghostNote()->getNumberOfRunningActions(), 0u) << "the hint has started";
        }
        tapNode(g->drawer());
        ASSERT_EQ(g->drawer()->getTag(), Money_Give::kDrawerClosed);
        for (int i = 0; i < 4; ++i) {
            h->seconds(0.5);
            EXPECT_FALSE(g->ghostNote()->isVisible());
            EXPECT_EQ(g->ghostNote()->getNumberOfRunningActions(), 0u);
        }
    }
}

}  // namespace
