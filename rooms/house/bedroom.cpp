/*
 * Runs the bedroom: pieces go into the bin, glass is sprayed and wiped, mud brushed and a pile
 * swept, then a torn chair is refilled in a popup and a lamp is repaired and lit, which opens the
 * decorate stage. The room skeleton, set up with kPlan, calls the build hooks and passes touches
 * on. From the broom onwards the steps are chained by callbacks at the end of animations, each
 * freeing the next sprite. Progress is kept in the stage number and in the tags and opacities of
 * the sprites, so changing an opacity for its looks can also change which taps are accepted.
 */
#include "rooms/house/bedroom.h"

#include "engine/action/actions.h"
#include "engine/action/animate.h"
#include "engine/audio/audio.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "rooms/common/popup.h"
#include "rooms/house/bedroom_tables.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/hand_indication.h"
#include "services/pixel_collision.h"
#include "services/place.h"

using namespace engine;
using room::kParked;
using room::kTagFree;
using room::kTagUsed;

using namespace bedroom;

// ---- creation -----------------------------------------------------------------------------------

BedRoomCleaning::BedRoomCleaning() : RoomScene(kPlan) {}

Scene* BedRoomCleaning::createScene() {
    return createRoomScene<BedRoomCleaning>("BedRoomCleaning");
}

BedRoomCleaning* BedRoomCleaning::create() {
    return createAutoreleased<BedRoomCleaning>();
}

const char* BedRoomCleaning::Broom_Sound() {
    return kBroomSound;
}

// The lamp with its lights and cord, the furniture, the dustpan and the piles, under the tools.
void BedRoomCleaning::Build_Before_Tools() {
    // These sprites share z 0, where siblings are drawn in the order they were added. The lights
    // and the cord come before the lamp so that it is drawn over them; reordering the calls
    // changes what covers what.
    lightDown_ = Add_Sprite(this, kLightDownPicture, kLightDownAt, 0);
    lightDown_->setVisible(false);
    lightUp_ = Add_Sprite(this, kLightUpPicture, kLightUpAt, 0);
    lightUp_->setVisible(false);
    cord_ = Add_Sprite(this, kCordPicture, kCordAt, 0);
    cord_->setVisible(false);
    lamp_ = Add_Sprite(this, kLampPicture, kLampAt, 0);
    // Keeps Lamp_Tap from answering until the popup has closed at the end of Chain_Tap, which sets
    // the tag to kTagFree.
    lamp_->setTag(kLampLocked);
    stool_ = Add_Sprite(this, kStoolPicture, kStoolAt, 0);
    sheet_ = Add_Sprite(this, kSheetPicture, kSheetAt, 0);
    mat_ = Add_Sprite(this, kMatPicture, kMatAt, 0);
    chair_ = Add_Sprite(this, kTornChairPicture, kTornChairAt, 0);
    // The opacity serves as a latch. Chair_Tap requires exactly kChairWhole and then sets
    // kChairOpened, so the popup opens once.
    chair_->setOpacity(kChairWhole);
    dustpan_ = Add_Sprite(this, kDustpanPicture, kDustpanAt, 0);
    // A child of the dustpan, so its place is relative to the pan and it travels along when the
    // pan leaves at the end of the sweep.
    dustpanPile_ = Add_Sprite(dustpan_, kDustpanPilePicture, kDustpanPileAt, 0);
    dustpanPile_->setVisible(false);
    dustpanPile_->setFlippedX(true);
    for (int k = 1; k <= kPiles; ++k)
        piles_[k] = Add_Sprite(this, format(kPileFormat, k), kPileAt[k - 1], 1);
}

// The broom flipped, the pieces, the dirt, the particles, the popup and the decor (the bean pack
// already lies at its home, locked).
bool BedRoomCleaning::Build_Room() {
    proxy(kBroom)->setFlippedX(true);
    for (int k = 1; k <= kPieces; ++k) {
        Sprite* p = Add_Sprite(this, format(kPieceFormat, k), kPieceAt[k - 1], 1);
        p->runAction(RepeatForever::create(Pulse(kPiecePulse)));
        // Pieces and homes are filled in the same pass and matched by index: entry 0 of both is
        // piece 1. Adding to one list alone would send pieces to the wrong home.
        pickup_.pieces.push_back(p);
        pickup_.homes.push_back(kPieceAt[k - 1]);
    }
    Build_Dirt();
    Build_Popup();
    Build_Decor();
    // Has to follow Build_Dirt, because the stages copy the pointers held in glass_, mud_, spray_
    // and dust_ at this moment and would not notice sprites created later.
    Build_Wipe_Stages();
    decor().decorTapsEnabled = 1;
    return true;
}

