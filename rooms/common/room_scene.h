// The room scene skeleton: everything the cleaning rooms share, written once and driven by each
// room's own tables. A room derives from RoomScene, builds its objects between the skeleton's build
// steps, fills the tool table, the move offsets, its wipe and pick-up stages, and keeps only its real
// deviations in its own file.
//
// What lives here: the hint layer and coin panel, the background with the rub-sound guard, the busy
// timer, the tool thumbs with their rail in and out, the drag proxies, the hit marker, the progress
// bar, picking and returning a tool, the pick-up stage, the wipe stage, the stage handover, the popup
// frame, the money-story trigger and the payment wait, and the touch ownership that keeps a second
// finger from moving or dropping what the first one holds.
#pragma once

#include "engine/action/easing.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/action/action.h"
#include "engine/base/geometry.h"
#include "engine/base/log.h"
#include "engine/core/event_dispatcher.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "rooms/common/constants.h"

class Hand_Indication;
class coin_panal;

namespace room {

// Where tool thumbs wait until their stage opens (x only; y is the tool home's).
inline constexpr float kThumbOffX = -500;

// Thumb tags.
inline constexpr int kTagFree = -1;
inline constexpr int kTagUsed = 10;
inline constexpr int kTagTaken = 20;
inline constexpr int kTagGone = 100;

// One tool of a room: its thumb picture, the picture of the proxy that follows the finger, and the
// tool home where its thumb stands while its stage is open.
struct Tool {
    const char* thumb;
    const char* proxy;
    engine::Vec2 home;
};

// How a held tool follows the finger: the proxy at touch + proxy offset, the stage particle (if
// any) at proxy + particle offset, the hit marker at proxy + marker offset.
struct ToolMotion {
    engine::Vec2 proxyOffset;
    engine::Vec2 markerOffset;
    engine::Vec2 particleOffset;
    engine::ParticleSystem* particle = nullptr;
};

// The pictures and places every room names for the skeleton's own nodes.
struct Layout {
    const char* background;
    const char* busyPicture;  // the busy timer is an invisible copy of some full-frame picture
    engine::Vec2 centre{512, 384};
    const char* hitMarker = "A_dummy_dot.png";
    engine::Vec2 hitMarkerAt{1200, 92};
    int hitMarkerZ = 1000;
    int thumbZ = 1;
    int proxyZ = 10;
    int barZ = 1;
    // Whether the hit marker goes back to its waiting place after every release.
    bool parkMarker = true;
    // How tool thumbs come and go: the easing of their slide to the tool home, and the x they leave
    // to once used (they wait off-screen at kThumbOffX unless a room places them itself).
    engine::EaseCurve toolEntryEase = engine::EaseCurve::BackIn;
    float thumbLeaveX = kThumbOffX;
};

// The progress bar's fixed shape.
struct BarLayout {
    const char* back = "AR_Progress_Back.png";
    const char* bar = "AR_Progress.png";
    engine::Vec2 in{980, 384};
    engine::Vec2 out{1200, 384};
    float move = 1.0f;
};

// One wipe stage: the dirt it rubs, when a dirt still counts, how much one move takes off, when a
// dirt is clean and how it is marked so, what a move adds to the bar, the rub sound with its guard
// and the stage's particle.
struct WipeStage {
    std::vector<engine::Sprite*> dirts;
    std::function<bool(const engine::Sprite*)> live;
    int step = 1;
    std::function<bool(const engine::Sprite*)> cleared;
    std::function<void(engine::Sprite*)> markCleared;
    float barIncrement = 0;
    const char* rubSound = "";
    float guard = 0;
    engine::ParticleSystem* particle = nullptr;
    int total = 1;
    // For Wipe_Every: the node whose running delay is the rub-sound guard (null: the background), the
    // particle's own guard (0: the particle restarts with the sound) and the delay of the burst over
    // a dirt that has just been cleared.
    engine::Node* guardOn = nullptr;
    float particleGuard = 0;
    float clearDelay = 0.5f;
};

enum class WipeResult { Missed, Rubbed, Cleared, Completed };
struct WipeOutcome {
    WipeResult result = WipeResult::Missed;
    engine::Sprite* dirt = nullptr;
};

// The end-of-stage sequence of a wipe or sweep tool.
struct Handover {
    float delay = 1.0f;      // between the thumb's return and the next tool
    int next = 0;            // the tool that comes in (0: none)
    float nextDelay = 1.0f;  // Enter_Tool's delay for it
    bool shrinkProxy = true;
};

// The pick-up stage: pieces dragged one by one into the bin.
struct PickupStage {
    std::vector<engine::Sprite*> pieces;
    std::vector<engine::Vec2> homes;
    engine::Rect drop{32, 103, 130, 40};
    engine::Vec2 jumpTo{100, 172};
    engine::Vec2 mouth{89.81f, 134.14f};
    engine::Vec2 binSpot{89.81f, 79.87f};
    engine::Vec2 lift{0, 110};
    float exitDelay = 1.0f;
    float enterDelay = 2.0f;
    int binTool = 1;
    int nextTool = 2;
};

class RoomScene : public engine::Layer {
public:
    // Wraps a fresh room layer in a plain scene; null (with a log line) when the layer cannot be
    // made, so the caller keeps the scene it has.
    template <class Room>
    static engine::Scene* createRoomScene(const char* name) {
        Room* layer = Room::create();
        if (!layer) {
            engine::log("%s: the room could not be made", name);
            return nullptr;
        }
        engine::Scene* scene = engine::Scene::create();
        if (!scene) return nullptr;
        scene->addChild(layer);
        return scene;
    }

