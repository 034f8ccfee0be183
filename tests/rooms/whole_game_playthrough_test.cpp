// The whole game from the level screen to the swimming pool's free decoration, played headless the
// way a player plays it: the first level's picture, then every level in turn with its own player,
// each Next button and the loader that opens the next level; at the end the pool's decoration, the
// scene flow and the coin balance, which is 500 plus every coin reward less what the shops took.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/platform/settings.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "shell/level_screen.h"
#include "shell/room_table.h"
#include "tests/rooms/common/level_trace.h"
#include "tests/rooms/common/missing_art.h"
#include "tests/rooms/house/activity_player.h"
#include "tests/rooms/house/bedroom_player.h"
#include "tests/rooms/house/living_player.h"
#include "tests/rooms/kitchen/kitchen_level_player.h"
#include "tests/rooms/pool/pool_player.h"
#include "tests/rooms/shop/dress_up_player.h"
#include "tests/rooms/wet/bathroom_level_player.h"
#include "tests/rooms/wet/laundry_player.h"

using namespace engine;
using engine::test::sceneLabel;
using namespace room_test;

namespace {

// What each level adds to the balance: its coin rewards of 20, less what its shop takes.
struct LevelCoins {
    int level;
    int rewards;
    int spent;
};
constexpr LevelCoins kCoins[] = {
    {1, 13, 0},   // six in the kitchen, two in the sorting, five in cake making
    {2, 7, 0},    // the bin, the spray, the hanky, the brush, the broom, the pour, the chain
    {3, 0, 300},  // the necklace, the shoes and the goggles
    {4, 9, 0},    // the garbage, the cloth, the duster and one per pot
    {5, 7, 300},  // the bin, the cotton, the cobweb twice, the scribble twice, the poster; three toys
    {6, 9, 0},    // the basket, the mop, the bin, the brush, the repair and four in the washing
    {7, 7, 300},  // six stages and the lamp; the three bath items
    {8, 10, 0},   // the ten pool rewards; the umbrella is paid with notes
};

class WholeGame : public KitchenLevelPlayer,
                  public BedroomPlayer,
                  public DressUpPlayer,
                  public LivingPlayer,
                  public ActivityPlayer,
                  public LaundryPlayer,
                  public BathroomLevelPlayer,
                  public PoolPlayer {
protected:
    // Taps the coin panel's Next once it is on screen and follows the loader into the next room.
    void nextLevel(coin_panal* coins, int next) {
        Sprite* button = coins->nextButton();
        ASSERT_TRUE(
            waitFor([&] { return button->getNumberOfRunningActions() == 0 && centre(button).y < 768; }, 8))
            << "level " << next - 1;
        h.seconds(2.5);  // the last choice is shown
        tapNode(button);
        ASSERT_EQ(LEVELNO, next);
        ASSERT_TRUE(waitFor([&] { return sceneLabel(h.scene()) == "loading_screen_complete"; }, 2));
        ASSERT_TRUE(waitFor([&] { return sceneLabel(h.scene()) != "loading_screen_complete"; }, 15));
    }

public:
    void kitchen() {
        KitchenLevelPlayer::playLevel();
        if (HasFatalFailure()) return;
        nextLevel(KitchenPlayer::k->coins(), 2);
    }

    void bedroom() {
        BedroomPlayer::playLevel();
        if (HasFatalFailure()) return;
        nextLevel(BedroomPlayer::b->coins(), 3);
    }

    void dressUp() {
        DressUpPlayer::playLevel();
        if (HasFatalFailure()) return;
        nextLevel(DressUpPlayer::dressUp->coins(), 4);
    }

    void livingRoom() {
        LivingPlayer::playLevel();
        if (HasFatalFailure()) return;
        nextLevel(LivingPlayer::r->coins(), 5);
    }

    void activityRoom() {
        ActivityPlayer::playLevel();
        if (HasFatalFailure()) return;
        nextLevel(ActivityPlayer::a->coins(), 6);
    }

    void laundry() {
        LaundryPlayer::d.r = h.findByType<LaundryRoomCleaning>();
        ASSERT_NE(LaundryPlayer::r, nullptr);
        ASSERT_TRUE(closeStory());
        LaundryPlayer::playLevel();
        if (HasFatalFailure()) return;
        nextLevel(LaundryPlayer::r->coins(), 7);
    }

    void bathroom() {
        BathRoomVIew*& b = BathroomPlayer::b;
        b = h.findByType<BathRoomVIew>();
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(closeStory());
        BathroomPlayer::playCleaning();
        if (HasFatalFailure()) return;
        BathroomPlayer::playLamp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(waitFor([&] { return h.findByType<story_view>() != nullptr; }, 5));
        ASSERT_TRUE(closeStory());
        ASSERT_TRUE(waitFor([&] { return onTop<Purchase_Screen>(); }, 2));
        BathroomLevelPlayer::playShelfShop();
        if (HasFatalFailure()) return;
        playPaymentScreen();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(waitFor([&] { return onTop<BathRoomVIew>(); }, 2));
        for (int d = BathRoomVIew::kLamp; d <= BathRoomVIew::kFrame; ++d) {
            BathroomPlayer::choose(d, d);
            if (HasFatalFailure()) return;
        }
        nextLevel(b->coins(), 8);
    }

    void playTheWholeGame();
    // The record of each level, when the test keeps one.
    LevelTrace* trace_ = nullptr;

    void pool() {
        playToThePayment();
        if (HasFatalFailure()) return;
        payAtTheScreen();
        if (HasFatalFailure()) return;
        for (int d = 1; d <= 4; ++d) {
            PoolPlayer::choose(d, 6 - d);
            if (HasFatalFailure()) return;
        }
    }
};

// Resident and peak memory of this process in MiB, from /proc/self/status.
double statusMiB(const char* field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::string(field).size()) / 1024.0;
    return 0;
}

