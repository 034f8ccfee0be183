#include "engine/core/director.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include "engine/action/action.h"
#include "engine/render/frame.h"
#include "engine/render/texture_cache.h"
#include "engine/render/tint.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

// Counts frames of its own update, and how often it was stopped.
class Ticker : public ActionInterval {
public:
    explicit Ticker(double d, int* stops) : ActionInterval(d), stops_(stops) {}
    void update(float t) override {
        ++updates;
        last = t;
    }
    void stop() override { ++*stops_; }
    int updates = 0;
    float last = 0;

private:
    int* stops_;
};

struct Screen : Layer {
    static Scene* scene(const char* name, Screen** out = nullptr) {
        Scene* s = Scene::create();
        auto* l = createAutoreleased<Screen>();
        l->setName(name);
        s->addChild(l);
        if (out) *out = l;
        return s;
    }
    void update(float) override { ++updates; }
    int updates = 0;
};

}  // namespace

TEST(SceneManager, ChangesTakeEffectAtTheNextFrameAndTheLastReplaceWins) {
    test::Harness h;
    h.boot(Screen::scene("first"));
    Director& d = Director::instance();
    Scene* first = d.getRunningScene();
    d.replaceScene(Screen::scene("a"));
    d.replaceScene(Screen::scene("b"));
    EXPECT_EQ(d.getRunningScene(), first);
    h.frames(1);
    EXPECT_EQ(d.getRunningScene()->getChildren().front()->getName(), "b");
    EXPECT_EQ(d.sceneStackSize(), 1u);
    EXPECT_EQ(h.sceneChanges(), (std::vector<std::string>{"run Screen", "replace Screen"}));
}

TEST(SceneManager, PushPausesTheCoveredSceneAndPopResumesItWhereItStood) {
    test::Harness h;
    Screen* room = nullptr;
    h.boot(Screen::scene("room", &room));
    room->scheduleUpdate();
    int stops = 0;
    auto* ticker = new Ticker(1.0, &stops);
    ticker->autorelease();
    room->runAction(ticker);
    int timerCalls = 0;
    room->schedule([&](float) { ++timerCalls; }, "timer", 0.1f);
    h.frames(30);
    int updatesBefore = room->updates, tickerBefore = ticker->updates, timerBefore = timerCalls;
    float progressBefore = ticker->last;

    Director::instance().pushScene(Screen::scene("popup"));
    h.frames(120);
    EXPECT_EQ(room->updates, updatesBefore + 0);
    EXPECT_EQ(ticker->updates, tickerBefore);
    EXPECT_EQ(timerCalls, timerBefore);
    EXPECT_EQ(stops, 0);
    EXPECT_EQ(Director::instance().sceneStackSize(), 2u);

    Director::instance().popScene();
    h.frames(1);
    EXPECT_EQ(Director::instance().getRunningScene(), room->getParent());
    EXPECT_GT(ticker->last, progressBefore);
    EXPECT_NEAR(ticker->last, progressBefore + 1 / 60.f, 1e-4);  // resumed, no jump
    h.frames(29);
    EXPECT_EQ(stops, 1);
}

TEST(SceneManager, ReplacedAndPoppedScenesAreCleanedUpWithTheirStopHooks) {
    test::Harness h;
    Screen* room = nullptr;
    h.boot(Screen::scene("room", &room));
    int stops = 0;
    auto* ticker = new Ticker(10.0, &stops);
    ticker->autorelease();
    room->runAction(ticker);
    room->schedule([](float) {}, "t", 1);
    Director::instance().pushScene(Screen::scene("popup"));
    h.frames(1);
    Director::instance().popScene();
    h.frames(1);
    EXPECT_EQ(stops, 0);
    Director::instance().replaceScene(Screen::scene("next"));
    h.frames(1);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(Director::instance().actionManager().totalActions(), 0u);
}

TEST(SceneManager, PoppingTheLastSceneEndsTheLoop) {
    test::Harness h;
    h.boot(Screen::scene("only"));
    Director::instance().popScene();
    h.frames(1);
    EXPECT_TRUE(Director::instance().isEnded());
}

TEST(SceneManager, GamePauseStopsTimeButNotInput) {
    test::Harness h;
    Screen* room = nullptr;
    h.boot(Screen::scene("room", &room));
    room->scheduleUpdate();
    int began = 0;
    auto* l = TouchListener::create();
    l->onTouchBegan = [&](Touch*) { return ++began, true; };
    Director::instance().eventDispatcher().addListener(l, room);
    Director::instance().pause();
    double t = Director::instance().getTime();
    int updates = room->updates;
    h.tap(100, 100);
    h.frames(10);
    EXPECT_EQ(began, 1);
    EXPECT_EQ(room->updates, updates);
    EXPECT_EQ(Director::instance().getTime(), t);
    Director::instance().resume();
    h.frames(1);
    EXPECT_EQ(room->updates, updates + 1);
    EXPECT_NEAR(Director::instance().getTime(), t + 1 / 60.0, 1e-9);
}

