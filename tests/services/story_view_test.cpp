// The story pop-up: letters typed one by one under the voice, the button that becomes usable only
// when the sentence is complete, the backdrop that shields the room, and the purchase detour.
#include <gtest/gtest.h>

#include "engine/scene/label.h"
#include "services/story_view.h"
#include "services_test_support.h"

using namespace engine;
using services_test::ServicesTest;
using services_test::TestRoom;

namespace {

class StoryViewTest : public ServicesTest {
protected:
    void TearDown() override {
        for (auto d : {story_view::Purchase_Detour::DressUpPurchase,
                       story_view::Purchase_Detour::Purchase_Screen, story_view::Purchase_Detour::Money_Give})
            story_view::Detour_Scene_Maker(d) = saved_[static_cast<int>(d)];
        ServicesTest::TearDown();
    }
    void SetUp() override {
        ServicesTest::SetUp();
        for (auto d : {story_view::Purchase_Detour::DressUpPurchase,
                       story_view::Purchase_Detour::Purchase_Screen, story_view::Purchase_Detour::Money_Give})
            saved_[static_cast<int>(d)] = story_view::Detour_Scene_Maker(d);
    }
    // Opens a story in a fresh room at game time t0 and returns it.
    story_view* openStory() {
        room = bootRoom();
        t0 = now();
        room->coins->Story_Call();
        return h.findByType<story_view>();
    }
    void at(double t) { h.seconds(t0 + t - now()); }
    // Down and up on the story button, one frame apart.
    void tapButton(story_view* s) { h.tap(h.worldCentre(s->storyButton())); }

    TestRoom* room = nullptr;
    double t0 = 0;
    story_view::Scene_Maker saved_[4] = {};
};

// Stand-ins for the shops and the payment screen, named so the scene record shows which was pushed.
class DressUpPurchase : public Layer {};
class Purchase_Screen : public Layer {};
class Money_Give : public Layer {};
template <class T>
Scene* stubScene() {
    Scene* s = Scene::create();
    auto* l = new T();
    l->init();
    l->autorelease();
    s->addChild(l);
    return s;
}

TEST_F(StoryViewTest, TypesTheLevelOneInstructionLetterByLetter) {
    LEVELNO = 1;
    story_view* s = openStory();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getParent(), room->coins);
    EXPECT_EQ(s->getLocalZOrder(), 100);
    Label* label = s->storyLabel();
    ASSERT_EQ(label->getString(), "Oh! The kitchen is all messed up! Lets sort everything.");
    const int n = label->getStringLength();

    at(0.98);
    EXPECT_TRUE(plays("instruction_sound_1.mp3").empty());
    at(1.02);
    ASSERT_EQ(plays("instruction_sound_1.mp3").size(), 1u);
    EXPECT_NEAR(plays("instruction_sound_1.mp3")[0].time - t0, 1.0, 1.5 / 60);

    // Half way: the letters typed so far are green and opaque, the rest still hidden.
    at(3.05);
    int shown = s->letterIndex();
    EXPECT_NEAR(shown, 21, 1);
    for (int i = 0; i < n; ++i) {
        Sprite* letter = label->getLetter(i);
        if (label->getString()[i] == ' ') {
            EXPECT_EQ(letter, nullptr) << i;
            continue;
        }
        ASSERT_NE(letter, nullptr) << i;
        auto* l = static_cast<LabelLetter*>(letter);
        if (i < shown) {
            EXPECT_EQ(l->drawnOpacity(), 255) << i;
            EXPECT_EQ(l->drawnColor(), (Color3B{106, 165, 65})) << i;
        } else {
            EXPECT_EQ(l->drawnOpacity(), 0) << i;
        }
    }
    EXPECT_EQ(label->getOpacity(), 0);