void BedRoomCleaning::Build_Dirt() {
    for (int k = 1; k <= kGlassDirts; ++k) {
        // A glass dirt passes through the tags kToSpray, kToWipe and kClean. The spray and the
        // hanky each test for their own tag, which lets one set of sprites serve both stages.
        glass_[k] = Add_Sprite(this, format(kGlassFormat, k), kGlassAt[k - 1], 1);
        glass_[k]->setTag(kToSpray);
    }
    for (int k = 1; k <= kMudSpots; ++k)
        mud_[k] = Add_Sprite(this, format(kMudFormat, k), kMudAt[k - 1], 1);
    spray_ = ParticleSystem::create(kSprayPlist);
    dust_ = ParticleSystem::create(kDustPlist);
    for (ParticleSystem* p : {spray_, dust_}) {
        p->setPosition(kParticleStart);
        Stop_Particle(p);
        addChild(p, kParticleZ);
    }
}

void BedRoomCleaning::Build_Popup() {
    popup_ = Layer::create();
    // With the layer at (0, 0) and full scale, its coordinates agree with the room's. Tool6_Action
    // and Chain_Tap rely on this when they compare chain_, a child of the popup, with the pack and
    // the touch point.
    popup_->setPosition(0, 0);
    // Scale 0 is the closed state. show_arrow_hint reads the scale to tell whether to point at the
    // chair or at the chain.
    popup_->setScale(0);
    addChild(popup_, kPopupZ);
    popupBack_ = Add_Sprite(popup_, kPopupBackPicture, kPopupBackAt, 0);
    popupChair_ = Add_Sprite(popup_, kPopupChairPicture, kPopupChairAt, 0);
    chain_ = Add_Sprite(popup_, kChainPicture, kChainAt, 0);
    // A box test on the chain does not take the popup's scale into account, so the tag is what
    // refuses taps while the popup is closed or the chair is not yet filled.
    chain_->setTag(kChainLocked);
    beans_ = Add_Sprite(popup_, format(kBeanFrameFormat, 1), kBeansAt, 0);
    beans_->setVisible(false);
}

void BedRoomCleaning::Build_Decor() {
    std::vector<Sprite*> items;
    for (int k = 1; k <= kDecorItems; ++k) {
        items_[k] = Add_Sprite(this, format(kDecorItemFormat, k), kItemPlaces[k - 1], kDecorItemZ);
        items_[k]->setVisible(false);
        items_[k]->setTag(0);
        items.push_back(items_[k]);
    }
    decor().Setup(this, kDecorTables, items);
    // The list runs in the order of items 1 to 4. onChosen below depends on the chair being item
    // 1: once a new chair is chosen, the old one changes its z order.
    decor().Set_Default_Pictures({chair_, stool_, mat_, sheet_});
    decor().onChosen = [this](int k, int) {
        if (k == 1) chair_->setLocalZOrder(kChairHiddenZ);
    };
}

