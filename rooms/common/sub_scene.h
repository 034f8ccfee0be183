// What every pushed sub-scene shares: the mini-activities a room pushes over itself (fruit sorting,
// needle repair, the payment screen, the shops, the colouring) are each one layer in a plain scene
// of its own that ends by popping.
//
// On top of the play-scene base (rooms/common/play_scene.h), which builds the services, the
// background and the busy timer, keeps the holding finger and the key rule: the sub-scene's own
// service step (the hint layer and, when a coin global is given, the coin panel) and its set-up end
// (a listener that does not swallow, the back key after kKeysDelay, the banner fit), and the pop.
// A scene derives from SubScene, builds its own nodes between the steps, and answers the base's
// touch hooks.
#pragma once

#include "rooms/common/play_scene.h"

namespace room {

class SubScene : public PlayScene {
public:
    // Pops the scene once, after Before_Pop; later calls do nothing.
    void change_scene(float dt);

protected:
    // ---- set-up steps, called by the scene in its own order --------------------------------
    // The hint layer and, when `coinGlobal` is given, the coin panel, each stored in its global;
    // false (with a log line) when one cannot be made.
    bool Build_Services(Hand_Indication*& handGlobal, coin_panal** coinGlobal);
    // The touch listener, the back key after kKeysDelay and the banner fit.
    void Finish_Setup();

    // change_scene after `seconds`.
    void Pop_After(float seconds);
    // Runs in change_scene just before the pop.
    virtual void Before_Pop() {}

private:
    bool popped_ = false;
};

}  // namespace room
