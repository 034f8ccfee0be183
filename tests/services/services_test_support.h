// What every test of the shared services starts from: a fresh game state, a fresh engine (the
// harness), the recording audio back end, a recording Java bridge and stored settings in a
// temporary folder of their own; plus a small room layer built the way the rooms build theirs.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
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
#include "game_fixture.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/hand_indication.h"

namespace services_test {

using game_test::TempDir;

// What every room builds of the services: hint layer at z 100, coin panel at z 200, both kept in the
// kitchen's globals, and (when asked) the instruction story. Records the touches it is given.
class TestRoom : public engine::Layer {
public:
    static TestRoom* create(bool withStory) {
        auto* r = new TestRoom();
        r->withStory_ = withStory;
        if (r->init()) {
            r->autorelease();
            return r;
        }
        delete r;
        return nullptr;
    }
    static engine::Scene* createScene(bool withStory = false) {
        engine::Scene* s = engine::Scene::create();
        s->addChild(create(withStory));
        return s;
    }
    bool init() override {
        if (!Layer::init()) return false;
        hand = Hand_Indication::create();
        addChild(hand, 100);
        Hand_Kitchen_Cleaning = hand;
        coins = coin_panal::create();
        addChild(coins, 200);
        coin_Kitchen_Cleaning = coins;
        setTouchEnabled(true, false);
        if (withStory_) coins->Story_Call();
        return true;
    }
    bool onTouchBegan(engine::Touch* t) override {
        touches.push_back(convertToNodeSpace(t->getLocation()));
        return true;
    }

    Hand_Indication* hand = nullptr;
    coin_panal* coins = nullptr;
    std::vector<engine::Vec2> touches;

private:
    bool withStory_ = false;
};

class ServicesTest : public game_test::GameTest {
protected:
    // Boots a room and returns its layer.
    TestRoom* bootRoom(bool withStory = false) {
        engine::Scene* s = TestRoom::createScene(withStory);
        h.boot(s);
        return static_cast<TestRoom*>(s->getChildren().front());
    }
};

}  // namespace services_test
