// The bathroom's touch groups and its six cleaning stages with their handovers.
#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "rooms/common/drop.h"
#include "rooms/wet/bathroom_tables.h"
#include "rooms/wet/bathroom_view.h"
#include "services/coin_panel.h"
#include "services/game_state.h"

using namespace engine;
using namespace bathroom;
using room::Ease;

// ---- the touch groups, in the room's order ----------------------------------------------------------

void BathRoomVIew::Touch_Began(Touch*) {
    Pick_Litter();
    Pick_Tools();
    Lamp_Taps();
    decor_.Touch_Began(touchPoint());
}

void BathRoomVIew::Touch_Moved() {
    Move_Litter();
    Move_Wipe_Tool(kMop);
    Move_Wipe_Tool(kBrush);
    Move_Cleaner();
    Move_Wipe_Tool(kDuster);
    Move_Wipe_Tool(kSpider);
    Move_Repair_Bulb();
}

void BathRoomVIew::Touch_Ended() {
    Release_Litter();
    Release_Wipe_Tool(kMop);
    Release_Wipe_Tool(kBrush);
    Release_Cleaner();
    Release_Wipe_Tool(kDuster);
    Release_Wipe_Tool(kSpider);
    Release_Repair_Bulb();
}

// ---- picks ------------------------------------------------------------------------------------------

void BathRoomVIew::Pick_Litter() {
    if (isHeld()) return;
    // Unlike every other pick of the game, the last piece that qualifies is taken.
    int picked = 0;
    for (int k = 1; k <= kLitter; ++k) {
        Sprite* p = litter_[k - 1];
        if (p->getBoundingBox().containsPoint(touchPoint()) && p->getOpacity() == room::kReady &&
            p->getRotation() == 0)
            picked = k;
    }
    if (!picked) return;
    Sprite* p = litter_[picked - 1];
    Play(room::kButtonTouchSound);
    heldPiece_ = picked;
    p->setOpacity(room::kHeld);
    p->stopAllActions();
    Hide_Demo_Hand();
    if (picked == kLitter) p->setScale(Design_Scale(kPieceFiveScale));
    arrow(picked)->setVisible(false);
    Hold();
}

void BathRoomVIew::Pick_Tools() {
    auto pick = [this](Sprite* tool, room::WorkSound& sound) {
        if (isHeld() || !tool->getBoundingBox().containsPoint(touchPoint()) ||
            tool->getOpacity() != room::kReady)
            return false;
        Take_Over(tool);
        Hide_Demo_Hand();
        Play(room::kButtonTouchSound);
        sound.Start();
        tool->setOpacity(room::kHeld);
        Hold();
        return true;
    };
    auto pickWipe = [&](int t) {
        WipeToolState& w = wipes_[t];
        if (!pick(w.tool, w.sound) || w.barIn) return;
        progressBar(kWipeRows[t].barType);
        w.barIn = true;
    };
    pickWipe(kMop);
    pickWipe(kBrush);
    pick(cleaner_, cleanerSound_);
    pickWipe(kDuster);
    pickWipe(kSpider);
}

// ---- stage 1: litter into the bin -------------------------------------------------------------------

void BathRoomVIew::Move_Litter() {
    Sprite* p = litter_[heldPiece_ - 1];
    if (p->getOpacity() != room::kHeld || p->getRotation() != 0) return;
    p->setPosition(touchPoint() + kLitterLift);
    if (p->getBoundingBox().intersectsRect(hitMarker_->getBoundingBox())) Litter_Dropped(p);
}

void BathRoomVIew::Litter_Dropped(Sprite* piece) {
    ++dropped_;
    Play(kDropSound);
    room::Drop_Into(piece, kInBin, kInBinHop, {binFront_, binBack_}, kPieceGone);
    Run_Timeline(this, {{kDropPraiseDelay, [this] { Praise(kBurstType, kDropBurst); }}});
    if (dropped_ != kLitter) return;
    Run_Timeline(this, {{1.0f, [this] { Coins_From(binFront_); }},
                        {2.0f, [this] { toolsGoes(kLitterStage); }},
                        {3.0f, [this] { toolsComes(kMopStage); }}});
}

