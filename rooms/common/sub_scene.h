// What every pushed sub-scene shares: the mini-activities a room pushes over itself (fruit sorting,
// needle repair, the payment screen, the shops, the colouring) are each one layer in a plain scene
// of its own that ends by popping.
//
// The base builds, at the scene's call and in its order: the hint layer (z 100) and the coin panel
// (z 200) into the scene's service globals, the background and the busy timer; then the touch
// listener, the back key after a delay and the banner fit. It keeps the finger that holds an
// object: only that finger's moves and release reach the scene, and a cancelled touch lets go like
// a release. When the scene goes, its service globals are cleared so nothing can reach it later.
//
// A scene derives from SubScene, builds its own nodes between the steps, and answers the hooks:
//   Touch_Began        every touch, the point already stored;
//   Held_Moved         a move of the holding finger while something is held;
//   Held_Released      the holding finger lifts (the base lets go afterwards);
//   Held_Cancelled     what a cancel of the holding finger does (a release unless overridden);
//   Free_Moved, Free_Ended   moves and ends while nothing is held.
#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/base/log.h"
#include "engine/core/event_dispatcher.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "rooms/common/constants.h"

class Hand_Indication;
class coin_panal;

namespace room {

class SubScene : public engine::Layer {
public:
    // A plain scene holding a fresh L (made by L::create()); null (with a log line naming the scene)
    // when the layer cannot be made, so the caller keeps the scene it has.
    template <class L>
    static engine::Scene* Wrap(const char* name) {
        L* layer = L::create();
        engine::Scene* scene = layer ? engine::Scene::create() : nullptr;
        if (!scene) {
            engine::log("%s: the scene could not be made", name);
            return nullptr;
        }
        scene->addChild(layer);
        return scene;
    }

    ~SubScene() override;

    // Turns the back key on; scheduled once by Finish_Setup. A key release does nothing.
    void EnabledKeyBack(float dt);
    void onKeyReleased(engine::KeyCode) override {}

    // Pops the scene once, after Before_Pop; later calls do nothing.
    void change_scene(float dt);

    bool onTouchBegan(engine::Touch* touch) final;
    void onTouchMoved(engine::Touch* touch) final;
    void onTouchEnded(engine::Touch* touch) final;
    void onTouchCancelled(engine::Touch* touch) final;

    // ---- read back by the scenes and the tests ---------------------------------------------
    Hand_Indication* hand() const { return hand_; }
    coin_panal* coins() const { return coins_; }
    engine::Sprite* background() const { return background_; }
    // The busy timer: its own hidden sprite, or the background where the scene has none.
    engine::Sprite* busyTimer() const { return busy_ ? busy_ : background_; }
    bool isBusy() const;
    bool isHeld() const { return held_; }
    // The latest touch in the layer's space (a second finger's moves leave it alone while the first
    // one holds something).
    engine::Vec2 touchPoint() const { return touchPoint_; }

protected:
    // ---- set-up steps, called by the scene in its own order --------------------------------
    // The hint layer and, when `coinGlobal` is given, the coin panel, each stored in its global;
    // false (with a log line) when one cannot be made.
    bool Build_Services(Hand_Indication*& handGlobal, coin_panal** coinGlobal);
    // The background at the screen's centre.
    engine::Sprite* Build_Background(const std::string& picture, int z = 0);
    // A hidden full-frame copy that runs the busy delays.
    engine::Sprite* Build_Busy_Timer(const std::string& picture);
    // A full-frame picture at the screen's centre.
    engine::Sprite* Add_Full_Frame(const std::string& picture, int z = 0);
    // The touch listener, the back key after kKeysDelay and the banner fit.
    void Finish_Setup();

    // ---- what the scenes share at play ------------------------------------------------------
    // The busy timer refuses picks for `seconds`.
    void Busy_For(float seconds);
    // The finger of the touch that just began now holds the scene's object.
    void Hold();
    // Nothing is held any more; the holding finger's later moves and release do nothing.
    void Let_Go();
    // change_scene after `seconds`.
    void Pop_After(float seconds);

    // ---- hooks -----------------------------------------------------------------------------
    virtual void Touch_Began(engine::Touch* touch) = 0;
    virtual void Held_Moved(engine::Touch* /*touch*/) {}
    virtual void Held_Released(engine::Touch* /*touch*/) {}
    virtual void Held_Cancelled(engine::Touch* touch) { Held_Released(touch); }
    virtual void Free_Moved(engine::Touch* /*touch*/) {}
    virtual void Free_Ended(engine::Touch* /*touch*/) {}
    // Runs in change_scene just before the pop.
    virtual void Before_Pop() {}

private:
    // Stores the point; true when the touch may act (no other finger holds something).
    bool Own(engine::Touch* touch);
    // A lift or a cancel: the holding finger lets go, any other ends freely.
    void End(engine::Touch* touch, bool cancelled);

    Hand_Indication* hand_ = nullptr;
    coin_panal* coins_ = nullptr;
    Hand_Indication** handGlobal_ = nullptr;
    coin_panal** coinGlobal_ = nullptr;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* busy_ = nullptr;
    engine::Vec2 touchPoint_;
    int beganId_ = -1;
    bool held_ = false;
    int holder_ = -1;
    bool popped_ = false;
};

}  // namespace room
