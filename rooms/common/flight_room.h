// The flight room: the second kind of room machinery, shared by the bathroom and the pool. Its tools
// fly in and out relative to where they stand, the tool or piece itself follows the finger (no drag
// proxy), state lives in opacity codes and the done rotation, the hints are the room's own demo hand
// and bobbing arrows, and every touch runs through every group of tests in the room's fixed order.
//
// A room derives from FlightRoom, builds its objects, fills its row tables (flights, bar points,
// wipes) and keeps only its real deviations in its own files. On top of the play-scene base
// (rooms/common/play_scene.h: the services with their globals, the holding finger, the key rule, the
// payment wait) it holds the room's set-up end (a swallowing listener, any released key ending the
// game, the banner fit) and the family's own mechanisms: tool flights with their arrival call-backs,
// the demo hand loop, the bobbing arrows, the progress bar's slides and the praise burst and voice
// over a counter the room names. Its wipe (wipe.h), its popup (popup.h), its bar (progress_bar.h)
// and its drop into a container (drop.h) are files of their own.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/action/action.h"
#include "engine/action/easing.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/core/event_dispatcher.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "rooms/common/play_scene.h"
#include "rooms/common/popup.h"
#include "rooms/common/progress_bar.h"
#include "rooms/common/wipe.h"

namespace room {

// Opacity codes of tools, pieces and items.
inline constexpr int kReady = 255;
inline constexpr int kHeld = 254;
inline constexpr int kDone = 253;
inline constexpr int kLater = 252;
inline constexpr int kInactive = 251;
inline constexpr int kChoosable = 250;
inline constexpr int kLocked = 249;
// The rotation that marks a collected piece or a cleared dirt.
inline constexpr float kDoneRotation = 1.0f;

// The room's shared sounds.
inline constexpr const char* kToolsComesSound = "tools_comes.mp3";
inline constexpr const char* kFlyBackSound = "tool_fly_back.mp3";
inline constexpr const char* kChangeSound = "Change_Sound.mp3";
inline constexpr const char* kButtonTouchSound = "button_touch.mp3";
inline constexpr const char* kBurstFormat = "toolsParticle_%d.plist";
inline constexpr int kBurstTypes = 4;

enum class Ease { None, BackIn, BackOut, BackInOut };

// One sprite's flight: a move by `by` from where it stands at the call, in `time` with `ease`, then
// `sound` and `then`. `stopFirst` stops the sprite's own actions before it leaves (only some rows
// do: a tool whose handover timeline runs on itself must keep it).
struct Flight {
    engine::Node* node = nullptr;
    engine::Vec2 by;
    float time = 1.0f;
    Ease ease = Ease::BackIn;
    const char* sound = nullptr;
    std::function<void()> then;
    bool stopFirst = false;
};

class FlightRoom : public PlayScene {
public:
    // ---- the family's operations ---------------------------------------------------------------
    // The demo hand's endless loop between two points: move 0.7 s to `b`, hide, back to `a` in 0.3 s,
    // show.
    void Demo_Loop(engine::Vec2 a, engine::Vec2 b);
    // Every arrow hops in place forever around the point it stands at now.
    void handRun();
    // The bar slide of the room's table with this type; other types do nothing.
    void progressBar(BarSlideType t);
    // "Change_Sound.mp3" and a new praise burst of type t (1..4); other types: the sound only.
    void ParticleCallTools(int t);
    // The next praise voice over the room's praise counter.
    void randomSound();
    // The praise burst and voice in one, the new burst placed at `at`.
    void Praise(int type, engine::Vec2 at);

    // Flies every row; a row with `then` is an arrival whose call-back a pick never loses.
    void Fly(const std::vector<Flight>& rows);
    // A flight home that a pick of the same node cancels.
    void Fly_Home(engine::Node* node, engine::Vec2 to, float time, Ease ease, std::function<void()> then);
    // Runs each beat's call-back at its time from now, as one sequence on `on`.
    struct Beat {
        float at;
        std::function<void()> fn;
    };
    static void Run_Timeline(engine::Node* on, const std::vector<Beat>& beats);
    // Makes a node safe to hold: its return flight is dropped, and an arrival still under way lands
    // at once with its call-back. Returns true when it did either.
    bool Take_Over(engine::Node* node);

