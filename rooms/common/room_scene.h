// The room scene skeleton: everything the cleaning rooms share, written once and driven by each
// room's own tables. A room derives from RoomScene and hands its plan to the constructor: the
// layout, the tool table, the stage table (which tool is picked up, wiped, dragged or tapped, how
// it follows the finger and how its stage ends), its globals and its touch rules. The skeleton
// builds the room in a fixed order, calling the room's build hooks in between, and dispatches every
// touch; the room overrides only the hooks where it really differs.
//
// What lives here, on top of the play-scene base (rooms/common/play_scene.h: the services, the
// background and busy timer, the holding finger, the key rule and the payment wait): the stage-table
// dispatch of every touch, the hit marker, the progress bar's entry and exit, the pick-up stage, the
// stage handover and its hints, the money-story trigger and the decorate stage's touches. The tool
// rail (tool_rail.cpp), the wipe (wipe.h), the popup (popup.h), the bar (progress_bar.h) and the
// drop into the bin (drop.h) are files of their own.
#pragma once

#include "engine/action/easing.h"

#include <functional>
#include <optional>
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
#include "rooms/common/decorate_stage.h"
#include "rooms/common/play_scene.h"
#include "rooms/common/popup.h"
#include "rooms/common/progress_bar.h"
#include "rooms/common/wipe.h"

class Hand_Indication;
class coin_panal;
class PixelCollision;

namespace room {

// Where tool thumbs wait until their stage opens (x only; y is the tool home's).
inline constexpr float kThumbOffX = -500;

// The skeleton's timings the tool rail shares with the stages: a thumb's slide, the busy time of a
// pick, a tool's glide home (and its action tag, so a new pick can stop it).
inline constexpr float kToolSlide = 0.5f;
inline constexpr float kPickBusy = 0.5f;
inline constexpr float kReturnGlide = 0.2f;
inline constexpr int kReturnGlideTag = 7001;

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
    // A tool that stands at its home from the set-up, locked (tag 100) until Enter_Tool unlocks it
    // there, with no slide and no entry sound.
    bool inPlace = false;
    // A tool dragged itself: no proxy is built, the thumb follows the finger.
    bool dragsItself = false;
};

// How a held tool follows the finger: the proxy at touch + proxy offset, the stage particle (if
// any) at proxy + particle offset, the hit marker at proxy + marker offset.
struct ToolMotion {
    engine::Vec2 proxyOffset{};
    engine::Vec2 markerOffset{};
    engine::Vec2 particleOffset{};
    engine::ParticleSystem* particle = nullptr;
};

// The pictures and places every room names for the skeleton's own nodes.
struct Layout {
    const char* background;
    const char* busyPicture;  // the busy timer is an invisible copy of some full-frame picture
    engine::Vec2 centre{512, 384};
    int thumbZ = 1;
    int proxyZ = 10;
    int barZ = 1;
    // How tool thumbs come and go: the easing of their slide to the tool home, and the x they leave
    // to once used (they wait off-screen at kThumbOffX unless a room places them itself).
    engine::EaseCurve toolEntryEase = engine::EaseCurve::BackIn;
    float thumbLeaveX = kThumbOffX;
};

// The end-of-stage sequence of a wipe or sweep tool.
struct Handover {
    float delay = 1.0f;      // between the thumb's return and the next tool
    int next = 0;            // the tool that comes in (0: none)
    float nextDelay = 1.0f;  // Enter_Tool's delay for it
    bool shrinkProxy = true;
    bool coinAtDirt = false;  // a first coin reward at the cleared dirt, before the handover's own
    bool exitTool = true;     // false: the finished tool stays where it is
};

// How a stage's tool is worked.
enum class StageKind {
    PickUp,  // the pieces are dragged one by one into the bin (the pick-up table)
    Wipe,    // a dragged tool rubbed over the stage's dirt list, then the handover
    Drag,    // a dragged tool whose every move runs the room's Stage_Action
    Tap,     // a thumb tapped once; the room's Tool_Tapped does the rest
};

// One row of a room's stage table: the tool (its thumb, and the stage number while it is worked),
// how it is worked, how it follows the finger, where its proxy shows on the pick (the touch plus
// the pick offset, which is the motion's proxy offset unless given, or a fixed spot), the hit
// marker's width on the pick, whether the bar comes in, and how a wipe stage ends.
struct Stage {
    int tool = 0;
    StageKind kind = StageKind::Tap;
    ToolMotion motion{};
    std::optional<engine::Vec2> pickOffset{};
    std::optional<engine::Vec2> pickSpot{};
    float markerScaleX = 0;  // 0: the marker keeps its width
    bool bar = false;
    Handover handover{};
    // Where the stage's hand hint points, from the tool's home (see Stage_Hint).
    std::optional<engine::Vec2> hint{};
};

// What touch began does besides the skeleton's picks.
struct TouchRules {
    // A touch that begins while something is held does nothing; false: only the picks are skipped.
    bool heldEndsTouch = true;
    // Passes of the pick loop (piece i, thumb i, the room's own pick i); 0: pieces or tools,
    // whichever are more.
    int passes = 0;
    // A decor item that opens its panel ends the touch.
    bool decorEndsTouch = true;
};