void BedRoomCleaning::Build_Wipe_Stages() {
    std::vector<Sprite*> glass(glass_.begin() + 1, glass_.end());
    // At exactly kSprayedLevel a dirt is both live and cleared, so one that has just reached the
    // level is still looked at. markCleared then changes the tag, which fails both tests, and the
    // dirt cannot count twice. The remaining opacity is what the hanky wipes.
    wipe(kSpray) = room::WipeStage{
        .dirts = glass,
        .live = [](const Sprite* d) { return d->getTag() == kToSpray && d->getOpacity() >= kSprayedLevel; },
        .step = 1,
        .cleared =
            [](const Sprite* d) { return d->getTag() == kToSpray && d->getOpacity() <= kSprayedLevel; },
        .markCleared =
            [](Sprite* d) {
                d->setTag(kToWipe);
                d->setOpacity(kSprayedLevel);
            },
        .barIncrement = kSprayBarIncrement,
        .rubSound = kSpraySound,
        .guard = kSprayGuard,
        .particle = spray_,
        .total = kGlassDirts,
    };
    // Takes over the same sprites at kSprayedLevel and goes on to 0. Without the tag test in live,
    // the hanky could rub dirt that has not been sprayed.
    wipe(kHanky) = room::WipeStage{
        .dirts = glass,
        .live = [](const Sprite* d) { return d->getTag() == kToWipe; },
        .step = 1,
        .cleared = [](const Sprite* d) { return d->getTag() == kToWipe && d->getOpacity() == 0; },
        .markCleared =
            [](Sprite* d) {
                d->setTag(kClean);
                d->setOpacity(0);
            },
        .barIncrement = kHankyBarIncrement,
        .rubSound = kTowelSound,
        .guard = kTowelGuard,
        .particle = nullptr,
        .total = kGlassDirts,
    };
    // Mud has a single stage, so the opacity alone tells the state and no tags are needed. A spot
    // at 0 is no longer live, and total must equal the number of dirts handed over; both come from
    // mud_ without its unused slot 0.
    wipe(kBrush) = room::WipeStage{
        .dirts = std::vector<Sprite*>(mud_.begin() + 1, mud_.end()),
        .live = [](const Sprite* d) { return d->getOpacity() != 0; },
        .step = kMudStep,
        .cleared = [](const Sprite* d) { return d->getOpacity() == 0; },
        .markCleared = [](Sprite* d) { d->setOpacity(0); },
        .barIncrement = kBrushBarIncrement,
        .rubSound = kTowelSound,
        .guard = kTowelGuard,
        .particle = dust_,
        .total = kMudSpots,
    };
}

// ---- tool thumbs --------------------------------------------------------------------------------

void BedRoomCleaning::On_Tool_Arrived(int i) {
    // The early return keeps the skeleton's usual arrival handling away from the pack, so
    // Open_Chair_Stage alone decides its tag and stage.
    if (i == kBeanPack) {
        Open_Chair_Stage();
        return;
    }
    RoomScene::On_Tool_Arrived(i);
}

// The dustpan comes into place when the broom is picked up. Tool5_Action needs it there, as the
// swept pile ends in it. Picking the broom again just sets the same position.
void BedRoomCleaning::On_Tool_Picked(int i) {
    if (i != kBroom) return;
    dustpan_->setPosition(kDustpanShownAt);
    dustpan_->setVisible(true);
}

// ---- touches ------------------------------------------------------------------------------------

// After the skeleton's picks (pieces 1..6, thumbs 2..5): the chair, the bean pack and the chain;
// the lamp for its story, then for its cord.
void BedRoomCleaning::Room_Taps() {
    // All five run on each tap and rely on their own guards. Chair_Tap frees the pack just before
    // Bean_Pack_Pick is tried, so it is the Busy_For in Chair_Tap that stops one touch from both
    // opening the popup and grabbing the pack.
    Chair_Tap();
    Bean_Pack_Pick();
    Chain_Tap();
    Lamp_Tap();
    Cord_Pull();
}

void BedRoomCleaning::Stage_Action(int i) {
    if (i != kBroom) return;
    hitMarker()->setScaleX(kBroomMarkerWidth);
    Tool5_Action();
}

// The bean pack, the room's own pick, follows the finger itself and goes home when let go.
void BedRoomCleaning::Touch_Moved_Held() {
    if (stageNumber() != kBeanPack) return;
    proxy(kBeanPack)->setPosition(touchPoint());
    Tool6_Action();
}

void BedRoomCleaning::Release_Held() {
    if (stageNumber() == kBeanPack) Return_Tool(kBeanPack);
}

// ---- stage 5: the broom ---------------------------------------------------------------------------

