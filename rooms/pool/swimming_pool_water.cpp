// The pool's water stages (valve, liquid, sponge, hose) and the table glue popup with the purchase
// it starts.
#include "engine/action/actions.h"
#include "engine/action/progress_actions.h"
#include "engine/audio/audio.h"
#include "rooms/pool/swimming_pool.h"
#include "services/coin_panel.h"
#include "services/game_state.h"

using namespace engine;
using namespace pool;
using room::Ease;

namespace {

bool hit(const Sprite* s, Vec2 p) {
    return s->getBoundingBox().containsPoint(p);
}

bool meets(const Sprite* a, const Sprite* b) {
    return a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

}  // namespace

// ---- stage 6: the valve -----------------------------------------------------------------------------

void SwimmingPool::Tap_Valve() {
    if (!hit(valve_, touchPoint()) || valve_->getOpacity() != room::kReady) return;
    Take_Over(valve_);
    Hide_Demo_Hand();
    Hide_Hint_Hand();
    tapHand_->setVisible(false);
    valveSound_.Start();
    Play(kValveOpen);
    Run_Timeline(this, {{0.6f, [this] { valveSound_.Resume(); }}});
    valve_->runAction(Sequence::create(ScaleTo::create(0.3f, 1.1f), ScaleTo::create(0.3f, 1)));
    Sprite* pipeWater = pipeWater_;
    dirtyWater_->runAction(Sequence::create(DelayTime::create(kDrainDelay), ProgressTo::create(kDrainTime, 0),
                                            CallFunc::create([pipeWater] { pipeWater->setVisible(false); })));
    pipeWater_->runAction(Sequence::create(DelayTime::create(kDrainDelay), FadeTo::create(kDrainTime, 0)));
    valve_->setOpacity(room::kHeld);
    Run_Timeline(this, {{5.5f,
                         [this] {
                             valveSound_.Stop();
                             Stage_Particle(kStagePlist1, kWaterStageParticle);
                             randomSound();
                             Play(room::kChangeSound);
                         }},
                        {6.1f, [this] { Coins_From(valve_); }},
                        {7.1f, [this] { toolsGoes(kValveOut); }},
                        {7.9f, [this] { toolsComes(kLiquidIn); }}});
}

// ---- stage 7: the liquid ----------------------------------------------------------------------------

void SwimmingPool::Pick_Liquid() {
    if (isHeld() || !hit(liquidThumb_, touchPoint()) || liquidThumb_->getOpacity() != room::kReady) return;
    Take_Over(liquidThumb_);
    Play(room::kButtonTouchSound);
    liquidThumb_->setOpacity(room::kHeld);
    Hide_Hint_Hand();
    Hide_Demo_Hand();
    Hold();
}

void SwimmingPool::Move_Liquid() {
    if (liquidThumb_->getOpacity() != room::kHeld) return;
    Hide_Hint_Hand();
    liquidThumb_->setPosition(touchPoint());
    hitMarker_->setPosition(liquidThumb_->getPosition() + kLiquidMarker);
    for (int i = 1; i <= 2; ++i)
        if (meets(hitMarker_, litterArrow(i)) && drops_[i - 1]->getRotation() == 0) Pour(i);
}

void SwimmingPool::Pour(int i) {
    Sprite* thumb = liquidThumb_;
    Sprite* drop = drops_[i - 1];
    thumb->setOpacity(room::kLater);
    drop->setRotation(room::kDoneRotation);
    litterArrow(i)->setVisible(false);
    thumb->setTexture(kBottleUpright);
    ++dropsPoured_;
    thumb->setPosition(drop->getPosition() + kBottleAtDrop);
    thumb->setVisible(true);
    drop->runAction(ScaleTo::create(kDropGrow, 1));
    std::vector<FiniteTimeAction*> steps{DelayTime::create(0.2f)};
    for (int t = 0; t < kTilts; ++t) {
        steps.push_back(ScaleTo::create(0.3f, 0.9f));
        steps.push_back(CallFunc::create([thumb] {
            audio().playEffect(kDropSound);
            thumb->setTexture(kBottleTilted);
        }));
        steps.push_back(ScaleTo::create(0.3f, 1));
        steps.push_back(CallFunc::create([thumb] { thumb->setTexture(kBottleUpright); }));
    }
    steps.push_back(DelayTime::create(0.7f));
    // The pour stops the bottle's own actions, this sequence among them, so its way back starts as
    // an action of its own.
    steps.push_back(CallFunc::create([this, thumb, drop] {
        thumb->setTexture(kLiquidThumbPicture);
        thumb->stopAllActions();
        thumb->runAction(
            Sequence::create(MoveTo::create(0.3f, kLiquidSlot), CallFunc::create([this, thumb, drop] {
                                 Play(room::kFlyBackSound);
                                 if (dropsPoured_ <= 1) thumb->setOpacity(room::kReady);
                                 Praise(kBurstType, drop->getPosition());
                             })));
    }));
    thumb->runAction(Sequence::create(steps));
    if (dropsPoured_ != 2) return;
    Run_Timeline(this, {{4.2f, [this] { Coins_From(liquidThumb_); }},
                        {5.2f,
                         [this] {
                             if (dropsPoured_ != 2) return;
                             toolsGoes(kLiquidOut);
                             pourDone_ = true;
                         }},
                        {6.0f, [this] {
                             if (pourDone_) toolsComes(kSpongeIn);
                         }}});
}

void SwimmingPool::Release_Liquid() {
    if (liquidThumb_->getOpacity() != room::kHeld) return;
    liquidThumb_->setOpacity(room::kReady);
    Fly_Home(liquidThumb_, kLiquidSlot, kReturnTime, Ease::BackIn, [this] {
        Play(room::kFlyBackSound);
        handAction(kStageDemo);
    });
}

// ---- stage 8: the sponge ----------------------------------------------------------------------------

void SwimmingPool::Pick_Sponge() {
    if (isHeld() || !hit(sponge_, touchPoint()) || sponge_->getOpacity() != room::kReady) return;
    Take_Over(sponge_);
    Play(room::kButtonTouchSound);
    sponge_->setOpacity(room::kHeld);
    Hide_Hint_Hand();
    rubSound_.Start();
    if (!spongeBar_) {
        progressBar(room::kBarIn);
        spongeBar_ = true;
    }
    Hold();
}

void SwimmingPool::Move_Sponge() {
    if (sponge_->getOpacity() != room::kHeld) return;
    // The marker and the bubbles are placed from where the sponge stood before this move.
    Vec2 before = sponge_->getPosition();
    hitMarker_->setPosition(before + kSpongeMarker);
    bubble_->setPosition(before + kSpongeMarker);
    bubble_->setVisible(true);
    Hide_Demo_Hand();
    sponge_->setPosition(touchPoint());
    Wipe_Step(spongeWipe_);
    if (spongeState_ == 2) Sponge_Done();
}

// The sponge's end runs on the layer, which does not wait for the sponge's own way home: the coins
// come 0.7 s after the move starts, as in the glue's end.
void SwimmingPool::Sponge_Done() {
    sponge_->setOpacity(room::kDone);
    poolDirt_->setOpacity(0);
    rubSound_.Stop();
    Run_Timeline(this, {{0.5f,
                         [this] {
                             sponge_->runAction(Sequence::create(
                                 MoveTo::create(0.3f, hintStart_),
                                 CallFunc::create([] { audio().playEffect(room::kFlyBackSound); })));
                         }},
                        {1.2f, [this] { Coins_From(sponge_); }},
                        {2.2f,
                         [this] {
                             Stage_Particle(kStagePlist3, kSpongeStageParticle);
                             toolsGoes(kSpongeOut);
                             progressBar(room::kBarOut);
                         }},
                        {2.9f, [this] { toolsComes(kHoseIn); }}});
}

void SwimmingPool::Release_Sponge() {
    if (sponge_->getOpacity() != room::kHeld) return;
    sponge_->setOpacity(room::kReady);
    bubble_->setVisible(false);
    rubSound_.Pause();
    Fly_Home(sponge_, hintStart_, kReturnTime, Ease::BackIn, [this] { Play(room::kFlyBackSound); });
}

// ---- stage 9: the hose ------------------------------------------------------------------------------

void SwimmingPool::Pick_Hose() {
    if (!hit(hoseThumb_, touchPoint())) return;
    if (isHeld() || hose_->getOpacity() != room::kReady) return;
    Take_Over(hose_);
    Take_Over(hoseThumb_);
    Play(room::kButtonTouchSound);
    hose_->setOpacity(room::kHeld);
    Hide_Hint_Hand();
    Hide_Demo_Hand();
    hoseThumb_->setOpacity(0);
    hose_->setVisible(true);
    hoseSound_.Start();
    Hold();
}

void SwimmingPool::Move_Hose() {
    if (hose_->getOpacity() != room::kHeld) return;
    Hide_Demo_Hand();
    hose_->setPosition(touchPoint());
    hitMarker_->setPosition(hose_->getPosition() + kNozzle);
    if (meets(hitMarker_, litterArrow(1))) Hose_Connected();
}

void SwimmingPool::Hose_Connected() {
    hose_->setOpacity(room::kLater);
    litterArrow(1)->setVisible(false);
    hose_->setPosition(kHoseAtInlet);
    freshWater_->runAction(Sequence::create(DelayTime::create(0.7f), ProgressTo::create(kFillTime, 100)));
    Sprite* spray = hoseSpray_;
    std::vector<FiniteTimeAction*> steps{DelayTime::create(0.2f)};
    for (int t = 0; t < kTilts; ++t) {
        steps.push_back(CallFunc::create([this, spray] {
            hoseSound_.Resume();
            spray->setVisible(true);
        }));
        steps.push_back(ScaleTo::create(0.3f, kSquirt));
        steps.push_back(CallFunc::create([spray] { spray->setVisible(false); }));
        steps.push_back(ScaleTo::create(0.3f, 1));
    }
    steps.push_back(CallFunc::create([this] {
        hoseSound_.Stop();
        Stage_Particle(kStagePlist1, kWaterStageParticle);
        randomSound();
        Play(room::kChangeSound);
    }));
    steps.push_back(DelayTime::create(0.6f));
    steps.push_back(EaseBackIn::create(MoveTo::create(kReturnTime, hintStart_)));
    steps.push_back(CallFunc::create([this] {
        Play(room::kFlyBackSound);
        Coins_From(hoseThumb_);
        hoseThumb_->setOpacity(255);
        hose_->setVisible(false);
    }));
    steps.push_back(DelayTime::create(1));
    steps.push_back(CallFunc::create([this] {
        hoseSound_.Stop();
        toolsGoes(kHoseOut);
    }));
    steps.push_back(DelayTime::create(0.8f));
    steps.push_back(CallFunc::create([this] {
        tapHand_->setPosition(kTable.at);
        tapHand_->setVisible(true);
        table()->setOpacity(room::kReady);
    }));
    hose_->runAction(Sequence::create(steps));
}

void SwimmingPool::Release_Hose() {
    if (hose_->getOpacity() != room::kHeld) return;
    hose_->setOpacity(room::kReady);
    hoseSound_.Stop();
    Fly_Home(hose_, hintStart_, kReturnTime, Ease::BackIn, [this] {
        Play(room::kFlyBackSound);
        handAction(kStageDemo);
        hoseThumb_->setOpacity(255);
        hose_->setVisible(false);
    });
}

// ---- stage 10: the table glue popup -----------------------------------------------------------------

void SwimmingPool::Tap_Table() {
    if (!hit(table(), touchPoint()) || table()->getOpacity() != room::kReady) return;
    Play(room::kButtonTouchSound);
    table()->setOpacity(room::kHeld);
    Hide_Hint_Hand();
    tapHand_->setVisible(false);
    Hide_Demo_Hand();
    Run_Timeline(this, {{0.3f, [this] { popup().Open([] {}); }}, {0.8f, [this] { toolsComes(kGlueIn); }}});
}

void SwimmingPool::Pick_Glue() {
    if (isHeld() || !hit(glueThumb_, touchPoint()) || glueBottle_->getOpacity() != room::kReady) return;
    Take_Over(glueThumb_);
    Take_Over(glueBottle_);
    Play(room::kButtonTouchSound);
    glueBottle_->setOpacity(room::kHeld);
    rubSound_.Start();
    Hide_Demo_Hand();
    glueThumb_->setOpacity(0);
    glueBottle_->setPosition(glueThumb_->getPosition());
    glueBottle_->setVisible(true);
    if (!glueBar_) {
        progressBar(room::kBarIn);
        glueBar_ = true;
    }
    Hold();
}

void SwimmingPool::Move_Glue() {
    if (glueBottle_->getOpacity() != room::kHeld) return;
    hitMarker_->setPosition(glueBottle_->getPosition() + kGlueMarker);
    Hide_Demo_Hand();
    glueBottle_->setPosition(touchPoint());
    Wipe_Step(glueWipe_);
    if (glueWipe_.cleared == 2) Glue_Done();
}

void SwimmingPool::Release_Glue() {
    if (glueBottle_->getOpacity() != room::kHeld) return;
    rubSound_.Pause();
    glueBottle_->setOpacity(room::kReady);
    Fly_Home(glueBottle_, hintStart_, kReturnTime, Ease::BackIn, [this] {
        Play(room::kFlyBackSound);
        glueBottle_->setVisible(false);
        glueThumb_->setOpacity(255);
        for (int i = 1; i <= 2; ++i)
            if (glueMarks_[i - 1]->getRotation() == 0) crackArrow(i)->setVisible(true);
    });
}

// The end runs on the layer, which does not wait for the bottle's way home.
void SwimmingPool::Glue_Done() {
    MoneyStoryVar = 1;
    glueBottle_->setOpacity(room::kDone);
    rubSound_.Stop();
    Run_Timeline(this, {{0.5f,
                         [this] {
                             glueBottle_->runAction(
                                 Sequence::create(MoveTo::create(0.3f, hintStart_), CallFunc::create([this] {
                                                      Play(room::kFlyBackSound);
                                                      glueThumb_->setOpacity(255);
                                                      glueBottle_->setVisible(false);
                                                  })));
                         }},
                        {1.2f,
                         [this] {
                             Play(kGlueSound);
                             for (int i = 0; i < 2; ++i) {
                                 glueMarks_[i]->runAction(FadeTo::create(0.7f, 0));
                                 popupCracks_[i]->runAction(FadeTo::create(0.7f, 0));
                             }
                             Coins_From(glueBottle_);
                         }},
                        {2.2f,
                         [this] {
                             Stage_Particle(kStagePlist3, kSpongeStageParticle);
                             toolsGoes(kGlueOut);
                             progressBar(room::kBarOut);
                         }},
                        {2.9f, [this] { Close_Glue_Popup(); }}});
}

void SwimmingPool::Close_Glue_Popup() {
    popupLayer()->runAction(
        Sequence::create(DelayTime::create(0.2f), DelayTime::create(0.7f), popup().Close_Action(),
                         DelayTime::create(0.8f), CallFunc::create([this] {
                             table()->setTexture(kTable.picture);
                             tableCrack_->setVisible(false);
                             Praise(kBurstType, kRepairBurst);
                             Coins_From(table());
                         }),
                         DelayTime::create(1), CallFunc::create([this] {
                             Run_Timeline(this, {{0.2f,
                                                  [this] {
                                                      is_purchse_screen_open = true;
                                                      coin_swimmingActivity->Story_Call();
                                                  }},
                                                 {1.2f, [this] { Start_Payment_Wait(); }}});
                         })));
}