// The room's scene service globals: set when the room is built, cleared when it goes.
struct RoomGlobals {
    Hand_Indication** hand = nullptr;
    coin_panal** coins = nullptr;
    PixelCollision** pix = nullptr;  // rooms that store the pixel hit test
};

// Everything a room declares for the skeleton, in one table.
struct RoomPlan {
    Layout layout;
    std::span<const Tool> tools{};
    std::span<const Stage> stages{};
    RoomGlobals globals{};
    BarLayout bar{};
    TouchRules touch{};
    const char* firstLog = nullptr;  // logged as the set-up begins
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

class RoomScene : public PlayScene {
public:
    // Wraps a fresh room layer in a plain scene; null (with the log line "<name>: the room could not
    // be made") when it cannot be made, so the caller keeps the scene it has.
    template <class Room>
    static engine::Scene* createRoomScene(const char* name) {
        return Wrap<Room>(name, "room");
    }

    // A room with a plan: init runs the whole set-up in the skeleton's order (the set-up hooks
    // below). Without one (the sub-scenes built on the skeleton), init makes only the layer and the
    // scene builds itself from the set-up steps.
    explicit RoomScene(const RoomPlan& plan);
    RoomScene();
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

    // ---- what the tests and the rooms read back --------------------------------------------
    engine::Sprite* hitMarker() const { return hitMarker_; }
    engine::Sprite* thumb(int i) const { return i >= 1 && i < int(thumbs_.size()) ? thumbs_[i] : nullptr; }
    engine::Sprite* proxy(int i) const { return i >= 1 && i < int(proxies_.size()) ? proxies_[i] : nullptr; }
    engine::Sprite* barBack() const { return barBack_; }
    engine::ProgressTimer* bar() const { return bar_; }
    int stageNumber() const { return stage_; }
    int wipeCounter() const { return wipeCounter_; }
    unsigned rubEffect() const { return rubId_; }
    int toolCount() const { return int(tools_.size()); }
    engine::Vec2 toolHome(int i) const { return tools_[i - 1].home; }
    DecorateStage& decor() { return decor_; }
    const DecorateStage& decor() const { return decor_; }

protected:
    // ---- set-up hooks, run by init in this order -------------------------------------------
    // The layer; the first log line; MoneyStoryVar := 0; the hint layer (z 100) and the coin panel
    // (z 200) into the room's globals; the instruction story; After_Setup_Step(Story); the
    // background and the busy timer; Build_Before_Tools; the tool thumbs and proxies; Build_Room;
    // the progress bar; the hit marker; After_Setup_Step(HitMarker); the pixel hit test's global;
    // After_Setup_Step(PixelTest); the touch listener, the key switch after 1.5 s and the banner
    // fit; Open_First_Stage.
    enum class SetupStep { Story, HitMarker, PixelTest };
    // A room's own step (a log line, a flag) at one of those points of the set-up.
    virtual void After_Setup_Step(SetupStep /*step*/) {}
    virtual void Build_Before_Tools() {}
    // The room's own objects, pieces, dirt lists, particles and decor; false fails the set-up.
    virtual bool Build_Room() { return true; }
    // Enter_Tool(1, 1.0) unless the room opens its first stage its own way.
    virtual void Open_First_Stage();

    // ---- set-up steps (init runs them for a room with a plan) -------------------------------
    // The hint layer (z 100) and the coin panel (z 200), stored in the plan's globals; a scene
    // without a plan names its own, which are cleared as it goes like a plan room's.
    bool Build_Services();
    bool Build_Services(const RoomGlobals& globals);
    void Build_Backdrop(const Layout& layout);
    // Thumbs at (-500, home y) (in-place ones at their home, locked) and proxies parked and hidden.
    void Build_Tools(std::span<const Tool> tools);
    // A tool the room has built itself and that is dragged itself, with no proxy: it is its own
    // thumb and proxy.
    void Adopt_Tool(engine::Sprite* tool, engine::Vec2 home);
    void Build_Progress_Bar(const BarLayout& bar = {});
    void Build_Hit_Marker();
    // The touch listener, the key switch after 1.5 s and the banner fit.
    void Finish_Setup();