TEST(SceneManager, StoppedAnimationStepsNothing) {
    test::Harness h;
    Screen* room = nullptr;
    h.boot(Screen::scene("room", &room));
    room->scheduleUpdate();
    Director::instance().stopAnimation();
    h.frames(5);
    EXPECT_EQ(room->updates, 0);
    Director::instance().startAnimation();
    h.frames(5);
    EXPECT_EQ(room->updates, 5);
}

TEST(SceneManager, ViewCoordinatesMapOntoTheDesignFrameByExactFit) {
    test::Harness h;
    Director& d = Director::instance();
    d.setWindowSize({2048, 1536 / 2});
    Vec2 p = d.viewToDesign({1024, 0});
    EXPECT_FLOAT_EQ(p.x, 512);
    EXPECT_FLOAT_EQ(p.y, 768);
    Vec2 v = d.designToView({256, 192});
    EXPECT_FLOAT_EQ(v.x, 512);
    EXPECT_FLOAT_EQ(v.y, 768 - 192);
}

TEST(SceneManagerNull, ALayerThatCannotBeMadeLeavesTheCurrentSceneRunning) {
    struct Broken : Layer {
        static Broken* create() { return createAutoreleased<Broken>(); }
        bool init() override { return false; }
    };
    test::Harness h;
    h.boot(Screen::scene("room"));
    Scene* room = Director::instance().getRunningScene();
    Scene* made = Scene::createWithLayer<Broken>();
    EXPECT_EQ(made, nullptr);
    Director::instance().replaceScene(made);
    Director::instance().pushScene(made);
    h.frames(1);
    EXPECT_EQ(Director::instance().getRunningScene(), room);
    EXPECT_EQ(Director::instance().sceneStackSize(), 1u);
}

TEST(SceneManagerBusy, AFinishedActionNoLongerCountsInTheNextInputEvent) {
    // Rooms refuse touches while their busy timer has running actions: the delay must stop counting
    // in the very frame after it ends.
    test::Harness h;
    Screen* room = nullptr;
    h.boot(Screen::scene("room", &room));
    struct Delay : ActionInterval {
        Delay() : ActionInterval(0.5) {}
    };
    auto* delay = new Delay();
    delay->autorelease();
    room->runAction(delay);
    std::vector<size_t> seen;
    auto* l = TouchListener::create();
    l->onTouchBegan = [&](Touch*) {
        seen.push_back(room->getNumberOfRunningActions());
        return false;
    };
    Director::instance().eventDispatcher().addListener(l, room);
    h.frames(29);
    h.down(0, {1, 1});  // the delay's 30th frame is still to come
    h.frames(1);
    h.down(1, {1, 1});
    EXPECT_EQ(seen, (std::vector<size_t>{1, 0}));
}

namespace {

// A scene of sprites of those pictures, each tinted, so the tint cache holds copies of them too.
Scene* sceneOf(std::initializer_list<const char*> pictures) {
    Scene* s = Scene::create();
    for (const char* p : pictures) {
        Sprite* sprite = Sprite::create(p);
        sprite->setPosition({100, 100});
        sprite->setColor({200, 100, 50});
        s->addChild(sprite);
    }
    return s;
}

void drawOnce() {
    cairo_surface_destroy(drawFrame());
}

}  // namespace

// A scene's own pictures leave the texture cache when the scene goes, tinted copies and all; what
// the next scene shows, what the covered scene of a pop-up shows and what someone else holds stay.
TEST(SceneManager, AGoneScenesOwnPicturesLeaveTheTextureCache) {
    test::Harness h;
    TextureCache& cache = TextureCache::instance();
    cache.removeAll();
    auto loaded = [&](const char* name) { return cache.isBox(name); };  // none of these exists
    RefPtr<Texture> held(cache.get("release_held.png"));

    h.boot(sceneOf({"release_first.png", "release_shared.png", "release_held.png"}));
    drawOnce();
    EXPECT_GE(TintCache::instance().size(), 3u);
    Director::instance().replaceScene(sceneOf({"release_shared.png", "release_room.png"}));
    h.frames(1);
    EXPECT_FALSE(loaded("release_first.png"));
    EXPECT_TRUE(loaded("release_shared.png"));
    EXPECT_TRUE(loaded("release_room.png"));
    EXPECT_TRUE(loaded("release_held.png"));

    Director::instance().pushScene(sceneOf({"release_popup.png"}));
    h.frames(1);
    drawOnce();
    Director::instance().popScene();
    h.frames(1);
    EXPECT_FALSE(loaded("release_popup.png"));
    EXPECT_TRUE(loaded("release_room.png"));
    EXPECT_EQ(cache.size(), 3u);
    drawOnce();
    EXPECT_EQ(TintCache::instance().copiesOf(cache.get("release_room.png")), 1u);
}
