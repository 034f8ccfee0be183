// Tablecloth needle repair: the sub-scene the kitchen pushes when the torn tablecloth is tapped. A
// close-up of the tear fills the screen; the player drags the needle onto the seam, and each time
// its tip reaches the seam one stitch sews itself. After seven stitches the scene praises the player
// and pops itself 2 s later; the kitchen then shows the cloth whole.
#pragma once

#include <array>

#include "engine/core/event_dispatcher.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

class Hand_Indication;
class coin_panal;

class Kitchen_Niddle_Repair : public engine::Layer {
public:
    // Needle tags.
    static constexpr int kTagReady = -1;
    static constexpr int kTagSewing = 10;
    static constexpr int kTagFinished = 20;
    // The seam pictures run 1..8: seven stitches.
    static constexpr int kLastStitch = 8;

    // A plain scene holding a new repair layer; null when the layer cannot be made.
    static engine::Scene* createScene();
    static Kitchen_Niddle_Repair* create();
    ~Kitchen_Niddle_Repair() override;
    bool init() override;

    void onKeyReleased(engine::KeyCode key) override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    // A cancelled touch lets go of the needle like a release, so the scene is never left holding it.
    void onTouchCancelled(engine::Touch* touch) override;

    // The stitch test, on every move while the needle is held.
    void Niddle_Action();
    void change_scene(float dt);
    void EnabledKeyBack(float dt);

    // ---- read back by the tests ------------------------------------------------------------
    engine::Sprite* needle() const { return needle_; }
    engine::Sprite* seam() const { return seam_; }
    engine::Sprite* hitMarker() const { return marker_; }
    Hand_Indication* hand() const { return hand_; }
    coin_panal* coins() const { return coins_; }
    int stitchCounter() const { return stitch_; }
    bool isHeld() const { return held_; }

private:
    // The needle has finished stitch n (2..8): ready again, or the repair is done.
    void Stitch_Done(int n);

    Hand_Indication* hand_ = nullptr;
    coin_panal* coins_ = nullptr;
    engine::Sprite* seam_ = nullptr;
    engine::Sprite* needle_ = nullptr;
    engine::Sprite* marker_ = nullptr;
    int stitch_ = 1;
    bool held_ = false;
    // The finger that holds the needle; only its moves and its release act on it.
    int holder_ = -1;
};
