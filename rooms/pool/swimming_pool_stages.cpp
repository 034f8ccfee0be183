// The pool's touch groups in the room's order, its debris stages (jar, litter bin, brush, net, leaf
// bin) and their handovers.
#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "rooms/common/drop.h"
#include "rooms/pool/swimming_pool.h"
#include "services/coin_panel.h"
#include "services/game_state.h"

using namespace engine;
using namespace pool;
using room::Ease;

// ---- the touch groups, in the room's order ----------------------------------------------------------

void SwimmingPool::Touch_Began(Touch*) {
    Lid_Taps();
    Pick_Germ();
    Pick_Litter();
    Pick_Brush();
    Pick_Net();
    Tap_Valve();
    Pick_Liquid();
    Pick_Sponge();
    Tap_Table();
    Pick_Glue();
    decor_.Touch_Began(touchPoint());
    Pick_Hose();
}

void SwimmingPool::Touch_Moved() {
    Move_Hose();
    Move_Germ();
    Move_Litter();
    Move_Brush();
    Move_Full_Net();
    Move_Net();
    Move_Liquid();
    Move_Sponge();
    Move_Glue();
}

void SwimmingPool::Touch_Ended() {
    Sprite* g = germs_[germInHand_ - 1];
    Release_Piece(g, kGermHomes[germInHand_ - 1], germArrow(germInHand_));
    Sprite* p = litter_[litterInHand_ - 1];
    Release_Piece(p, kLitterHomes[litterInHand_ - 1], litterArrow(litterInHand_));
    Release_Brush();
    Release_Net();
    Release_Full_Net();
    Release_Liquid();
    Release_Sponge();
    Release_Glue();
    Release_Hose();
}