    at(6.48);
    EXPECT_EQ(s->letterIndex(), n - 1);
    at(6.52);
    EXPECT_EQ(s->letterIndex(), n);  // the last letter shows at 6.5 s
    EXPECT_EQ(s->storyButton()->getOpacity(), 150);
    EXPECT_FALSE(Log::has("string complete"));
    at(6.62);
    EXPECT_EQ(s->storyButton()->getOpacity(), 255);
    EXPECT_EQ(Log::count("string complete"), 1u);
    EXPECT_EQ(s->sentenceCounter(), 2);
    EXPECT_EQ(s->wishBubble()->getScale(), 0);  // no purchase pending: no bubble
    at(10);
    EXPECT_EQ(Log::count("string complete"), 1u);  // typing stopped for good
}

TEST_F(StoryViewTest, ReadyTimeFollowsTheSentenceLength) {
    struct Case {
        int level;
        int money;
        double ready;  // 1.0 + 0.1 * (letters + 1)
    };
    for (Case c : {Case{1, 1, 3.0}, Case{8, 0, 9.1}, Case{0, 0, 1.1}, Case{9, 1, 1.1}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " money " << c.money);
        resetGameState();
        LEVELNO = c.level;
        MoneyStoryVar = c.money;
        story_view* s = openStory();
        EXPECT_EQ(s->storyLabel()->getString(), story_view::Sentence_For(c.level, c.money));
        at(c.ready - 0.03);
        EXPECT_EQ(s->storyButton()->getOpacity(), 150);
        at(c.ready + 0.03);
        EXPECT_EQ(s->storyButton()->getOpacity(), 255);
    }
}

// Every sentence of every level, in the game's own font, stays inside its box and on the screen:
// the box reaches below the screen's bottom edge, so a sentence may use only the lines above it.
TEST_F(StoryViewTest, EveryLevelsSentencesFitTheirBoxOnTheScreen) {
    for (int level = 1; level <= 8; ++level) {
        for (int money = 0; money <= 1; ++money) {
            SCOPED_TRACE(testing::Message() << "level " << level << " money " << money);
            resetGameState();
            LEVELNO = level;
            MoneyStoryVar = money;
            Label* label = openStory()->storyLabel();
            ASSERT_EQ(label->getString(), story_view::Sentence_For(level, money));
            EXPECT_FALSE(label->getFontFace().substituted) << label->getFontFace().family;
            const Size box = label->getContentSize();
            for (int i = 0; i < label->getStringLength(); ++i) {
                if (label->getString()[i] == ' ') continue;
                Rect r = label->letterRect(i);
                EXPECT_GE(r.minX(), 0) << i;
                EXPECT_LE(r.maxX(), box.width + 1e-3) << i;
                EXPECT_LE(r.maxY(), box.height + 1e-3) << i;
                EXPECT_GE(label->convertToWorldSpace({r.minX(), r.minY()}).y, 0)
                    << "below the screen at " << i;
            }
        }
    }
}

TEST_F(StoryViewTest, VoiceIsChosenWhenTheTypingStarts) {
    // The laundry opens its money story and sets the globals just after: the voice still follows.
    LEVELNO = 6;
    MoneyStoryVar = 0;
    story_view* s = openStory();
    EXPECT_EQ(s->storyLabel()->getString(), "All clothes are dirty. Wash out and dry.");
    at(0.5);
    MoneyStoryVar = 1;
    LEVELNO = 7;
    at(1.1);
    EXPECT_TRUE(plays("instruction_sound_6.mp3").empty());
    EXPECT_EQ(plays("Minstruction_sound_7.mp3").size(), 1u);
}