    // One move of a held wipe tool over its dirt (after the marker is placed): every live dirt the
    // marker meets is worked or cleared. Returns how many dirts this move cleared.
    int Wipe_Step(Wipe& wipe);

    // ---- read back ------------------------------------------------------------------------------
    engine::Sprite* hitMarker() const { return hitMarker_; }
    engine::Sprite* demoHand() const { return demoHand_; }
    engine::Sprite* tapHand() const { return tapHand_; }
    engine::Sprite* arrow(int i) const {
        return i >= 1 && i <= int(arrows_.size()) ? arrows_[i - 1] : nullptr;
    }
    engine::Sprite* barFrame() const { return barFrame_; }
    engine::ProgressTimer* bar() const { return bar_; }
    engine::ParticleSystem* burst(int t) const {
        return t >= 1 && t <= kBurstTypes ? bursts_[t - 1].get() : nullptr;
    }
    // Whether a finished particle system leaves the layer (its kept pointer stays valid).
    bool removesFinishedParticles() const { return removeFinished_; }
    // A particle system of the room's end-of-stage kind: at `at`, scale 1, `duration`, at `z`.
    engine::ParticleSystem* Add_Particle(const std::string& plist, engine::Vec2 at, float duration, int z);
    // The room's popup (rooms/common/popup.h), built by the room with popup().Build.
    BackdropPopup& popup() { return popup_; }
    engine::Node* popupLayer() const { return popup_.layer(); }
    engine::Sprite* popupBackdrop() const { return popup_.backdrop(); }

protected:
    // ---- set-up, in the room's own order ------------------------------------------------------
    // The hint layer (z 100) and the coin panel (z 200), stored in the room's globals.
    bool Build_Services(const ServiceGlobals& globals);
    // The progress bar: its frame parked at `parked`, the bar a child filling from the bottom up.
    void Build_Bar(engine::Vec2 parked, std::vector<BarSlide> slides);
    // The hidden hit marker, the demo hand, the tap hint hand and `arrows` arrows.
    void Build_Hints(engine::Vec2 marker, engine::Vec2 demoHand, engine::Vec2 tapHand, int arrows);
    // The touch listener (swallowing) and the key listener, then the banner fit.
    void Finish_Setup();
    // The voice counter randomSound advances: app_cnt from Build_Services on, unless the room names
    // its own after it.
    void Set_Praise_Counter(int* counter) { praiseCounter_ = counter; }
    // Finished praise bursts, done particles and stage particles leave the layer, so an endless
    // stage does not pile them up.
    void Remove_Finished_Particles() { removeFinished_ = true; }

    // ---- room hooks -----------------------------------------------------------------------------
    // Every touch runs through all of the room's groups: Touch_Began (the base's hook) for each
    // touch, Touch_Moved for each move and Touch_Ended for each end of the finger that may act (the
    // holding one, or any while nothing is held; the hold is let go before Touch_Ended).
    virtual void Touch_Moved() = 0;
    virtual void Touch_Ended() = 0;
    void Reveal_Wish_Item() override = 0;

    // ---- shared mechanisms ----------------------------------------------------------------------
    // Stops and hides the demo hand.
    void Hide_Demo_Hand();
    // A scale in the design frame: the mean of the two axis factors.
    static float Design_Scale(float s);

    engine::Sprite* hitMarker_ = nullptr;
    engine::Sprite* demoHand_ = nullptr;
    engine::Sprite* tapHand_ = nullptr;
    std::vector<engine::Sprite*> arrows_;

private:
    void Held_Moved(engine::Touch*) final { Touch_Moved(); }
    void Free_Moved(engine::Touch*) final { Touch_Moved(); }
    void Held_Released(engine::Touch*) final;
    void Free_Ended(engine::Touch*) final { Touch_Ended(); }

    engine::Sprite* barFrame_ = nullptr;
    engine::ProgressTimer* bar_ = nullptr;
    std::vector<BarSlide> slides_;
    BackdropPopup popup_;
    engine::RefPtr<engine::ParticleSystem> bursts_[kBurstTypes];
    std::map<engine::Node*, std::function<void()>> arrivals_;
    int* praiseCounter_ = nullptr;
    bool removeFinished_ = false;
};

}  // namespace room
