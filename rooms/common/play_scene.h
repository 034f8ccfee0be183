// What every play scene shares, whichever family it belongs to: the cleaning rooms (RoomScene), the
// flight rooms (FlightRoom) and the pushed sub-scenes (SubScene) are each one layer in a plain scene
// of its own, built on this base.
//
// The base holds, written once:
//   - the services: the hint layer (z 100) and the coin panel (z 200), stored in the scene's globals
//     as they are built and cleared again when the scene goes, so nothing can reach a gone layer;
//   - the background and the busy timer (a hidden full-frame copy whose running delay refuses picks);
//   - the touch frame: the point of every touch is stored in the layer's space, the finger that
//     holds an object is the only one whose moves and release reach the scene, and a cancelled touch
//     lets go like a release;
//   - the key rule: the back key listened to after kKeysDelay (a release does nothing: the coin
//     panel answers it), or every released key ending the game at once;
//   - the payment wait: "Updaye Callll" every frame until the payment is done, then the reveal;
//   - the wrapper from a layer to its scene, null (with a log line) when the layer cannot be made,
//     so the caller keeps the scene it has.
//
// The touch hooks a family or a scene answers:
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

// The scene's service globals: set when the services are built, cleared when the scene goes. A null
// coin global builds no coin panel.
struct ServiceGlobals {
    Hand_Indication** hand = nullptr;
    coin_panal** coins = nullptr;
};

// How a scene answers keys.
enum class KeyRule {
    BackAfterDelay,  // the key listener turns on kKeysDelay after the set-up; a release does nothing
    AnyKeyEnds,      // on at once: any released key ends the game
};

class PlayScene : public engine::Layer {
public:
    // A plain scene holding a fresh L (made by L::create()); null, with the log line
    // "<name>: the <what> could not be made", when either cannot be made.
    template <class L>
    static engine::Scene* Wrap(const char* name, const char* what = "scene") {
        L* layer = L::create();
        engine::Scene* scene = layer ? engine::Scene::create() : nullptr;
        if (!scene) {
            engine::log("%s: the %s could not be made", name, what);
            return nullptr;
        }
        scene->addChild(layer);
        return scene;
    }

    ~PlayScene() override;

    // Turns the key listener on; Finish_Setup schedules it for the back-key rule.
    void EnabledKeyBack();
    void onKeyReleased(engine::KeyCode key) override;
    // The payment wait.
    void update(float dt) override;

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
    bool paymentWaiting() const { return waiting_; }

protected:
    // ---- set-up steps, called by the families in their own order ----------------------------
    // The hint layer and, unless the coin global is null, the coin panel, each stored in its global;
    // false (with the log line "<who>: the hint layer or the coin panel could not be made") when one
    // cannot be made.
    bool Build_Services(const ServiceGlobals& globals, const char* who, bool withCoins);
    // The background at `centre`.
    engine::Sprite* Build_Background(const std::string& picture, int z = 0, engine::Vec2 centre = kCentre);
    // A hidden full-frame copy that runs the busy delays.
    engine::Sprite* Build_Busy_Timer(const std::string& picture, engine::Vec2 centre = kCentre);
    // A full-frame picture at `centre`.
    engine::Sprite* Add_Full_Frame(const std::string& picture, int z = 0, engine::Vec2 centre = kCentre);
    // The touch listener (swallowing or not), the key rule and the banner fit.
    void Finish_Setup(KeyRule keys, bool swallowTouches);

    // ---- what every scene shares at play ----------------------------------------------------
    // The busy timer refuses picks for `seconds`.
    void Busy_For(float seconds);
    // The finger of the touch that just began now holds the scene's object: other fingers neither
    // move nor drop it.
    void Hold();
    // Nothing is held any more; the holding finger's later moves and release do nothing.
    void Let_Go();
    // Logs "Updaye Callll" every frame until is_payment_done, then Reveal_Wish_Item.
    void Start_Payment_Wait();
    virtual void Reveal_Wish_Item() {}
    void Play(const char* sound);

    // ---- touch hooks -----------------------------------------------------------------------
    virtual void Touch_Began(engine::Touch* /*touch*/) {}
    virtual void Held_Moved(engine::Touch* /*touch*/) {}
    virtual void Held_Released(engine::Touch* /*touch*/) {}
    virtual void Held_Cancelled(engine::Touch* touch) { Held_Released(touch); }
    virtual void Free_Moved(engine::Touch* /*touch*/) {}
    virtual void Free_Ended(engine::Touch* /*touch*/) {}

    static constexpr engine::Vec2 kCentre{512, 384};

private:
    // Stores the point; true when the touch may act (no other finger holds something).
    bool Own(engine::Touch* touch);
    // A lift or a cancel: the holding finger lets go, any other ends freely.
    void End(engine::Touch* touch, bool cancelled);

    Hand_Indication* hand_ = nullptr;
    coin_panal* coins_ = nullptr;
    ServiceGlobals globals_;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* busy_ = nullptr;
    engine::Vec2 touchPoint_;
    KeyRule keys_ = KeyRule::BackAfterDelay;
    int beganId_ = -1;
    bool held_ = false;
    int holder_ = -1;
    bool waiting_ = false;
};

}  // namespace room