    ~RoomScene() override;
    bool init() override;

    // ---- tool thumbs -----------------------------------------------------------------------
    // Virtual so a room can bring in or take out more than the thumb; the handover calls them.
    virtual void Enter_Tool(int i, float d);
    virtual void Exit_Tool(int i, float d);
    // ---- progress bar ----------------------------------------------------------------------
    void Enter_Progress_Bar();
    void Exit_Progress_Bar();
    // ---- hints -----------------------------------------------------------------------------
    virtual void show_hand_hint(int /*stage*/) {}
    virtual void show_arrow_hint() {}
    // ---- keys ------------------------------------------------------------------------------
    void EnabledKeyBack();
    void onKeyReleased(engine::KeyCode) override {}
    // ---- the payment wait ------------------------------------------------------------------
    void update(float dt) override;

    // ---- touches: stored, then handed to the room; a held object listens to its own finger ----
    bool onTouchBegan(engine::Touch* touch) final;
    void onTouchMoved(engine::Touch* touch) final;
    void onTouchEnded(engine::Touch* touch) final;
    // A cancelled touch releases what it holds (the layer's default passes it to onTouchEnded).

    // ---- what the tests and the rooms read back --------------------------------------------
    engine::Sprite* background() const { return background_; }
    engine::Sprite* busyTimer() const { return busy_; }
    engine::Sprite* hitMarker() const { return hitMarker_; }
    engine::Sprite* thumb(int i) const { return i >= 1 && i < int(thumbs_.size()) ? thumbs_[i] : nullptr; }
    engine::Sprite* proxy(int i) const { return i >= 1 && i < int(proxies_.size()) ? proxies_[i] : nullptr; }
    engine::Sprite* barBack() const { return barBack_; }
    engine::ProgressTimer* bar() const { return bar_; }
    Hand_Indication* hand() const { return hand_; }
    coin_panal* coins() const { return coins_; }
    int stageNumber() const { return stage_; }
    bool isHeld() const { return held_; }
    int wipeCounter() const { return wipeCounter_; }
    unsigned rubEffect() const { return rubId_; }
    engine::Vec2 touchPoint() const { return touchPoint_; }
    bool isBusy() const;
    int toolCount() const { return int(tools_.size()); }
    engine::Vec2 toolHome(int i) const { return tools_[i - 1].home; }

protected:
    // ---- set-up steps, called by the room in its own order ---------------------------------
    // The hint layer (z 100) and the coin panel (z 200); the room stores them in its globals.
    bool Build_Services();
    void Build_Backdrop(const Layout& layout);
    // Thumbs at (-500, home y) and proxies parked and hidden.
    void Build_Tools(std::span<const Tool> tools);
    // A tool the room has built itself and that is dragged itself, with no proxy: it is its own
    // thumb and proxy, and a handover leaves it shown.
    void Adopt_Tool(engine::Sprite* tool, engine::Vec2 home);
    void Build_Progress_Bar(const BarLayout& bar = {});
    void Build_Hit_Marker();
    // The touch listener, the key switch after 1.5 s and the banner fit.
    void Finish_Setup();