void BedRoomCleaning::Tool5_Action() {
    // Sweeping starts when the marker meets pile 1 at full opacity. Setting kPileSwept below
    // closes this test, so the sweep cannot start twice. The other piles are not swept; they stay
    // until Chain_Tap hides them.
    Sprite* pile1 = piles_[1];
    if (!hitMarker()->getBoundingBox().intersectsRect(pile1->getBoundingBox()) || pile1->getOpacity() != 255)
        return;
    Play(kBroomSound);
    // Ends the hold before the broom is placed, so that the finger no longer steers a sprite that
    // is about to follow a scripted path.
    Let_Go();
    hand()->HideArrow1();

    Sprite* broom = proxy(kBroom);
    Sprite* th = thumb(kBroom);
    broom->setPosition(kBroomSweepFrom);
    th->setLocalZOrder(kSweepingThumbZ);
    th->setTag(kTagUsed);
    pile1->setOpacity(kPileSwept);

    // The broom sweeps left, returns to its pick place and hides; then the thumb reappears and the
    // coin is paid. The next tool is called after kSweepRest, which leaves time for the reward to
    // be seen.
    broom->runAction(Sequence::create(
        MoveTo::create(kSweepTime, kBroomSweepFrom - Vec2{kBroomSweep, 0}), CallFunc::create([broom] {
            audio().stopAllEffects();
            broom->setTexture(kBroomFrames[0]);
        }),
        MoveTo::create(kBroomBackTime, kBroomPickAt), Hide::create(), CallFunc::create([this, th] {
            th->setVisible(true);
            coins()->Coin_Add(th->getPosition());
            Exit_Progress_Bar();
            hand()->Particle(dustpan_->getPosition(), kDustpanParticleDelay, false);
        }),
        DelayTime::create(kSweepRest), CallFunc::create([this, th] {
            Exit_Tool(kBroom, 0);
            Enter_Tool(kBeanPack, kChairStageDelay);
            th->setTag(kTagUsed);
        })));
    // Runs beside the broom's sequence with the same kSweepTime, so pile and broom finish the
    // stroke together. At that moment the floor pile is swapped for the one lying in the dustpan.
    Vec2 pileTo = pile1->getPosition() - Vec2{kPileSweep, 0};
    pile1->runAction(Sequence::create(
        MoveTo::create(kSweepTime, pileTo), CallFunc::create([this, pile1] {
            dustpanPile_->setVisible(true);
            pile1->setVisible(false);
        }),
        DelayTime::create(kSweepRest), CallFunc::create([this, pile1] {
            // Each keeps its own x and changes only y, which gives a straight vertical exit.
            // EaseBackIn first draws back a little the other way before leaving.
            for (Node* n : {static_cast<Node*>(pile1), static_cast<Node*>(dustpan_)})
                n->runAction(
                    EaseBackIn::create(MoveTo::create(kPanLeaveTime, {n->getPosition().x, kPanLeaveY})));
        })));
    broom->runAction(
        RepeatForever::create(Animate::create({kBroomFrames[0], kBroomFrames[1]}, kBroomFrameTime)));
}

// ---- stage 6: the chair repair popup ----------------------------------------------------------------

void BedRoomCleaning::Open_Chair_Stage() {
    // Called in, the pack stays locked: only the chair's popup frees it, so it can never pour into
    // the closed popup.
    thumb(kBeanPack)->setTag(kPackLocked);
    // The stage has to be set before the hint, because show_arrow_hint chooses its target by
    // stageNumber().
    Set_Stage(kBeanPack);
    show_arrow_hint();
}

void BedRoomCleaning::Chair_Tap() {
    if (stageNumber() != kBeanPack || !chair_->getBoundingBox().containsPoint(touchPoint()) ||
        chair_->getOpacity() != kChairWhole || isBusy())
        return;
    hand()->HideArrow1();
    Busy_For(kChairTapBusy);
    Sprite* th = thumb(kBeanPack);
    Sprite* p = proxy(kBeanPack);
    // Undoes the lock from Open_Chair_Stage. From here on Bean_Pack_Pick accepts the pack, once
    // the busy time set above has run out.
    th->setTag(kTagFree);
    th->setLocalZOrder(kPackOpenZ);
    p->setVisible(true);
    p->setLocalZOrder(10);
    p->setScale(1);
    chair_->setOpacity(kChairOpened);
    room::Open_Popup(popup_);
    // The growth is started from a callback and not placed in the sequence itself, so
    // kPackHintDelay counts from the start of the growth and not from its end.
    th->runAction(Sequence::create(DelayTime::create(kPackShowDelay), CallFunc::create([th] {
                                       th->runAction(ScaleTo::create(kPackGrow, 1.0f));
                                       audio().playEffect(room::kEntrySound);
                                   }),
                                   DelayTime::create(kPackHintDelay),
                                   CallFunc::create([this] { show_hand_hint(kBeanPack); })));
}