void BathRoomVIew::Release_Litter() {
    int k = heldPiece_;
    Sprite* p = litter_[k - 1];
    if (p->getOpacity() != room::kHeld || p->getRotation() != 0) return;
    p->setOpacity(room::kReady);
    p->stopAllActions();
    Fly_Home(p, litterStart_[k - 1], kPieceReturnTime, Ease::BackInOut, [this, p, k] {
        Play(room::kFlyBackSound);
        p->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(kPiecePulseTime, kPiecePulse),
                                                            ScaleTo::create(kPiecePulseTime, 1))));
        arrow(k)->setVisible(true);
    });
}

// ---- the wipe tools ---------------------------------------------------------------------------------

void BathRoomVIew::Move_Wipe_Tool(int t) {
    WipeToolState& w = wipes_[t];
    if (w.tool->getOpacity() != room::kHeld) return;
    const WipeRow& row = kWipeRows[t];
    // The marker and the particle are placed from where the tool stood before this move.
    Vec2 before = w.tool->getPosition();
    hitMarker_->setPosition(before + row.markerOffset);
    if (w.wipe.particle) w.wipe.particle->setPosition(before + row.particleOffset);
    Hide_Demo_Hand();
    w.tool->setPosition(touchPoint());
    Wipe_Step(w.wipe);
    if (w.wipe.cleared == int(w.wipe.dirts.size())) {
        if (t == kMop)
            Mop_Done();
        else
            Wipe_Tool_Done(t);
    }
}

void BathRoomVIew::Release_Wipe_Tool(int t) {
    WipeToolState& w = wipes_[t];
    if (w.tool->getOpacity() != room::kHeld) return;
    w.tool->setOpacity(room::kReady);
    if (kWipeRows[t].releaseStops) {
        w.sound.Stop();
    } else {
        w.tool->stopAllActions();
        w.sound.Pause();
    }
    if (w.wipe.particle) w.wipe.particle->setVisible(false);
    Fly_Home(w.tool, home_, kReturnTime, Ease::BackIn, [this, t] {
        Play(room::kFlyBackSound);
        Show_Live_Arrows(t);
    });
}

void BathRoomVIew::Mop_Done() {
    WipeToolState& w = wipes_[kMop];
    w.tool->setOpacity(room::kDone);
    w.sound.Stop();
    Sprite* mop = w.tool;
    Run_Timeline(this, {{0.5f,
                         [this, mop] {
                             mop->runAction(Sequence::create(
                                 MoveTo::create(kMopHomeTime, home_),
                                 CallFunc::create([] { audio().playEffect(room::kFlyBackSound); })));
                         }},
                        {1.2f, [this, mop] { Coins_From(mop); }},
                        {2.2f,
                         [this] {
                             Stage_End_Particle(kStageEndPlist3, kMopStageEndAt);
                             toolsGoes(kMopStage);
                             progressBar(room::kBarOut);
                         }},
                        {2.9f, [this] { toolsComes(kBrushStage); }}});
}

void BathRoomVIew::Wipe_Tool_Done(int t) {
    WipeToolState& w = wipes_[t];
    Sprite* tool = w.tool;
    tool->setOpacity(room::kDone);
    if (t == kSpider) webDone_ = true;
    bar()->setPercentage(100);
    w.sound.Stop();
    tool->stopAllActions();
    int stage = t == kBrush ? kBrushStage : t == kDuster ? kDusterStage : kSpiderStage;
    // The timeline runs on the tool, its ease-back move home first.
    tool->runAction(
        Sequence::create(EaseBackIn::create(MoveTo::create(kReturnTime, home_)), CallFunc::create([this] {
                             Play(room::kFlyBackSound);
                             Stage_End_Particle(kStageEndPlist1, kToolStageEndAt);
                         }),
                         DelayTime::create(1.0f), CallFunc::create([this, tool] { Coins_From(tool); }),
                         DelayTime::create(1.0f), CallFunc::create([this, stage] {
                             progressBar(room::kBarOut);
                             toolsGoes(stage);
                         }),
                         DelayTime::create(0.7f), CallFunc::create([this, stage] {
                             if (stage == kSpiderStage)
                                 Lamp_Hint();
                             else
                                 toolsComes(stage + 1);
                         })));
}

// ---- stage 4: the toilet cleaner --------------------------------------------------------------------

