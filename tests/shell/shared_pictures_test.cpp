// The screens every level passes through draw every picture of theirs, with no labelled box: the
// loading, title and level screens, the between-level loader, the coin panel, the story pop-up,
// the exit pop-up, the payment screen of every level and both shops. The items on sale are their
// rooms' own pictures and are left out here.
#include <set>
#include <string>

#include "engine/render/texture_cache.h"
#include "rooms/shop/dress_up_purchase.h"
#include "rooms/shop/money_give.h"
#include "rooms/shop/purchase_screen.h"
#include "services/coin_panel.h"
#include "services/story_view.h"
#include "shell/exit_popup.h"
#include "shell/level_screen.h"
#include "shell/loading_screen.h"
#include "shell/loading_screen_complete.h"
#include "shell_fixture.h"
#include "tests/services/services_test_support.h"

using engine::Director;
using engine::Node;

namespace {

// The items on sale and what the shops and the payment show of them, each drawn with its level's
// room; the wish pictures among them are shared and stay in.
const std::set<std::string> kRoomItems = {
    "KV_Ovan_Use.png",
    "tvLR.png",
    "shoes_buy_screen1_4.png",
    "gogals_buy_screen1_3.png",
    "SS_Use_Toy_2.png",
    "SS_Use_Toy_3.png",
    "SS_Use_Toy_4.png",
    "SS_Use_Toy_5.png",
    "SS_Use_Toy_6.png",
    "SS_Use_Toy_7.png",
    "SS_Use_Toy_8.png",
    "SS_Use_Toy_9.png",
    "J_BATH_buy_1.png",
    "J_BATH_buy_2.png",
    "J_BATH_buy_3.png",
    "J_BATH_buy_4.png",
    "J_BATH_buy_6.png",
    "J_BATH_buy_7.png",
    "use_item_buy_1.png",
    "use_item_buy_2.png",
    "use_item_buy_3.png",
    "empty_1.png",
    "empty_3.png",
};

bool isRoomItem(const std::string& picture) {
    return kRoomItems.count(picture) || picture.rfind("GQ_shop_screen1_", 0) == 0;
}

class SharedPictures : public ShellTest {
protected:
    // Every picture shown under `root`.
    void look(const Node* root) {
        if (!root) return;
        std::string p = root->pictureName();
        if (!p.empty() && !isRoomItem(p)) seen.insert(p);
        for (const Node* c : root->getChildren())
            look(c);
    }
    // Runs the game for `s` seconds, looking under the node `root()` gives (if any) after every frame.
    template <class Root>
    void watch(double s, Root root) {
        for (int f = 0; f < int(s * 60); ++f) {
            h.frames(1);
            look(root());
        }
    }
    void watch(double s) {
        watch(s, [this] { return static_cast<const Node*>(h.scene()); });
    }
    std::set<std::string> boxes() const {
        std::set<std::string> out;
        for (const std::string& p : seen)
            if (engine::TextureCache::instance().isBox(p)) out.insert(p);
        return out;
    }
    template <class Shop>
    void openOverARoom(int level) {
        LEVELNO = level;
        engine::Scene* room = engine::Scene::create();
        room->addChild(engine::Layer::create());
        h.boot(room);
        Director::instance().pushScene(Shop::createScene());
        watch(6);
    }