void BedRoomCleaning::Bean_Pack_Pick() {
    Sprite* th = thumb(kBeanPack);
    if (!th->getBoundingBox().containsPoint(touchPoint()) || isBusy() || th->getTag() != kTagFree) return;
    Set_Stage(kBeanPack);
    Play(room::kTapSound);
    hand()->HideHand();
    th->setVisible(false);
    Sprite* p = proxy(kBeanPack);
    // A return glide still under way must not hide the pack in the hand.
    p->stopAllActions();
    p->setVisible(true);
    // The proxy takes over at the thumb's place, so the swap is not noticed; Touch_Moved_Held
    // brings it to the finger with the next move.
    p->setPosition(th->getPosition());
    Hold();
    show_arrow_hint();
}

void BedRoomCleaning::Tool6_Action() {
    Sprite* p = proxy(kBeanPack);
    if (!p->getBoundingBox().intersectsRect(chain_->getBoundingBox())) return;
    Sprite* th = thumb(kBeanPack);
    // Used the moment it pours: it cannot be picked again during the pour or after it.
    th->setTag(kTagUsed);
    p->runAction(Sequence::create(DelayTime::create(kPourSoundDelay),
                                  CallFunc::create([] { audio().playEffect(kPourSound); })));
    Let_Go();
    hand()->HideArrow1();
    // The pouring itself is drawn by the frames of beans_, so the pack is hidden for kPourTime.
    // Its position is set now because it reappears here and flies back to the thumb from this
    // point.
    p->setPosition(kPourAt);
    p->runAction(Sequence::create(
        Hide::create(), DelayTime::create(kPourTime), Show::create(),
        MoveTo::create(kPackBackTime, th->getPosition()), Hide::create(), CallFunc::create([this, th] {
            th->setVisible(true);
            coins()->Coin_Add(th->getPosition());
        }),
        DelayTime::create(kPackShrinkDelay), CallFunc::create([this, th] {
            th->runAction(ScaleTo::create(kPackShrink, 0));
            hand()->Particle(chain_->getPosition(), kChainParticleDelay, false);
        }),
        DelayTime::create(kChainArmDelay), CallFunc::create([this] {
            // The chain is armed last, together with its tap hint. Until then Chain_Tap refuses,
            // so the chain cannot be closed during the pour or the pack's way back.
            hand()->TapEffect(kChainTapHint, kChainTapHintDelay, 1.0f, -1, kHintRotation);
            chain_->setTag(kTagFree);
        })));
    // Plays four frames beside the pack's sequence. The poured pictures are set before the beans
    // hide, so the empty chair does not show again in between.
    beans_->runAction(Sequence::create(
        Show::create(), Animate::create(Animation::numberedPictures(kBeanFrameFormat, 1, 4), kBeanFrameTime),
        CallFunc::create([this] {
            popupChair_->setTexture(kPopupChairPoured);
            chain_->setTexture(kChainPoured);
        }),
        Hide::create()));
}

void BedRoomCleaning::Chain_Tap() {
    if (!chain_->getBoundingBox().containsPoint(touchPoint()) || isBusy() || chain_->getTag() != kTagFree)
        return;
    Play(kChainCloseSound);
    // Locked again at once, so a second tap during the closing delay cannot pay another coin.
    chain_->setTag(kChainLocked);
    hand()->HideHand();
    chain_->setTexture(kChainClosed);
    // The room behind is changed before Close_Popup is called: the floor piles go and the chair
    // gets its repaired picture, ready for when the popup is gone.
    for (int k = 1; k <= kPiles; ++k)
        piles_[k]->setVisible(false);
    chain_->runAction(CallFunc::create([this] {
        hand()->Particle(chain_->getPosition(), kChainParticleDelay, false);
        coins()->Coin_Add(chain_->getPosition());
    }));
    chair_->setTexture(kChairRepaired);
    // The lamp is freed in the closing callback and not earlier, so a tap on the popup cannot
    // reach a lamp lying behind it.
    room::Close_Popup(popup_, kPopupCloseDelay, [this] {
        Set_Stage(kLampStage);
        show_arrow_hint();
        lamp_->setTag(kTagFree);
    });
}

// ---- stage 7: the night lamp --------------------------------------------------------------------

