#include "rooms/common/sub_scene.h"

#include "engine/core/director.h"

using namespace engine;

namespace room {

bool SubScene::Build_Services(Hand_Indication*& handGlobal, coin_panal** coinGlobal) {
    return PlayScene::Build_Services({&handGlobal, coinGlobal}, "sub-scene", coinGlobal != nullptr);
}

void SubScene::Finish_Setup() {
    PlayScene::Finish_Setup(KeyRule::BackAfterDelay, false);
}

void SubScene::Pop_After(float seconds) {
    scheduleOnce(&SubScene::change_scene, seconds);
}

void SubScene::change_scene(float) {
    if (popped_) return;
    popped_ = true;
    Before_Pop();
    Director::instance().popScene();
}

}  // namespace room