namespace {

bool hit(const Sprite* s, Vec2 p) {
    return s->getBoundingBox().containsPoint(p);
}

bool meets(const Sprite* a, const Sprite* b) {
    return a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

FiniteTimeAction* pulseOnce(float time) {
    return Sequence::create(ScaleTo::create(time, 1.1f), ScaleTo::create(time, 1));
}

}  // namespace

// ---- stage 1: the jar -------------------------------------------------------------------------------

void SwimmingPool::Lid_Taps() {
    Vec2 p = touchPoint();
    if (hit(lid_, p) && lid_->getOpacity() == room::kReady) {
        // The lid is tappable while the jar flies in: the jar lands at once and the lid leaves.
        Take_Over(jarFront_);
        lid_->stopAllActions();
        Play(room::kButtonTouchSound);
        Hide_Demo_Hand();
        lid_->setOpacity(room::kHeld);
        tapHand_->setVisible(false);
        lid_->runAction(Sequence::create(JumpTo::create(kLidJumpTime, kLidOff, kLidJumpHeight, 1),
                                         CallFunc::create([this] {
                                             handAction(kGermDemo);
                                             for (int k = 1; k <= kGerms; ++k) {
                                                 germArrow(k)->setVisible(true);
                                                 germs_[k - 1]->setOpacity(room::kReady);
                                                 Pulse_Forever(germs_[k - 1]);
                                             }
                                         })));
        hitMarker_->setPosition(kJarMouth);
    }
    if (hit(lid_, p) && lid_->getOpacity() == room::kDone) {
        Play(room::kButtonTouchSound);
        Hide_Demo_Hand();
        lid_->setOpacity(room::kLater);
        tapHand_->setVisible(false);
        lid_->runAction(Sequence::create(
            JumpTo::create(kLidJumpTime, kJarLidSlot, kLidJumpHeight, 1), DelayTime::create(0.7f),
            CallFunc::create([this] {
                Coins_From(lid_);
                Stage_Particle(kStagePlist1, kJarStageParticle);
                Play(room::kChangeSound);
            }),
            DelayTime::create(1), CallFunc::create([this] { toolsGoes(kJarOut); }), DelayTime::create(0.8f),
            CallFunc::create([this] { toolsComes(kLitterBinIn); })));
    }
}

void SwimmingPool::Pick_Germ() {
    if (isHeld()) return;
    for (int k = 1; k <= kGerms; ++k) {
        Sprite* g = germs_[k - 1];
        if (!hit(g, touchPoint()) || g->getOpacity() != room::kReady || g->getRotation() != 0) continue;
        Play(room::kButtonTouchSound);
        germInHand_ = k;
        g->setOpacity(room::kHeld);
        g->stopAllActions();
        Hide_Demo_Hand();
        germArrow(k)->setVisible(false);
        Hold();
        return;
    }
}

void SwimmingPool::Move_Germ() {
    Sprite* g = germs_[germInHand_ - 1];
    if (g->getOpacity() != room::kHeld || g->getRotation() != 0) return;
    Hide_Demo_Hand();
    g->setPosition(touchPoint());
    if (meets(g, hitMarker_)) Germ_In_Jar(germInHand_);
}

void SwimmingPool::Germ_In_Jar(int k) {
    Sprite* g = germs_[k - 1];
    ++germsJarred_;
    g->setRotation(room::kDoneRotation);
    g->setPosition(kGermInJar);
    g->setOpacity(room::kDone);
    Play(kGermDropSound);
    g->runAction(RotateTo::create(0.3f, 720));
    g->runAction(
        Sequence::create(DelayTime::create(0.2f), JumpTo::create(0.3f, kJarSpots[k - 1], kGermHopHeight, 1)));
    for (Node* n : {static_cast<Node*>(jarBack_), static_cast<Node*>(jarFront_), static_cast<Node*>(g)})
        n->runAction(pulseOnce(kGermPulseTime));
    Run_Timeline(this, {{kPraiseDelay, [this] { Praise(kBurstType, kGermBurst); }}});
    if (germsJarred_ != kGerms) return;
    for (Sprite* p : litter_)
        p->setOpacity(room::kLater);
    Run_Timeline(this, {{kJarFullDelay, [this] {
                             tapHand_->setPosition(kLidHint);
                             lid_->setOpacity(room::kDone);
                             tapHand_->setVisible(true);
                         }}});
}

// A germ or a piece of litter let go outside its container flies home and waits again.
void SwimmingPool::Release_Piece(Sprite* piece, Vec2 home, Sprite* arrow) {
    if (piece->getOpacity() != room::kHeld || piece->getRotation() != 0) return;
    piece->setOpacity(room::kReady);
    piece->stopAllActions();
    Fly_Home(piece, home, kPieceHomeTime, Ease::BackInOut, [this, piece, arrow] {
        Play(room::kFlyBackSound);
        Pulse_Forever(piece);
        arrow->setVisible(true);
    });
}

// ---- stage 2: the litter bin ------------------------------------------------------------------------

void SwimmingPool::Pick_Litter() {
    if (isHeld()) return;
    for (int k = 1; k <= kLitter; ++k) {
        Sprite* p = litter_[k - 1];
        if (!hit(p, touchPoint()) || p->getOpacity() != room::kReady || p->getRotation() != 0) continue;
        Play(room::kButtonTouchSound);
        litterInHand_ = k;
        p->setOpacity(room::kHeld);
        p->stopAllActions();
        Hide_Demo_Hand();
        Hide_Hint_Hand();
        litterArrow(k)->setVisible(false);
        Hold();
        return;
    }
}

void SwimmingPool::Move_Litter() {
    Sprite* p = litter_[litterInHand_ - 1];
    if (p->getOpacity() != room::kHeld || p->getRotation() != 0) return;
    Hide_Hint_Hand();
    p->setPosition(touchPoint());
    if (meets(p, hitMarker_)) Litter_In_Bin(litterInHand_);
}

void SwimmingPool::Litter_In_Bin(int k) {
    ++litterBinned_;
    Play(kLitterDropSound);
    room::Drop_Into(litter_[k - 1], kInBin, kInBinHop, {binFront_, binBack_}, kGone);
    Run_Timeline(this, {{kPraiseDelay, [this] { Praise(kBurstType, kLitterBurst); }}});
    if (litterBinned_ != kLitter) return;
    Run_Timeline(this, {{1, [this] { Coins_From(binFront_); }},
                        {2, [this] { toolsGoes(kLitterBinOut); }},
                        {3, [this] { toolsComes(kBrushIn); }}});
}

// ---- stage 3: the brush -----------------------------------------------------------------------------

void SwimmingPool::Pick_Brush() {
    if (isHeld() || !hit(brush_, touchPoint()) || brush_->getOpacity() != room::kReady) return;
    Take_Over(brush_);
    Hide_Hint_Hand();
    Hide_Demo_Hand();
    brushSound_.Start();
    Play(room::kButtonTouchSound);
    brush_->setOpacity(room::kHeld);
    dragHome_ = brush_->getPosition();
    if (!brushBar_) {
        progressBar(room::kBarIn);
        brushBar_ = true;
    }
    Hold();
}

void SwimmingPool::Move_Brush() {
    if (brush_->getOpacity() != room::kHeld) return;
    Hide_Demo_Hand();
    // The marker and the particle are placed from where the brush stood before this move.
    Vec2 before = brush_->getPosition();
    hitMarker_->setPosition(before + kBrushMarker);
    dustParticle_->setPosition(before + kBrushParticle);
    brush_->setPosition(touchPoint());
    Wipe_Step(brushWipe_);
    if (brushWipe_.cleared == kDusts) Brush_Done();
}

void SwimmingPool::Brush_Done() {
    brush_->setOpacity(room::kDone);
    bar()->setPercentage(100);
    brushSound_.Stop();
    brush_->stopAllActions();
    brush_->runAction(
        Sequence::create(EaseBackIn::create(MoveTo::create(kReturnTime, dragHome_)), CallFunc::create([this] {
                             Play(room::kFlyBackSound);
                             Stage_Particle(kStagePlist1, kBrushStageParticle);
                             Play(room::kChangeSound);
                         }),
                         DelayTime::create(1), CallFunc::create([this] { Coins_From(brush_); }),
                         DelayTime::create(1), CallFunc::create([this] {
                             progressBar(room::kBarOut);
                             toolsGoes(kBrushOut);
                         }),
                         DelayTime::create(0.7f), CallFunc::create([this] { toolsComes(kNetIn); })));
}

void SwimmingPool::Release_Brush() {
    if (brush_->getOpacity() != room::kHeld) return;
    brush_->setOpacity(room::kReady);
    dustParticle_->setVisible(false);
    brushSound_.Stop();
    Fly_Home(brush_, kBrushRest, kReturnTime, Ease::BackIn, [this] {
        Play(room::kFlyBackSound);
        handAction(kStageDemo);
        for (int i = 1; i <= kDusts; ++i)
            if (dusts_[i - 1]->getRotation() == 0) germArrow(i)->setVisible(true);
    });
}

// ---- stage 4: the net -------------------------------------------------------------------------------

void SwimmingPool::Pick_Net() {
    if (isHeld() || !hit(netThumb_, touchPoint()) || net_->getOpacity() != room::kReady) return;
    Take_Over(netThumb_);
    Take_Over(net_);
    Hide_Hint_Hand();
    Hide_Demo_Hand();
    Play(room::kButtonTouchSound);
    net_->setOpacity(room::kHeld);
    netThumb_->setOpacity(0);
    net_->setVisible(true);
    overlay_->setVisible(true);
    netFront_->setVisible(false);
    dragHome_ = netThumb_->getPosition();
    Hold();
}

void SwimmingPool::Move_Net() {
    if (net_->getOpacity() != room::kHeld) return;
    hitMarker_->setPosition(net_->getPosition() + kNetMarker);
    net_->setPosition(touchPoint());
    netFront_->setVisible(false);
    overlay_->setPosition(net_->getPosition() + kOverlayOffset);
    overlay_->setVisible(true);
    for (int k = 1; k <= kLeaves; ++k) {
        if (meets(hitMarker_, leaves_[k - 1]) && leaves_[k - 1]->getRotation() == 0) Catch_Leaf(k);
        if (leavesNetted_ != kLeaves) continue;
        // The check may fire more than once in the move of the last catch; the bin comes once.
        net_->setOpacity(room::kDone);
        Run_Timeline(this, {{1, [this] {
                                 net_->setOpacity(room::kLater);
                                 marker2_->setPosition(kLeafBinMarker);
                                 if (leafBinCalled_) return;
                                 leafBinCalled_ = true;
                                 toolsComes(kLeafBinIn);
                             }}});
    }
}

void SwimmingPool::Catch_Leaf(int k) {
    Sprite* leaf = leaves_[k - 1];
    net_->setOpacity(room::kDone);
    overlay_->setVisible(false);
    netFront_->setVisible(true);
    leafArrow(k)->setVisible(false);
    leaf->setRotation(room::kDoneRotation);
    net_->setPosition(leaf->getPosition() + kNetAtLeaf);
    ++leavesNetted_;
    net_->runAction(Sequence::create(RotateTo::create(kNetSwingTime, kNetSwing),
                                     RotateTo::create(kNetSwingTime, 0), CallFunc::create([this, k, leaf] {
                                         leaf->setVisible(false);
                                         netLeaves_[k - 1]->setVisible(true);
                                         Play(kCatchSound);
                                         Praise(kBurstType, overlay_->getPosition() + kCatchBurst);
                                     }),
                                     DelayTime::create(0.3f), CallFunc::create([this] {
                                         if (leavesNetted_ <= kLeaves - 1) net_->setOpacity(room::kHeld);
                                     })));
}

void SwimmingPool::Release_Net() {
    if (net_->getOpacity() != room::kHeld) return;
    overlay_->setVisible(false);
    netFront_->setVisible(true);
    net_->setOpacity(room::kReady);
    Fly_Home(net_, dragHome_, kReturnTime, Ease::BackIn, [this] {
        Play(room::kFlyBackSound);
        netThumb_->setOpacity(255);
        net_->setVisible(false);
    });
}

// ---- stage 5: the leaf bin --------------------------------------------------------------------------

void SwimmingPool::Move_Full_Net() {
    if (net_->getOpacity() != room::kLater) return;
    // A drag anywhere moves the full net; a wait at the pool's side is cut short.
    Take_Over(net_);
    hitMarker_->setPosition(net_->getPosition() + kNetMarker);
    net_->setPosition(touchPoint());
    netFront_->setVisible(true);
    if (meets(hitMarker_, marker2_)) Empty_Net();
}

void SwimmingPool::Empty_Net() {
    net_->setOpacity(room::kChoosable);
    tapHand_->setVisible(false);
    Play(kLitterDropSound);
    net_->setPosition(kNetOverBin);
    net_->runAction(
        Sequence::create(RotateTo::create(kNetSwingTime, kNetTip), RotateTo::create(kNetSwingTime, 0)));
    for (int k = 1; k <= kLeaves; ++k) {
        Sprite* leaf = leaves_[k - 1];
        netLeaves_[k - 1]->setVisible(false);
        leaf->setVisible(true);
        leaf->setPosition(kLeafOut);
        leaf->runAction(Sequence::create(DelayTime::create(0.4f), RotateTo::create(0.3f, 720)));
        leaf->runAction(Sequence::create(DelayTime::create(0.2f),
                                         JumpTo::create(0.4f, kLeafInBin, kInBinHop, 1), Hide::create(),
                                         Place::create(kGone)));
    }
    for (Node* n : {leafBinFront_, leafBinBack_})
        n->runAction(pulseOnce(0.3f));
    net_->runAction(
        Sequence::create(DelayTime::create(1), EaseBackIn::create(MoveTo::create(kReturnTime, dragHome_)),
                         CallFunc::create([this] {
                             Play(room::kFlyBackSound);
                             Stage_Particle(kStagePlist1, kNetStageParticle);
                             Play(room::kChangeSound);
                             net_->setVisible(false);
                             netThumb_->setOpacity(255);
                         }),
                         DelayTime::create(0.7f), CallFunc::create([this] { Coins_From(net_); }),
                         DelayTime::create(1), CallFunc::create([this] { toolsGoes(kNetOut); }),
                         DelayTime::create(1), CallFunc::create([this] { toolsComes(kValveIn); })));
}

void SwimmingPool::Release_Full_Net() {
    if (net_->getOpacity() != room::kLater) return;
    Fly_Home(net_, kNetWaits, kReturnTime, Ease::BackIn, [this] { Play(room::kFlyBackSound); });
}