    std::set<std::string> seen;
};

TEST_F(SharedPictures, StartUpTitleLevelScreenLoaderStoryCoinPanelAndExitPopUp) {
    h.boot(Loading_Screen::createScene());
    watch(8.5);
    ASSERT_NE(h.findByType<Loading_Screen>(), nullptr);
    tapNode(picture("play_button.png"));
    watch(2);
    ASSERT_NE(h.findByType<MainScene>(), nullptr);
    tapNode(picture("play_buttonvyx.png"));
    watch(2.5);
    ASSERT_NE(h.findByType<level_screen>(), nullptr);
    for (int level = 1; level <= 8; ++level)
        EXPECT_TRUE(seen.count("level_screen_view" + std::to_string(level) + ".png")) << level;
    tapNode(picture("level_screen_view1.png"));
    // The room's own pictures are its engineer's: only the services laid over it are looked at.
    ASSERT_TRUE(waitFor([&] { return h.findByType<story_view>() != nullptr; }, 15));
    watch(8, [&] { return h.findByType<story_view>(); });
    tapNode(h.findByType<story_view>()->storyButton());
    ASSERT_TRUE(waitFor([&] { return h.findByType<story_view>() == nullptr; }, 3));
    coin_panal* coins = h.findByType<coin_panal>();
    ASSERT_NE(coins, nullptr);
    look(coins);
    tapNode(coins->levelButton());
    ASSERT_TRUE(waitFor([&] { return h.findByType<Exit_PopUp_Ad_View>() != nullptr; }, 2));
    look(h.findByType<Exit_PopUp_Ad_View>());
    h.frames(30);

    // The loader between two levels, as a room's Next button opens it.
    h.boot(loading_screen_complete::createScene());
    watch(1, [&] { return h.findByType<loading_screen_complete>(); });
    watch(3, [&] { return h.findByType<loading_screen_complete>(); });

    for (const char* p : {"Loding_Screen_Title.png", "tittlevyx.png", "loading-Ani-2.png", "SV_Txt_Panal.png",
                          "WV_coin_panel.png", "exit-popup.png"})
        EXPECT_TRUE(seen.count(p)) << p << " was not on screen";
    EXPECT_EQ(boxes(), std::set<std::string>{});
}

// The money story with the wish in its bubble, as a room opens it once its cleaning is done.
TEST_F(SharedPictures, MoneyStoryOfEveryLevelWithItsWish) {
    for (int level = 1; level <= 8; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        resetGameState();
        LEVELNO = level;
        MoneyStoryVar = 1;
        is_purchse_screen_open = true;
        engine::Scene* s = services_test::TestRoom::createScene(true);
        h.boot(s);
        watch(3, [&] { return h.findByType<story_view>(); });
        story_view* story = h.findByType<story_view>();
        ASSERT_NE(story, nullptr);
        EXPECT_EQ(story->wishBubble()->getScale(), 1);
        EXPECT_TRUE(seen.count(story->wishPicture()->pictureName())) << story->wishPicture()->pictureName();
    }
    EXPECT_TRUE(seen.count("SS_Ch_Popup.png"));
    EXPECT_EQ(boxes(), std::set<std::string>{});
}

TEST_F(SharedPictures, PaymentScreenOfEveryLevel) {
    for (int level = 1; level <= 8; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        resetGameState();
        openOverARoom<Money_Give>(level);
        ASSERT_NE(h.findByType<Money_Give>(), nullptr);
    }
    for (const char* p : {"SS_Table_1.png", "SS_Drawer_Close.png", "SS_Note_1.png", "SS_book.png",
                          "SS_Calender.png", "J_umbrella.png", "tv_shop_bgLR.png"})
        EXPECT_TRUE(seen.count(p)) << p << " was not on screen";
    EXPECT_EQ(boxes(), std::set<std::string>{});
}

TEST_F(SharedPictures, BothShops) {
    for (int level : {5, 7}) {
        resetGameState();
        openOverARoom<Purchase_Screen>(level);
        ASSERT_NE(h.findByType<Purchase_Screen>(), nullptr);
    }
    resetGameState();
    openOverARoom<DressUpPurchase>(3);
    ASSERT_NE(h.findByType<DressUpPurchase>(), nullptr);
    for (const char* p : {"SS_Purchase_Bg.png", "bg_shopping_screen_2.png", "SS_basket_back_use.png",
                          "SS_Price_Tag.png", "SS_Ch_Popup.png"})
        EXPECT_TRUE(seen.count(p)) << p << " was not on screen";
    EXPECT_EQ(boxes(), std::set<std::string>{});
}

}  // namespace