    // ---- touch hooks -----------------------------------------------------------------------
    // Touch began after the point is stored: the skeleton's dispatch (the picks, the room's taps,
    // the decorate stage); a scene without a plan (the cake scenes) replaces it with its own.
    void Touch_Began(engine::Touch* touch) override;
    // The held object follows the finger by the stage table; its release ends by End_Release.
    void Held_Moved(engine::Touch* touch) override;
    void Held_Released(engine::Touch* touch) override;
    // The room's own pick in pass `pass` of the pick loop, after piece pass + 1 and thumb pass + 1;
    // true ends the loop.
    virtual bool Pick_Extra(int /*pass*/) { return false; }
    // The room's tap targets, before and after the decorate stage's tests.
    virtual void Room_Taps() {}
    virtual void Room_Taps_After_Decor() {}
    // A Tap stage's thumb was tapped (after the tap sound, the stage number, the hand hidden and
    // the busy half second).
    virtual void Tool_Tapped(int /*i*/) {}
    // A Drag stage's work, run on every move after the tool has followed the finger.
    virtual void Stage_Action(int /*i*/) {}
    // A wipe stage's last dirt is clean: by default the coin at the dirt (if the row says so) and
    // the handover.
    virtual void On_Wipe_Completed(int i, const WipeOutcome& outcome);
    // The last step of a handover, after the next tool was called in.
    virtual void After_Handover(int /*i*/) {}
    // Moves and releases of what the room holds in stages that are not dragged tools.
    virtual void Touch_Moved_Held() {}
    virtual void Release_Held() {}
    // Enter_Tool(i, d) was called, before anything moves.
    virtual void On_Enter_Tool(int /*i*/) {}
    // A Wipe or Drag stage's tool was just picked from its thumb: the room's extra pick action.
    virtual void On_Tool_Picked(int /*i*/) {}
    // Run when thumb i has arrived (or is unlocked in place); the skeleton shows the stage's hand
    // hint.
    virtual void On_Tool_Arrived(int i);
    // ---- shared mechanisms -----------------------------------------------------------------
    // The hand hint the stage table gives stage i, shown the same way in every room: for the pick-up
    // stage, from the first piece still on the floor (at its home) to the bin's mouth; for a row with
    // a hint point, from the tool's home to it. False when the table gives stage i none.
    bool Stage_Hint(int i);
    // Whether thumb i can be picked: the touch is on it, its tag is free and nothing is busy.
    bool Thumb_Ready(int i) const;
    // The common tap of a Tap stage's thumb, then Tool_Tapped(i).
    void Tap_Tool(int i);
    // The common pick of a dragged tool: sound, stage number, hand hidden, busy 0.5 s, thumb hidden,
    // the proxy's glide home stopped (it cannot hide the proxy in the hand), the proxy shown at
    // `proxyAt`, held by this touch, the arrow, and the bar for a wipe stage.
    void Pick_Tool(int i, engine::Vec2 proxyAt, bool withBar);
    // Puts the held tool, its particle and the hit marker where the finger says.
    void Follow_Finger(int i, const ToolMotion& motion);
    // The proxy glides home and the thumb shows again.
    void Return_Tool(int i);
    // The common end of every release.
    void End_Release();
    // One move of a wipe tool; a stage that rubs every dirt the marker meets (the laundry's mop and
    // brush, which run their own moves) passes its rule.
    WipeOutcome Wipe_Step(WipeStage& stage, const RubEveryDirt* everyDirt = nullptr);
    // The rub sound and the stage particle, each restarted only once its guard has run out.
    void Rub_Guard(WipeStage& stage, const RubEveryDirt* everyDirt = nullptr);
    // The handover after a wipe or sweep stage; thumb i is marked used at once.
    void Stage_Handover(int i, const Handover& plan);
    void Stop_Particle(engine::ParticleSystem* p);
    // The stage table's row for tool i (null when the room has none), and its wipe.
    const Stage* stageRow(int i) const;
    WipeStage& wipe(int i);

    // The pick-up stage.
    bool Pick_Piece(int index);
    void Move_Piece();
    void Tool1_Action();
    void Return_Piece();
    // Room hook: after the last piece is binned (the skeleton pays and hands over to the next tool).
    virtual void On_Pickup_Done();
    static void Jelly_Wobble(engine::Node* n);
    static engine::FiniteTimeAction* Pulse(float to);

    // The money-story trigger: false (and nothing happens) while a money story is already on its
    // way, so a double tap cannot open two stories. `tapSound` false: the wish tap is silent.
    bool Money_Story_Trigger(engine::Node* wish, bool shop, bool tapSound = true);
    // Starts the payment wait; a money story can no longer be triggered.
    void Start_Payment_Wait();

    void Set_Stage(int s) { stage_ = s; }

    std::vector<Tool> tools_;
    std::vector<engine::Sprite*> thumbs_{nullptr};   // [0] unused
    std::vector<engine::Sprite*> proxies_{nullptr};  // [0] unused
    PickupStage pickup_;
    int count_ = 0;
    int currentPiece_ = 0;

private:
    bool Pick_Loop();
    void Pick_Stage_Tool(const Stage& row);
    ToolMotion Motion_Of(const Stage& row);

    RoomPlan plan_;
    bool planned_ = false;
    std::vector<Stage> stages_;
    std::vector<WipeStage> wipes_;  // one per stage row, by row
    WipeStage noWipe_;
    DecorateStage decor_;
    engine::Sprite* hitMarker_ = nullptr;
    engine::Sprite* barBack_ = nullptr;
    engine::ProgressTimer* bar_ = nullptr;
    int stage_ = 0;
    unsigned rubId_ = 0;
    int wipeCounter_ = 0;
    bool moneyStoryStarted_ = false;
};

}  // namespace room