    // ---- room hooks ------------------------------------------------------------------------
    // Touch began after the point is stored; the handler always takes the touch.
    virtual void Touch_Began(engine::Touch* touch) = 0;
    // A move of the holding finger while something is held.
    virtual void Touch_Moved_Held() {}
    // The release of what is held (before the common end of a release).
    virtual void Release_Held() {}
    // Run when thumb i has slid in; the skeleton shows the stage's hand hint.
    virtual void On_Tool_Arrived(int i);
    // The payment wait's reveal of the wish item.
    virtual void Reveal_Wish_Item() {}

    // ---- shared mechanisms -----------------------------------------------------------------
    void Busy_For(float seconds);
    // Whether thumb i can be picked: the touch is on it, its tag is free and nothing is busy.
    bool Thumb_Ready(int i) const;
    // The common pick of a dragged tool: sound, stage number, hand hidden, busy 0.5 s, thumb hidden,
    // the proxy's own actions stopped (a return glide cannot hide it in the hand), the proxy shown at
    // `proxyAt`, held by this touch, the arrow, and the bar for a wipe stage.
    void Pick_Tool(int i, engine::Vec2 proxyAt, bool withBar);
    // Marks the current touch as the one holding an object.
    void Hold();
    // Puts the held tool, its particle and the hit marker where the finger says.
    void Follow_Finger(int i, const ToolMotion& motion);
    // The proxy glides home and the thumb shows again.
    void Return_Tool(int i);
    // The common end of every release.
    void End_Release();
    // One move of a wipe tool.
    WipeOutcome Wipe_Step(WipeStage& stage);
    // One move of a wipe tool that rubs every dirt the marker meets, cleared ones included (they
    // only replay the rub sound and the particle). A dirt still `live` loses `step` and adds the
    // bar increment; one that is not, and not yet `cleared`, is marked cleared and counted. Nothing
    // forces the bar: the increments take it to 100 %. Completed (the count reset) at `total`.
    WipeResult Wipe_Every(WipeStage& stage);
    // The handover after a wipe or sweep stage; thumb i is marked used at once.
    void Stage_Handover(int i, const Handover& plan);
    void Stop_Particle(engine::ParticleSystem* p);

    // The pick-up stage.
    bool Pick_Piece(int index);
    void Move_Piece();
    void Tool1_Action();
    void Return_Piece();
    // Room hook: after the last piece is binned (the skeleton pays and hands over to the next tool).
    virtual void On_Pickup_Done();
    static void Jelly_Wobble(engine::Node* n);
    static engine::FiniteTimeAction* Pulse(float to);

    // The popup frame.
    void Open_Popup(engine::Node* popup, const char* sound = kPopupOpenSound);
    void Close_Popup(engine::Node* popup, float delay, std::function<void()> then,
                     engine::EaseCurve ease = engine::EaseCurve::BackOut);

    // The money-story trigger: false (and nothing happens) while a money story is already on its
    // way, so a double tap cannot open two stories.
    bool Money_Story_Trigger(engine::Node* wish, bool shop);
    // Starts the payment wait.
    void Start_Payment_Wait();

    void Play(const char* sound);
    void Set_Stage(int s) { stage_ = s; }
    void Set_Held(bool h) { held_ = h; }
    // The sound that every release stops (a rub, or any other work sound the room starts).
    void Set_Rub_Effect(unsigned id) { rubId_ = id; }

    std::vector<Tool> tools_;
    std::vector<engine::Sprite*> thumbs_{nullptr};   // [0] unused
    std::vector<engine::Sprite*> proxies_{nullptr};  // [0] unused
    PickupStage pickup_;
    int count_ = 0;
    int currentPiece_ = 0;

private:
    Hand_Indication* hand_ = nullptr;
    coin_panal* coins_ = nullptr;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* busy_ = nullptr;
    engine::Sprite* hitMarker_ = nullptr;
    engine::Vec2 hitMarkerStart_;
    engine::Sprite* barBack_ = nullptr;
    engine::ProgressTimer* bar_ = nullptr;
    BarLayout barLayout_;
    Layout layout_{"", ""};
    int stage_ = 0;
    bool held_ = false;
    int holder_ = -1;
    int beganId_ = -1;
    unsigned rubId_ = 0;
    int wipeCounter_ = 0;
    bool moneyStoryStarted_ = false;
    engine::Vec2 touchPoint_;
};

}  // namespace room