TEST_F(StoryViewTest, WishBubbleGrowsOnlyWhenThePurchaseIsPendingAtOpening) {
    LEVELNO = 2;
    MoneyStoryVar = 1;
    is_purchse_screen_open = true;
    story_view* s = openStory();
    at(0.95);
    EXPECT_EQ(s->wishBubble()->getScale(), 0);
    EXPECT_TRUE(plays("Entry_SFX.mp3").size() == 1u);  // the girl's entrance only
    at(1.25);
    EXPECT_GT(s->wishBubble()->getScale(), 0);
    EXPECT_LT(s->wishBubble()->getScale(), 1);
    EXPECT_EQ(plays("Entry_SFX.mp3").size(), 2u);
    at(1.55);
    EXPECT_EQ(s->wishBubble()->getScale(), 1);
    EXPECT_EQ(s->wishPicture()->pictureName(), "BCA_lamp_table_obj_purchase.png");
    EXPECT_FLOAT_EQ(s->wishPicture()->getScale(), 0.6f);

    // Pending only after the opening (the laundry's order): no bubble.
    resetGameState();
    LEVELNO = 6;
    MoneyStoryVar = 1;
    s = openStory();
    is_purchse_screen_open = true;
    at(2);
    EXPECT_EQ(s->wishBubble()->getScale(), 0);
}

TEST_F(StoryViewTest, GirlSlidesInWithHerEntrySoundCutAtItsLength) {
    LEVELNO = 4;
    story_view* s = openStory();
    auto entry = plays("Entry_SFX.mp3");
    ASSERT_EQ(entry.size(), 1u);
    at(0.55);
    EXPECT_EQ(s->girl()->getPosition(), (Vec2{16, 530}));
    EXPECT_EQ(sound().effectState(entry[0].id), EffectState::Stopped);
    EXPECT_EQ(s->girl()->getCurrentAnimationName(0), "happy_animation");

    // Once the happy animation has played (slowed by the girl's time scale), she loops the normal one.
    double happy = s->girl()->getAnimationDuration("happy_animation") / s->girl()->getTimeScale();
    at(0.5 + happy + 0.1);
    EXPECT_EQ(s->girl()->getCurrentAnimationName(0), "normal_animation");
    at(0.5 + 4 * happy + 10);
    EXPECT_EQ(s->girl()->getCurrentAnimationName(0), "normal_animation");
}

TEST_F(StoryViewTest, PanelUnrollsAndTheButtonRisesIntoViewAtOnce) {
    LEVELNO = 3;
    story_view* s = openStory();
    Sprite* panel = s->textPanel();
    EXPECT_EQ(panel->getScaleX(), 0);
    EXPECT_EQ(panel->getScaleY(), 1);
    at(0.25);
    EXPECT_GT(panel->getScaleX(), 0);
    EXPECT_LT(panel->getScaleX(), 1);
    EXPECT_EQ(panel->getScaleY(), 1);

    // The button waits below the screen for half a second, then rises into view by 1.0 s.
    Vec2 start = s->storyButton()->getPosition();
    at(0.48);
    EXPECT_EQ(s->storyButton()->getPosition(), start);
    EXPECT_LT(h.worldCentre(s->storyButton()).y, 0);
    at(1.02);
    EXPECT_EQ(panel->getScaleX(), 1);
    Vec2 rest = s->storyButton()->getPosition();
    EXPECT_EQ(rest.x, start.x);
    Vec2 seen = h.worldCentre(s->storyButton());
    EXPECT_GT(seen.y, 0);
    EXPECT_LT(seen.y, 768);
    EXPECT_EQ(s->storyButton()->getOpacity(), 150);  // in view but still waiting for the sentence
    at(2);
    EXPECT_EQ(s->storyButton()->getPosition(), rest);
}

TEST_F(StoryViewTest, BackdropShieldsTheRoomAndThePanelWhileOpen) {
    LEVELNO = 1;
    story_view* s = openStory();
    at(7);
    size_t roomTouches = room->touches.size();
    h.tap(h.worldCentre(room->coins->moreButton()));
    h.tap(200, 300);
    EXPECT_TRUE(bridge->calls().empty());
    EXPECT_EQ(room->touches.size(), roomTouches);
    EXPECT_EQ(h.findByType<story_view>(), s);

    tapButton(s);
    EXPECT_EQ(h.findByType<story_view>(), nullptr);
    h.tap(h.worldCentre(room->coins->moreButton()));
    EXPECT_EQ(bridge->methods(), std::vector<std::string>{"moreApps"});
    EXPECT_EQ(room->touches.size(), roomTouches + 1);
}