TEST_F(WholeGame, FromTheLevelScreenThroughEveryLevelToThePoolsDecoration) {
    LevelTrace trace(bridge);  // records each level when PIMBREL_TRACE_DIR is set
    trace_ = &trace;
    playTheWholeGame();
    trace_ = nullptr;
}

// The whole game again and again in one process, for the memory of a long play: run by hand with
// --gtest_also_run_disabled_tests --gtest_filter='*Soak*' (PIMBREL_SOAK_PASSES, default 50); it
// prints the resident and peak memory after each pass.
TEST_F(WholeGame, DISABLED_SoakTheWholeGameInOneProcess) {
    const char* passes = std::getenv("PIMBREL_SOAK_PASSES");
    int n = passes ? std::atoi(passes) : 50;
    for (int pass = 1; pass <= n; ++pass) {
        // Each pass is a first play: no stored balance or pictures.
        std::filesystem::remove_all(dir.path);
        std::filesystem::create_directories(dir.path);
        resetGameState();
        Settings::instance().reload();
        // The tests' recorders of sound and bridge calls start afresh too: they keep every call.
        engine::setAudioBackend(nullptr);
        bridge = engine::JavaBridge::installRecorder();
        playTheWholeGame();
        if (HasFatalFailure()) return;
        std::printf("pass %d: resident %.1f MiB, peak %.1f MiB\n", pass, statusMiB("VmRSS:"),
                    statusMiB("VmHWM:"));
        std::fflush(stdout);
    }
}

void WholeGame::playTheWholeGame() {
    size_t changesBefore = h.sceneChanges().size();
    const std::map<std::string, int> silentBefore = audio().missingSounds();
    room_test::BoxWatch boxes;
    h.boot(level_screen::createScene());
    h.seconds(1);
    Node* picture = h.findByPicture("level_screen_view1.png");
    ASSERT_NE(picture, nullptr);
    tapNode(picture);
    ASSERT_TRUE(waitFor([&] { return onTop<Kitchen_Cleaning>(); }, 2));

    const struct {
        int level;
        const char* room;
        void (WholeGame::*play)();
    } levels[] = {
        {1, "Kitchen_Cleaning", &WholeGame::kitchen},
        {2, "BedRoomCleaning", &WholeGame::bedroom},
        {3, "DressUp", &WholeGame::dressUp},
        {4, "LivingRoom", &WholeGame::livingRoom},
        {5, "Activity_Room_Cleaning", &WholeGame::activityRoom},
        {6, "LaundryRoomCleaning", &WholeGame::laundry},
        {7, "BathRoomVIew", &WholeGame::bathroom},
        {8, "SwimmingPool", &WholeGame::pool},
    };
    int expected = 500;
    for (const auto& l : levels) {
        SCOPED_TRACE(l.room);
        ASSERT_EQ(LEVELNO, l.level);
        ASSERT_EQ(sceneLabel(h.scene()), l.room);
        (this->*l.play)();
        if (HasFatalFailure()) return;
        if (l.level < 8 && trace_) trace_->endLevel(l.level);
        for (const LevelCoins& c : kCoins)
            if (c.level == l.level) expected += 20 * c.rewards - c.spent;
        EXPECT_EQ(Total_Coin, expected) << "after level " << l.level;
    }

    // Every room opened once, in order, each after a loader but the first.
    std::vector<std::string> rooms, expectedRooms;
    for (const auto& l : levels)
        expectedRooms.push_back(std::string("replace ") + l.room);
    int loaders = 0;
    for (size_t i = changesBefore; i < h.sceneChanges().size(); ++i) {
        const std::string& change = h.sceneChanges()[i];
        if (change == "replace loading_screen_complete") ++loaders;
        for (const std::string& room : expectedRooms)
            if (change == room) rooms.push_back(change);
    }
    EXPECT_EQ(rooms, expectedRooms);
    EXPECT_EQ(loaders, 7);

    // The pool is the end: no Next, and the balance is stored.
    h.seconds(3);
    if (trace_) trace_->endLevel(8);
    EXPECT_GT(centre(p->coins()->nextButton()).y, 768);
    EXPECT_EQ(LEVELNO, 8);
    EXPECT_EQ(Director::instance().sceneStackSize(), 1u);
    EXPECT_EQ(expected, 840);
    EXPECT_EQ(Settings::instance().getInt(kKeyTotalGameCoin, -1), expected);

    // Every picture the game showed is drawn, every sound it played has a file, and every effect
    // file loaded as written.
    EXPECT_EQ(boxes.made(), std::set<std::string>{});
    EXPECT_EQ(audio().missingSounds(), silentBefore);
    for (const auto& line : Log::lines()) {
        EXPECT_EQ(line.text.find("particles:"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("sound \""), std::string::npos) << line.text;
    }
}

}  // namespace