void BathRoomVIew::Move_Cleaner() {
    if (cleaner_->getOpacity() != room::kHeld || cleanerDone_) return;
    Vec2 before = cleaner_->getPosition();
    hitMarker_->setPosition(before + kCleanerMarkerOffset);
    hitMarker_->setScale(Design_Scale(1));
    spray_->setPosition(before + kSprayOffset);
    cleaner_->setPosition(touchPoint());
    Rect marker = hitMarker_->getBoundingBox();
    for (int i = 1; i <= kStains; ++i)
        if (stains_[i - 1]->getRotation() == 0 && marker.intersectsRect(stains_[i - 1]->getBoundingBox()))
            Spray(i);
}

void BathRoomVIew::Spray(int i) {
    Sprite* stain = stains_[i - 1];
    spray_->setVisible(true);
    cleaner_->setOpacity(room::kDone);
    stain->stopAllActions();
    arrow(i)->setVisible(false);
    ++sprayed_;
    cleanerSound_.Resume();
    stain->setRotation(room::kDoneRotation);
    Vec2 at = stain->getPosition() + kCleanerAtStain;
    cleaner_->setPosition(at);
    spray_->setPosition(stain->getPosition() + kSprayAtStain);
    auto shake = [](Vec2 p) {
        return Repeat::create(
            Sequence::create(Show::create(), MoveTo::create(kShakeTime, p - Vec2{0, kShakeBy}),
                             MoveTo::create(kShakeTime, p + Vec2{0, kShakeBy})),
            kShakes);
    };
    cleaner_->runAction(Sequence::create(
        shake(at), CallFunc::create([this, i] { Voice_Then_Burst(arrow(i)->getPosition()); })));
    spray_->runAction(shake(spray_->getPosition()));
    stain->runAction(Sequence::create(FadeTo::create(kStainFade, 0), Hide::create(),
                                      CallFunc::create([this] { cleanerSound_.Pause(); })));
    Run_Timeline(this, {{kSprayBack, [this, stain] {
                             cleaner_->stopAllActions();
                             stain->setVisible(false);
                             spray_->setVisible(false);
                             Fly_Home(cleaner_, home_, kSprayHomeTime, Ease::None,
                                      [] { audio().playEffect(kSprayHomeSound); });
                             // Pickable again as it starts back, not when it lands.
                             if (sprayed_ < kStains) cleaner_->setOpacity(room::kReady);
                         }}});
    if (sprayed_ == kStains) Cleaner_Done();
}

void BathRoomVIew::Release_Cleaner() {
    if (cleaner_->getOpacity() != room::kHeld) return;
    cleaner_->setOpacity(room::kReady);
    cleaner_->stopAllActions();
    cleanerSound_.Pause();
    Fly_Home(cleaner_, home_, kReturnTime, Ease::BackIn, [] { audio().playEffect(room::kFlyBackSound); });
}

void BathRoomVIew::Cleaner_Done() {
    Run_Timeline(this, {{2.5f,
                         [this] {
                             spray_->setVisible(false);
                             cleanerSound_.Stop();
                             cleanerDone_ = true;
                         }},
                        {4.0f,
                         [this] {
                             Stage_End_Particle(kStageEndPlist1, kCleanerStageEndAt);
                             Coins_From(cleaner_);
                         }},
                        {4.6f, [this] { toolsGoes(kCleanerStage); }},
                        {5.6f, [this] { toolsComes(kDusterStage); }}});
}

// ---- handover helpers -------------------------------------------------------------------------------

void BathRoomVIew::Voice_Then_Burst(Vec2 at) {
    randomSound();
    ParticleCallTools(kBurstType);
    burst(kBurstType)->setPosition(at);
}

void BathRoomVIew::Coins_From(Node* n) {
    coin_BathActivity->Coin_Add(n->getPosition());
}

void BathRoomVIew::Stage_End_Particle(const char* plist, Vec2 at) {
    stageEnd_ = ParticleSystem::create(plist);
    stageEnd_->setPosition(at);
    stageEnd_->setScale(Design_Scale(1));
    stageEnd_->setDuration(kStageEndDuration);
    addChild(stageEnd_, 100);
    Play(room::kChangeSound);
}
