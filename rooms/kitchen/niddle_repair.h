// Tablecloth needle repair: the sub-scene the kitchen pushes when the torn tablecloth is tapped. A
// close-up of the tear fills the screen; the player drags the needle onto the seam, and each time
// its tip reaches the seam one stitch sews itself. After seven stitches the scene praises the player
// and pops itself 2 s later; the kitchen then shows the cloth whole.
#pragma once

#include <array>

#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "rooms/common/sub_scene.h"

class Kitchen_Niddle_Repair : public room::SubScene {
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

    // The stitch test, on every move while the needle is held.
    void Niddle_Action();

    // ---- read back by the tests ------------------------------------------------------------
    engine::Sprite* needle() const { return needle_; }
    engine::Sprite* seam() const { return seam_; }
    engine::Sprite* hitMarker() const { return marker_; }
    int stitchCounter() const { return stitch_; }

protected:
    void Touch_Began(engine::Touch* touch) override;
    void Held_Moved(engine::Touch* touch) override;
    // The needle jumps home (a cancelled touch does the same).
    void Held_Released(engine::Touch* touch) override;

private:
    // The needle has finished stitch n (2..8): ready again, or the repair is done.
    void Stitch_Done(int n);

    engine::Sprite* seam_ = nullptr;
    engine::Sprite* needle_ = nullptr;
    engine::Sprite* marker_ = nullptr;
    int stitch_ = 1;
};