TEST_F(StoryViewTest, ButtonActsOnlyOnTouchEndedOnceReady) {
    LEVELNO = 1;
    MoneyStoryVar = 1;  // "I want to buy oven.", ready at 3.0 s
    story_view* s = openStory();
    at(2);
    tapButton(s);  // still typing: ignored, not queued
    at(3.1);
    EXPECT_EQ(h.findByType<story_view>(), s);
    EXPECT_TRUE(plays("tapbutton.mp3").empty());

    Vec2 button = h.worldCentre(s->storyButton());
    h.down(0, button);
    EXPECT_EQ(h.findByType<story_view>(), s);  // began alone does nothing
    h.move(0, {button.x, 700});
    h.up(0, {button.x, 700});  // slid off: cancelled
    EXPECT_EQ(h.findByType<story_view>(), s);

    tapButton(s);
    EXPECT_EQ(h.findByType<story_view>(), nullptr);
    EXPECT_EQ(plays("tapbutton.mp3").size(), 1u);
    EXPECT_TRUE(Log::has("Done All"));
    EXPECT_TRUE(Log::has("counter 2"));
}

TEST_F(StoryViewTest, ButtonPushesTheDetourSceneAndClearsBothFlags) {
    story_view::Detour_Scene_Maker(story_view::Purchase_Detour::DressUpPurchase) = stubScene<DressUpPurchase>;
    story_view::Detour_Scene_Maker(story_view::Purchase_Detour::Purchase_Screen) = stubScene<Purchase_Screen>;
    story_view::Detour_Scene_Maker(story_view::Purchase_Detour::Money_Give) = stubScene<Money_Give>;
    struct Case {
        int level;
        bool purchase;
        bool shopping;
        const char* pushed;  // null: nothing
    };
    const Case cases[] = {
        {3, true, true, "DressUpPurchase"}, {5, true, true, "Purchase_Screen"},
        {7, true, true, "Purchase_Screen"}, {2, true, false, "Money_Give"},
        {6, true, false, "Money_Give"},     {1, false, false, nullptr},
        {3, false, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "level " << c.level << " purchase " << c.purchase << " shop " << c.shopping);
        resetGameState();
        LEVELNO = c.level;
        MoneyStoryVar = 1;
        is_purchse_screen_open = c.purchase;
        is_shoping_screen_open = c.shopping;
        story_view* s = openStory();
        size_t depth = Director::instance().sceneStackSize();
        at(6);
        tapButton(s);
        h.frames(1);
        if (c.pushed) {
            EXPECT_EQ(h.sceneChanges().back(), std::string("push ") + c.pushed);
            EXPECT_EQ(Director::instance().sceneStackSize(), depth + 1);
            Director::instance().popScene();
        } else {
            EXPECT_EQ(Director::instance().sceneStackSize(), depth);
        }
        EXPECT_FALSE(is_purchse_screen_open);
        EXPECT_FALSE(is_shoping_screen_open);
    }
}

TEST_F(StoryViewTest, DetourToASceneThatCannotBeMadeStaysClosed) {
    // The shop's maker gives no scene (it could not be built).
    story_view::Detour_Scene_Maker(story_view::Purchase_Detour::Purchase_Screen) = [] {
        return static_cast<Scene*>(nullptr);
    };
    LEVELNO = 5;
    MoneyStoryVar = 1;
    is_purchse_screen_open = true;
    is_shoping_screen_open = true;
    story_view* s = openStory();
    at(4);
    tapButton(s);
    h.frames(1);
    EXPECT_EQ(Director::instance().sceneStackSize(), 1u);
    EXPECT_EQ(h.findByType<story_view>(), nullptr);
    EXPECT_FALSE(is_purchse_screen_open);
    EXPECT_FALSE(is_shoping_screen_open);
}

}  // namespace
