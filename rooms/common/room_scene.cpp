#include "rooms/common/room_scene.h"

#include "rooms/common/motions.h"

#include <algorithm>

#include "engine/action/actions.h"
#include "engine/action/progress_actions.h"
#include "engine/audio/audio.h"
#include "rooms/common/drop.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/hand_indication.h"
#include "services/pixel_collision.h"
#include "services/sound_action.h"
#include "services/view_scale.h"

using namespace engine;

namespace room {

namespace {

// Fixed timings of the skeleton.
constexpr float kDropBusy = 1.0f;
constexpr float kPulseStep = 0.2f;
constexpr float kFirstToolDelay = 1.0f;
constexpr float kStageHintRotation = 90;
constexpr int kHitMarkerZ = 1000;
// Where the hit marker waits until a tool is first held.
constexpr Vec2 kHitMarkerAt{1200, 92};

// The pick-up flight of a binned piece.
constexpr Vec2 kPieceHop{0, 80};
constexpr float kPieceHopTime = 0.2f;
constexpr Vec2 kPieceFall{0, -200};
constexpr float kPieceFallTime = 0.5f;
constexpr float kPieceShrink = 0.5f;
constexpr int kPieceFlightZ = 3;
constexpr int kPieceHeldZ = 10;
constexpr int kPieceRestZ = 1;
constexpr float kPiecePulse = 1.05f;
constexpr float kBinParticleDelay = 1.0f;

// The money story's pulse on the wish item.
constexpr float kWishPulse = 1.1f;
constexpr float kWishPulseTime = 0.2f;
constexpr float kWishPause = 0.1f;
constexpr float kWaitAfterStory = 1.0f;

}  // namespace

RoomScene::RoomScene(const RoomPlan& plan) : plan_(plan), planned_(true) {}

RoomScene::RoomScene() : plan_{.layout = {"", ""}} {}

bool RoomScene::init() {
    if (!Layer::init()) return false;
    if (!planned_) return true;
    if (plan_.firstLog) log("%s", plan_.firstLog);
    MoneyStoryVar = 0;
    if (!Build_Services()) return false;
    coins()->Story_Call();
    After_Setup_Step(SetupStep::Story);
    Build_Backdrop(plan_.layout);
    Build_Before_Tools();
    Build_Tools(plan_.tools);
    stages_.assign(plan_.stages.begin(), plan_.stages.end());
    wipes_.assign(stages_.size(), WipeStage{});
    if (!Build_Room()) return false;
    Build_Progress_Bar(plan_.bar);
    Build_Hit_Marker();
    After_Setup_Step(SetupStep::HitMarker);
    if (plan_.globals.pix) *plan_.globals.pix = PixelCollision::getInstance();
    After_Setup_Step(SetupStep::PixelTest);
    Finish_Setup();
    Open_First_Stage();
    return true;
}

void RoomScene::Open_First_Stage() {
    Enter_Tool(1, kFirstToolDelay);
}

// ---- set-up -----------------------------------------------------------------------------------

bool RoomScene::Build_Services(const RoomGlobals& globals) {
    plan_.globals = globals;
    return Build_Services();
}

bool RoomScene::Build_Services() {
    return PlayScene::Build_Services({plan_.globals.hand, plan_.globals.coins}, "room", true);
}

void RoomScene::Build_Backdrop(const Layout& layout) {
    plan_.layout = layout;
    Build_Background(layout.background, 0, layout.centre);
    Build_Busy_Timer(layout.busyPicture, layout.centre);
}

void RoomScene::Build_Progress_Bar(const BarLayout& bar) {
    plan_.bar = bar;
    ProgressBar made =
        Make_Progress_Bar(this, bar.back, bar.bar, bar.out, plan_.layout.barZ, {.midpoint = {0.5f, 0}});
    barBack_ = made.frame;
    bar_ = made.bar;
}

void RoomScene::Build_Hit_Marker() {
    hitMarker_ = Sprite::create(kHitMarkerPicture);
    hitMarker_->setPosition(kHitMarkerAt);
    hitMarker_->setVisible(false);
    addChild(hitMarker_, kHitMarkerZ);
}

void RoomScene::Finish_Setup() {
    PlayScene::Finish_Setup(KeyRule::BackAfterDelay, false);
}

// ---- progress bar -----------------------------------------------------------------------------

void RoomScene::Enter_Progress_Bar() {
    if (!bar_ || bar_->getTag() != kTagFree) return;
    bar_->setTag(kTagUsed);
    barBack_->runAction(Spawn::create(EaseBackOut::create(MoveTo::create(plan_.bar.move, plan_.bar.in)),
                                      CallFunc::create([] { audio().playEffect(kEntrySound); })));
}

void RoomScene::Exit_Progress_Bar() {
    if (!bar_) return;
    bar_->setTag(kTagFree);
    barBack_->runAction(
        Sequence::create(Spawn::create(EaseBackOut::create(MoveTo::create(plan_.bar.move, plan_.bar.out)),
                                       CallFunc::create([] { audio().playEffect(kEntrySound); })),
                         CallFunc::create([this] { bar_->setPercentage(0); })));
}

// ---- touches ----------------------------------------------------------------------------------

void RoomScene::Touch_Began(Touch*) {
    if (isHeld() && plan_.touch.heldEndsTouch) return;
    // A second finger picks nothing while the first one holds something.
    if (!isHeld()) Pick_Loop();
    Room_Taps();
    decor_.Thumb_Tap(touchPoint());
    if (decor_.Item_Tap(touchPoint()) && plan_.touch.decorEndsTouch) return;
    Room_Taps_After_Decor();
}

bool RoomScene::Pick_Loop() {
    int passes =
        plan_.touch.passes > 0 ? plan_.touch.passes : std::max(int(pickup_.pieces.size()), toolCount());
    for (int i = 0; i < passes; ++i) {
        if (Pick_Piece(i + 1)) return true;
        const Stage* row = stageRow(i + 1);
        if (row && row->kind != StageKind::PickUp && Thumb_Ready(i + 1)) {
            Pick_Stage_Tool(*row);
            return true;
        }
        if (Pick_Extra(i)) return true;
    }
    return false;
}

void RoomScene::Pick_Stage_Tool(const Stage& row) {
    if (row.kind == StageKind::Tap) {
        Tap_Tool(row.tool);
        return;
    }
    Vec2 at = row.pickSpot ? *row.pickSpot : touchPoint() + row.pickOffset.value_or(row.motion.proxyOffset);
    Pick_Tool(row.tool, at, row.bar);
    if (row.markerScaleX != 0) hitMarker_->setScaleX(row.markerScaleX);
    On_Tool_Picked(row.tool);
}

void RoomScene::Tap_Tool(int i) {
    Play(kTapSound);
    stage_ = i;
    hand()->HideHand();
    Busy_For(kPickBusy);
    Tool_Tapped(i);
}

ToolMotion RoomScene::Motion_Of(const Stage& row) {
    ToolMotion m = row.motion;
    if (!m.particle) m.particle = wipe(row.tool).particle;
    return m;
}

void RoomScene::Held_Moved(Touch*) {
    const Stage* row = stageRow(stage_);
    if (!row || row->kind == StageKind::Tap) {
        Touch_Moved_Held();
        return;
    }
    switch (row->kind) {
        case StageKind::PickUp:
            Move_Piece();
            break;
        case StageKind::Wipe: {
            Follow_Finger(row->tool, Motion_Of(*row));
            WipeOutcome r = Wipe_Step(wipe(row->tool));
            if (r.result == WipeResult::Completed) On_Wipe_Completed(row->tool, r);
            break;
        }
        case StageKind::Drag:
            Follow_Finger(row->tool, Motion_Of(*row));
            Stage_Action(row->tool);
            break;
        case StageKind::Tap:
            break;
    }
}

void RoomScene::Held_Released(Touch*) {
    const Stage* row = stageRow(stage_);
    if (!row || row->kind == StageKind::Tap) {
        Release_Held();
    } else if (row->kind == StageKind::PickUp) {
        Return_Piece();
    } else {
        Stop_Particle(Motion_Of(*row).particle);
        Return_Tool(row->tool);
    }
    End_Release();
}

const Stage* RoomScene::stageRow(int i) const {
    for (const Stage& row : stages_)
        if (row.tool == i) return &row;
    return nullptr;
}

WipeStage& RoomScene::wipe(int i) {
    for (size_t r = 0; r < stages_.size(); ++r)
        if (stages_[r].tool == i) return wipes_[r];
    // A tool without a row has no wipe; an empty one stands in so a room's slip cannot crash.
    noWipe_ = WipeStage{};
    return noWipe_;
}

void RoomScene::On_Wipe_Completed(int i, const WipeOutcome& outcome) {
    const Stage* row = stageRow(i);
    if (!row) return;
    if (row->handover.coinAtDirt && outcome.dirt) coins()->Coin_Add(outcome.dirt->getPosition());
    Stage_Handover(i, row->handover);
}

bool RoomScene::Stage_Hint(int i) {
    auto point = [this](Vec2 from, Vec2 to) {
        hand()->OneWayMove(from, to, kStageHintRotation, 0, 1.0f, -1);
    };
    if (i == pickup_.binTool && !pickup_.pieces.empty()) {
        for (size_t k = 0; k < pickup_.pieces.size(); ++k)
            if (pickup_.pieces[k]->getTag() == kTagFree) {
                point(pickup_.homes[k], pickup_.mouth);
                break;
            }
        return true;
    }
    const Stage* row = stageRow(i);
    if (!row || !row->hint) return false;
    point(toolHome(i), *row->hint);
    return true;
}

void RoomScene::End_Release() {
    Let_Go();
    hand()->HideArrow1();
    audio().stopEffect(rubId_);
    hitMarker_->setPosition(kParked);
    background()->stopAllActions();
}

void RoomScene::Stop_Particle(ParticleSystem* p) {
    if (!p) return;
    p->stopSystem();
    p->setVisible(false);
}

void RoomScene::Stage_Handover(int i, const Handover& plan) {
    Sprite* t = thumb(i);
    Sprite* p = proxy(i);
    // Used from this moment, so the tool cannot be picked again while it travels home.
    t->setTag(kTagUsed);
    p->stopAllActions();
    p->runAction(Sequence::create(MoveTo::create(kReturnGlide, toolHome(i)), Hide::create(),
                                  CallFunc::create([this, t] {
                                      t->setVisible(true);
                                      coins()->Coin_Add(t->getPosition());
                                      Exit_Progress_Bar();
                                  }),
                                  DelayTime::create(plan.delay), CallFunc::create([this, i, plan, p] {
                                      if (plan.exitTool) Exit_Tool(i, 0);
                                      if (plan.next > 0) Enter_Tool(plan.next, plan.nextDelay);
                                      if (plan.shrinkProxy) p->setScale(0);
                                      After_Handover(i);
                                  })));
}

// ---- pick-up stage ----------------------------------------------------------------------------

bool RoomScene::Pick_Piece(int index) {
    if (index < 1 || index > int(pickup_.pieces.size())) return false;
    Sprite* piece = pickup_.pieces[index - 1];
    if (!piece->getBoundingBox().containsPoint(touchPoint()) || isBusy()) return false;
    currentPiece_ = index;
    stage_ = pickup_.binTool;
    Play(kTapSound);
    piece->stopAllActions();
    piece->setScale(1);
    piece->setLocalZOrder(kPieceHeldZ);
    hand()->HideHand();
    Hold();
    show_arrow_hint();
    return true;
}

void RoomScene::Move_Piece() {
    if (currentPiece_ < 1) return;
    pickup_.pieces[currentPiece_ - 1]->setPosition(touchPoint() + pickup_.lift);
    Tool1_Action();
}

void RoomScene::Jelly_Wobble(Node* n) {
    n->runAction(jellyWobble());
}

FiniteTimeAction* RoomScene::Pulse(float to) {
    return Sequence::create(ScaleTo::create(kPulseStep, to), ScaleTo::create(kPulseStep, 1.0f));
}

void RoomScene::Tool1_Action() {
    Sprite* piece = pickup_.pieces[currentPiece_ - 1];
    if (!piece->getBoundingBox().intersectsRect(pickup_.drop) || piece->getTag() != kTagFree) return;
    Busy_For(kDropBusy);
    Let_Go();
    Play(kPutSound);
    hand()->HideArrow1();
    if (Sprite* binThumb = thumb(pickup_.binTool)) Jelly_Wobble(binThumb);
    if (Sprite* bin = proxy(pickup_.binTool)) Jelly_Wobble(bin);
    piece->setPosition(pickup_.jumpTo);
    piece->setTag(kTagUsed);
    ++count_;
    Fall_Into(piece, MoveBy::create(kPieceHopTime, kPieceHop), kPieceFlightZ,
              MoveBy::create(kPieceFallTime, kPieceFall), kPieceFallTime, kPieceShrink,
              {Hide::create(), ScaleTo::create(0, 0), CallFunc::create([this] {
                   if (count_ >= int(pickup_.pieces.size())) {
                       On_Pickup_Done();
                   } else {
                       show_hand_hint(pickup_.binTool);
                   }
               })});
    hand()->Particle(pickup_.mouth, kBinParticleDelay, false);
}

void RoomScene::On_Pickup_Done() {
    coins()->Coin_Add(pickup_.jumpTo);
    hand()->HideHand();
    if (Sprite* bin = proxy(pickup_.binTool)) bin->setScale(0);
    thumb(pickup_.binTool)->setTag(kTagUsed);
    Exit_Tool(pickup_.binTool, pickup_.exitDelay);
    Enter_Tool(pickup_.nextTool, pickup_.enterDelay);
    count_ = 0;
}

void RoomScene::Return_Piece() {
    if (currentPiece_ < 1) return;
    Sprite* piece = pickup_.pieces[currentPiece_ - 1];
    piece->runAction(Sequence::create(MoveTo::create(kReturnGlide, pickup_.homes[currentPiece_ - 1]),
                                      CallFunc::create([piece] {
                                          piece->setLocalZOrder(kPieceRestZ);
                                          piece->runAction(RepeatForever::create(Pulse(kPiecePulse)));
                                      })));
}

// ---- purchase detour --------------------------------------------------------------------------

bool RoomScene::Money_Story_Trigger(Node* wish, bool shop, bool tapSound) {
    if (moneyStoryStarted_) return false;
    moneyStoryStarted_ = true;
    if (tapSound) Play(kTapSound);
    MoneyStoryVar = 1;
    wish->runAction(Sequence::create(
        ScaleTo::create(kWishPulseTime, kWishPulse), ScaleTo::create(kWishPulseTime, 1.0f),
        DelayTime::create(kWishPause), CallFunc::create([this, shop] {
            is_purchse_screen_open = true;
            if (shop) is_shoping_screen_open = true;
            coins()->Story_Call();
        }),
        DelayTime::create(kWaitAfterStory), CallFunc::create([this] { Start_Payment_Wait(); })));
    return true;
}

void RoomScene::Start_Payment_Wait() {
    moneyStoryStarted_ = true;
    PlayScene::Start_Payment_Wait();
}

}  // namespace room