void BedRoomCleaning::Lamp_Tap() {
    // One sprite answers two different taps. Here it must be kTagFree at opacity 255;
    // Reveal_Wish_Item changes both, after which the same touch area belongs to Cord_Pull.
    if (!lamp_->getBoundingBox().containsPoint(touchPoint()) || isBusy() || lamp_->getTag() != kTagFree ||
        lamp_->getOpacity() != 255)
        return;
    // The money-story trigger itself refuses a second tap while its story is on its way.
    Money_Story_Trigger(lamp_, false);
}

void BedRoomCleaning::Reveal_Wish_Item() {
    // Tag and opacity together form the state Cord_Pull tests for, so both have to be set. The
    // position changes with the texture because the repaired picture has a place of its own.
    lamp_->setTag(kLampRepaired);
    lamp_->setOpacity(kLampPaid);
    lamp_->setTexture(kLampRepairedPicture);
    lamp_->setPosition(kLampRepairedAt);
    cord_->setVisible(true);
    Set_Stage(kLampStage);
    // Run as an action of the scene, the hint appears on a later action step and not within this
    // call.
    runAction(Sequence::create(CallFunc::create([this] { show_arrow_hint(); })));
}

bool BedRoomCleaning::Cord_Pull() {
    // The touch is tested against the lamp and not the thin cord, so a tap anywhere in the lamp's
    // box pulls it. Changing the tag to kLampOn lets this happen once.
    if (!lamp_->getBoundingBox().containsPoint(touchPoint()) || lamp_->getTag() != kLampRepaired ||
        lamp_->getOpacity() != kLampPaid || isBusy())
        return false;
    Play(kCordSound);
    lamp_->setTag(kLampOn);
    hand()->HideArrow1();
    Vec2 c = cord_->getPosition();
    cord_->runAction(Sequence::create(MoveTo::create(kCordPullTime, {c.x, c.y - kCordPull}),
                                      CallFunc::create([this] {
                                          audio().playEffect(kLampOnSound);
                                          lightUp_->setVisible(true);
                                          lightDown_->setVisible(true);
                                      }),
                                      DelayTime::create(kDecorAfterLight), CallFunc::create([this] {
                                          // Opens the decorate stage kDecorAfterLight after the
                                          // lights come on, so the lit lamp is seen first.
                                          Show_Change_Item_Hint();
                                          decor().decorTapsEnabled = 1;
                                      })));
    Busy_For(kCordBusy);
    return true;
}

// ---- hints --------------------------------------------------------------------------------------

void BedRoomCleaning::show_hand_hint(int stage) {
    // Stage_Hint comes first and ends the matter when it returns true. The pack is handled here,
    // with a hand moving from its home to the chain.
    if (Stage_Hint(stage)) return;
    if (stage == kBeanPack) hand()->OneWayMove(toolHome(stage), kChainAt, kHintRotation, 0, 1.0f, -1);
}

void BedRoomCleaning::show_arrow_hint() {
    auto arrow = [this](Vec2 at) { hand()->Arrow1Indi(at, 0, 1.0f, -1); };
    // Points at the first sprite whose opacity is not the finished level, and does nothing if none
    // is left. With level 0 and opacities 0, 0, 255 the arrow goes to the third. It compares for
    // equality, which works because markCleared sets the exact level.
    auto firstNot = [&](auto& dirts, int from, int to, uint8_t level) {
        for (int k = from; k <= to; ++k)
            if (dirts[k]->getOpacity() != level) {
                arrow(dirts[k]->getPosition());
                return;
            }
    };
    switch (stageNumber()) {
        case kBin:
            // One free piece is enough for the arrow, which marks the bin's mouth and not the
            // piece. The inner break leaves the loop, so the arrow is started once.
            for (Sprite* p : pickup_.pieces)
                if (p->getTag() == kTagFree) {
                    arrow(pickup_.mouth);
                    break;
                }
            break;
        case kSpray:
            firstNot(glass_, 1, kGlassDirts, kSprayedLevel);
            break;
        case kHanky:
            firstNot(glass_, 1, kGlassDirts, 0);
            break;
        case kBrush:
            firstNot(mud_, 1, kMudSpots, 0);
            break;
        case kBroom:
            firstNot(piles_, 1, kPiles, 0);
            break;
        case kBeanPack:
            // Any scale other than exactly 1 counts as closed, including a popup still growing,
            // and sends the arrow to the chair.
            arrow(popup_->getScale() != 1 ? kChairArrow : kChainArrow);
            break;
        case kLampStage:
            arrow(kLampArrow);
            break;
        default:
            break;
    }
}
