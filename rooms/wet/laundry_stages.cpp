// The laundry's touches and its stages: the picks of each touch step, the drags and their drops,
// the releases, the basket repair and the washing cycle.
#include "rooms/wet/laundry_room.h"

#include <algorithm>
#include <span>

#include "engine/action/actions.h"
#include "engine/action/progress_actions.h"
#include "engine/audio/audio.h"
#include "engine/base/format.h"
#include "rooms/common/drop.h"
#include "rooms/common/motions.h"
#include "rooms/common/popup.h"
#include "rooms/wet/laundry_tables.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/hand_indication.h"
#include "services/sound_action.h"

using namespace engine;
using room::kParked;
using room::kTagFree;
using room::kTagUsed;
using namespace laundry;

// ---- touches ------------------------------------------------------------------------------------

void LaundryRoomCleaning::Touch_Began(Touch*) {
    // A nonzero lock_ drops the touch whole, the decorate stage included. The steps raise it when
    // something is picked or tapped and lower it once their animations are through, so a new
    // sequence needs a path that clears it again or the room stops answering.
    if (lock_ != 0) return;
    // A cloth picked up ends the touch; anything else lets the decorate stage test it too.
    if (Step_Touch()) return;
    decor().Thumb_Tap(touchPoint());
    decor().Item_Tap(touchPoint());
}

// Tests the bounding box alone and asks nothing about visibility or z-order. Which node may answer
// is decided by step_ in Step_Touch and, for the cloths of the washing cycle, by their opacity.
bool LaundryRoomCleaning::Hit(const Node* n) const {
    return n->getBoundingBox().containsPoint(touchPoint());
}

// The result is true just when the load, unload or hang step took a cloth. The other cases break
// out to false even when they acted, so the same touch still goes on to the decorate stage.
bool LaundryRoomCleaning::Step_Touch() {
    switch (step_) {
        case kPickFloorCloth:
            Pick_Floor_Cloth();
            break;
        case kPickMop:
            if (Hit(mop_)) Pick(kMop, kMopHint, mop_, true);
            break;
        case kPickBottle:
            if (Hit(bottle_)) {
                Pick(kDragBottle, kBottleHint, bottle_, false);
                binFront_->setVisible(true);
            }
            break;
        case kPickBrush:
            if (Hit(brush_)) Pick(kScrub, kBrushHint, brush_, true);
            break;
        case kTapCrackedBasket:
            if (Hit(crackedBasket_)) Open_Repair();
            break;
        case kPickGum:
            if (Hit(gumTool_)) Pick(kDragGum, kGumHint, gumTool_, false);
            break;
        case kOpenDoor:
        case kReopenDoor:
            if (Machine_Hit(closedDoor_)) Open_Door();
            break;
        case kLoadCloth:
            return Pick_Basket_Cloth();
        case kCloseDoor:
            if (Hit(openDoor_)) Close_Door();
            break;
        case kOpenDrawer:
            if (Hit(drawer_)) Tap_Drawer(true);
            break;
        case kTakeDetergent:
            if (Hit(detergentBox_)) {
                // Pick has to read the packet's position as home_ before a drag moves it. The box
                // then gives way to the packet; Release_Held undoes this swap when the packet is
                // let go short of the drawer.
                Pick(kPour, kUnloadHint, packet_, false);
                detergentBox_->setVisible(false);
                packet_->setVisible(true);
            }
            break;
        case kCloseDrawer:
            if (Hit(drawer_)) Tap_Drawer(false);
            break;
        case kSwitchOn:
            if (Machine_Hit(onZone_)) Switch_On();
            break;
        case kSwitchOff:
            if (Machine_Hit(offZone_)) Switch_Off();
            break;
        case kUnloadCloth:
            return Pick_Machine_Cloth();
        case kHangCloth:
            return Pick_Clean_Cloth();
        default:
            break;
    }
    return false;
}

void LaundryRoomCleaning::Pick_Floor_Cloth() {
    // The cloth arrays are used from index 1 to kClothes and the first box under the finger wins:
    // where cloths 2 and 5 overlap, 2 is taken. picked_ is how Drag_Cloth and Release_Held later
    // know which cloth is meant.
    for (int i = 1; i <= kClothes; ++i) {
        if (!Hit(floorClothes_[i])) continue;
        picked_ = i;
        Pick(kDragFloorCloth, kClothesHint, floorClothes_[i], false);
        return;
    }
}

void LaundryRoomCleaning::Open_Repair() {
    hand()->HideHand();
    // The step moves on at once while the lock covers the opening: 0.8 s of waiting plus 0.2 s for
    // the tool to grow, so the gum tool can be picked after 1.0 s, when its hint shows.
    Set_Lock(1, kPickGum);
    room::Open_Popup(popup_);
    gumTool_->runAction(Sequence::create(DelayTime::create(kPopupToolWait), call([this] {
                                             gumTool_->runAction(ScaleTo::create(kPopupToolGrow, 1));
                                             audio().playEffect(room::kEntrySound);
                                         }),
                                         DelayTime::create(kPopupToolGrow), call([this] {
                                             show_hand_hint(kGumHint);
                                             lock_ = 0;
                                         })));
}

void LaundryRoomCleaning::Open_Door() {
    Play(room::kTapSound);
    closedDoor_->setVisible(false);
    openDoor_->setVisible(true);
    hand()->HideHand();
    // The step must be read before Set_Lock replaces it: kOpenDoor leads to loading, kReopenDoor,
    // after the wash, to unloading.
    if (step_ == kOpenDoor) {
        Set_Lock(1, kLoadCloth);
        // The timer runs on the door that was hidden a moment ago, so this relies on actions still
        // running on an invisible node.
        Tap_Step(
            closedDoor_, kTapPause, [this] { return touchPoint(); }, [this] { show_hand_hint(kLoadHint); });
    } else {
        // Unload_Cloth counts from here up to kClothes, and Release_Held repeats the unload hint
        // while the count is 0.
        count_ = 0;
        Set_Lock(1, kUnloadCloth);
        Tap_Step(
            closedDoor_, kShortTapPause, [this] { return touchPoint(); },
            [this] { show_hand_hint(kUnloadHint); });
    }
}

void LaundryRoomCleaning::Close_Door() {
    Play(room::kTapSound);
    closedDoor_->setVisible(true);
    openDoor_->setVisible(false);
    // Load_Cloth gave the cloths z-orders from 1 upward in loading order; the shut door goes above
    // the highest of them.
    closedDoor_->setLocalZOrder(kClosedDoorZ);
    Set_Lock(1, kOpenDrawer);
    hand()->HideHand();
    Tap_Step(
        closedDoor_, kTapPause, [this] { return touchPoint(); },
        [this] { hand()->TapEffect(kDrawerTapHint, kPraiseDelay, 1, -1, kHintRotation); });
}

void LaundryRoomCleaning::Tap_Drawer(bool open) {
    Play(room::kTapSound);
    // drawer_ is the picture of the open drawer, so closing hides it. A tap can still find it
    // while hidden, because Hit looks at the box alone.
    drawer_->setVisible(open);
    Set_Lock(1, open ? kTakeDetergent : kSwitchOn);
    hand()->HideHand();
    // Opening is followed by a hand sliding from the detergent box to the drawer, closing by a tap
    // hint for the switch. Both are built as callbacks, so their positions are read when the pause
    // is over.
    std::function<void()> next;
    if (open) {
        next = [this] {
            hand()->OneWayMove(detergentBox_->getPosition(), drawer_->getPosition(), kHintRotation, 0, 1, -1);
        };
    } else {
        next = [this] { hand()->TapEffect(kOnTapHint, kPraiseDelay, 1, -1, kHintRotation); };
    }
    Tap_Step(
        closedDoor_, kTapPause, [this] { return touchPoint(); }, std::move(next));
}

// Marks the cloth as held through its opacity, which doubles as its state: ready, held or placed.
// step_ is left alone, because the load, unload and hang steps use one number for both picking and
// dragging.
void LaundryRoomCleaning::Take_Cloth(int i, Sprite* cloth) {
    Play(room::kTapSound);
    lock_ = 1;
    selected_ = i;
    cloth->setOpacity(kClothHeld);
}

// home is where Glide_Home will send the cloth if the drag fails. The hang passes no arrow; there
// the cloth's shadow shows the target.
void LaundryRoomCleaning::Hold_Cloth(Vec2 home, bool arrow) {
    hand()->HideHand();
    home_ = home;
    if (arrow) show_arrow_hint();
    Hold();
}

bool LaundryRoomCleaning::Pick_Basket_Cloth() {
    for (int i = 1; i <= kClothes; ++i) {
        Sprite* c = basket2Clothes_[i];
        // A cloth already in the machine keeps its box but has the placed opacity, so the search
        // passes over it and can still find a ready one under the same point.
        if (!Hit(c) || c->getOpacity() != kClothReady) continue;
        Take_Cloth(i, c);
        hintStage_ = kLoadHint;
        c->setLocalZOrder(kHeldZ);
        Hold_Cloth(c->getPosition(), true);
        return true;
    }
    return false;
}

bool LaundryRoomCleaning::Pick_Machine_Cloth() {
    for (int i = 1; i <= kClothes; ++i) {
        Sprite* c = basket2Clothes_[i];
        // The finger is tested against the cloth in the machine, but the state is read from the
        // basket sprite with the same number, since that sprite is the one carried out. Switch_On
        // made it ready again.
        if (!Machine_Hit(machineClothes_[i]) || c->getOpacity() != kClothReady) continue;
        Take_Cloth(i, c);
        hintStage_ = kHangHint;
        machineClothes_[i]->setLocalZOrder(kHeldZ);
        machineClothes_[i]->setVisible(false);
        // Out of the machine the cloth already shows clean.
        c->setTexture(format(kCleanBasketClothFormat, i));
        c->setVisible(true);
        // The carried sprite's own position is left over from its loading, so a fixed point at the
        // machine's mouth serves as home instead.
        Hold_Cloth(kUnloadHome, true);
        return true;
    }
    return false;
}

bool LaundryRoomCleaning::Pick_Clean_Cloth() {
    for (int i = 1; i <= kClothes; ++i) {
        // Three sprites share one number here: the clean cloth in the basket is tapped and hidden,
        // the hanging one is dragged, and the shadow marks its place on the line. Home is the
        // clean cloth's position, so a failed hang flies back to the basket.
        Sprite* c = cleanClothes_[i];
        if (!Hit(c) || c->getOpacity() != kClothReady) continue;
        Take_Cloth(i, c);
        hangingClothes_[i]->setLocalZOrder(kHeldZ);
        shadows_[i]->setVisible(true);
        hangingClothes_[i]->setVisible(true);
        c->setVisible(false);
        Hold_Cloth(c->getPosition(), false);
        return true;
    }
    return false;
}

// Common start of the tool, bottle, gum, packet and floor cloth drags. It switches from the pick
// step to the drag step, so Release_Held must name the way back for any step passed here. home_ is
// taken while the thing still rests in its place.
void LaundryRoomCleaning::Pick(int step, int hint, Sprite* held, bool withBar) {
    Play(room::kTapSound);
    hintStage_ = hint;
    Set_Lock(1, step);
    if (withBar) Enter_Progress_Bar();
    home_ = held->getPosition();
    hand()->HideHand();
    show_arrow_hint();
    Hold();
}

void LaundryRoomCleaning::Touch_Moved_Held() {
    // Only the finger that holds something gets here. The steps are tested one after the other, so
    // the unload that makes step 23 lets the hang's test run in the same move (and find nothing held).
    if (step_ == kDragFloorCloth) Drag_Cloth();
    if (step_ == kMop) Rub(kMopTool, mopping_, kPickBottle);
    if (step_ == kDragBottle) Drag_Bottle();
    if (step_ == kScrub) Rub(kBrushTool, scrubbing_, kTapCrackedBasket);
    if (step_ == kDragGum) Drag_Gum();
    if (step_ == kLoadCloth) Load_Cloth();
    if (step_ == kPour) Pour();
    if (step_ == kUnloadCloth) Unload_Cloth();
    if (step_ == kHangCloth) Hang_Cloth();
}

// home_ is copied into the move when the action is built, so a later pick may change it. With hide
// set, the node disappears before the callback runs, which lets the callback show the sprite that
// takes its place.
void LaundryRoomCleaning::Glide_Home(Node* n, std::function<void()> after, bool hide) {
    std::vector<FiniteTimeAction*> steps{MoveTo::create(kGlide, home_)};
    if (hide) steps.push_back(Hide::create());
    steps.push_back(call(std::move(after)));
    n->runAction(Sequence::create(steps));
    // lock_ is not cleared in this method; TouchMethod is scheduled after 0.2 s, which is also the
    // length of the glide.
    scheduleOnce(&LaundryRoomCleaning::TouchMethod, kUnlockAfterRelease);
}

void LaundryRoomCleaning::Held_Released(Touch* touch) {
    // The position is saved around the base class's release, so whatever that does to the marker's
    // place is undone.
    const Vec2 at = hitMarker()->getPosition();
    RoomScene::Held_Released(touch);
    hitMarker()->setPosition(at);
}

// Handles a drag that ended without a drop. Drags with a step of their own go back to their pick
// step; load, unload and hang keep step_ and make the cloth ready again through its opacity.
void LaundryRoomCleaning::Release_Held() {
    // The hint number is captured by value at the release, so a change of hintStage_ during the
    // glide does not alter the hint.
    auto hint = [this](int n) { return [this, n] { show_hand_hint(n); }; };
    switch (step_) {
        case kDragFloorCloth:
            step_ = kPickFloorCloth;
            Glide_Home(floorClothes_[picked_], hint(hintStage_));
            break;
        case kMop:
            Stop_Particle(mopParticle_);
            step_ = kPickMop;
            Glide_Home(mop_, hint(hintStage_));
            break;
        case kDragBottle:
            step_ = kPickBottle;
            Glide_Home(bottle_, hint(hintStage_));
            break;
        case kScrub:
            step_ = kPickBrush;
            Glide_Home(brush_, hint(hintStage_));
            break;
        case kLoadCloth: {
            Sprite* c = basket2Clothes_[selected_];
            c->setOpacity(kClothReady);
            Glide_Home(c, [this, c] {
                // The hint comes back just while no cloth has been loaded; after the first success
                // a failed drag goes home without it.
                if (count_ == 0) show_hand_hint(hintStage_);
                c->setLocalZOrder(kRestZ);
            });
            break;
        }
        case kDragGum:
            step_ = kPickGum;
            Glide_Home(gumTool_, hint(hintStage_));
            break;
        case kUnloadCloth: {
            // The number is copied because selected_ may belong to another pick by the time the
            // glide's callback runs.
            int i = selected_;
            Sprite* c = basket2Clothes_[i];
            c->setOpacity(kClothReady);
            Glide_Home(
                c,
                [this, c, i] {
                    machineClothes_[i]->setVisible(true);
                    if (count_ == 0) show_hand_hint(kUnloadHint);
                    c->setLocalZOrder(kHeldZ);
                },
                true);
            break;
        }
        case kPour:
            step_ = kTakeDetergent;
            // The box waits as long as the packet's glide, 0.2 s, so it returns as the packet
            // hides.
            detergentBox_->runAction(Sequence::create(DelayTime::create(kGlide), Show::create()));
            Glide_Home(packet_, hint(kPourHint), true);
            break;
        case kHangCloth: {
            int i = selected_;
            // The cloth is ready again at once but stays invisible until the hanging sprite has
            // flown back and hidden, so the two are not seen together.
            cleanClothes_[i]->setOpacity(kClothReady);
            shadows_[i]->setVisible(false);
            Glide_Home(
                hangingClothes_[i],
                [this, i] {
                    hangingClothes_[i]->setLocalZOrder(kRestZ);
                    cleanClothes_[i]->setVisible(true);
                    if (count_ == 0) show_hand_hint(kHangHint);
                },
                true);
            break;
        }
        default:
            break;
    }
}

// Ends a tap step in two equal pauses: praise after the first, then the next hint and the unlock
// after the second. With kTapPause that is 0.5 s and 1.0 s, with kShortTapPause 0.2 s and 0.4 s.
// praiseAt is evaluated after the first pause, not at the tap.
void LaundryRoomCleaning::Tap_Step(Node* runner, float pause, std::function<Vec2()> praiseAt,
                                   std::function<void()> next) {
    runner->runAction(Sequence::create(DelayTime::create(pause), call([this, praiseAt] {
                                           hand()->Particle(praiseAt(), kPraiseDelay, false);
                                       }),
                                       DelayTime::create(pause), call([this, next] {
                                           next();
                                           lock_ = 0;
                                       })));
}

// Gives the clothes and the bottle one flight: 0.2 s up to kDropRise, then 0.5 s down to the given
// place. The tail holds the caller's closing steps.
void LaundryRoomCleaning::Drop_Flight(Sprite* s, Vec2 to, float scale, std::vector<FiniteTimeAction*> tail) {
    room::Fall_Into(s, MoveTo::create(kGlide, kDropRise), kRestZ, MoveTo::create(kDropFall, to), kDropFall,
                    scale, std::move(tail));
}

// ---- stage 1: the clothes into the basket -------------------------------------------------------

void LaundryRoomCleaning::Drag_Cloth() {
    Sprite* c = floorClothes_[picked_];
    c->setPosition(touchPoint());
    c->setLocalZOrder(kHeldZ);
    // The drop area is 2 by 2, so the cloth's box must practically cover one point of the basket.
    // The tag keeps a cloth that is already in from being counted twice.
    if (!c->getBoundingBox().intersectsRect(kBasketDrop) || c->getTag() != kTagFree) return;
    Let_Go();
    Play(room::kPutSound);
    // Set for the last cloth ahead of time. While cloths remain, the flight's callback puts
    // kPickFloorCloth back, and the lock from the pick keeps touches out until then.
    step_ = kPickMop;
    ++count_;
    c->setTag(kTagUsed);
    hand()->HideArrow1();
    basketFront_->runAction(room::jellyWobble());
    basketThumb_->runAction(room::jellyWobble());
    // Starts the flight from one fixed point, wherever the finger let the cloth in. The slot below
    // follows the order of the drops, not the cloth's number.
    c->setPosition(kDropJump);
    Drop_Flight(c, Basket_Slot(count_), 1.0f, {call([this] {
                    if (count_ < kClothes) {
                        Set_Lock(0, kPickFloorCloth);
                        show_hand_hint(hintStage_);
                        return;
                    }
                    // The count is shared by the later stages, so it is cleared as soon as the
                    // last cloth lands. The hint stage equals the tool number here: 1 sends the
                    // basket away and 2 brings the mop.
                    count_ = 0;
                    hand()->HideHand();
                    Exit_Tool(hintStage_, kBasketExitDelay);
                    Enter_Tool(hintStage_ + 1, kMopEnterDelay);
                })});
    hand()->Particle(kBasketParticle, kDropParticleDelay, false);
}

// ---- stages 2 and 4: the mop and the brush ------------------------------------------------------

void LaundryRoomCleaning::Rub(int tool, Rubbing& stage, int nextStep) {
    const room::ToolMotion& m = tool == kMopTool ? kMopMotion : kBrushMotion;
    Follow_Finger(tool, {m.proxyOffset, m.markerOffset, m.particleOffset, stage.wipe.particle});
    // Until the wipe reports completion nothing else happens, and letting go early takes
    // Release_Held's way back to the pick step.
    if (Wipe_Step(stage.wipe, &stage.everyDirt).result != room::WipeResult::Completed) return;
    Let_Go();
    step_ = nextStep;
    Stop_Particle(stage.wipe.particle);
    // The constant plan is copied because its next tool depends on the stage: the mop's 2 gives 3,
    // the bin, and the brush's 4 gives 5, the tap on the cracked basket.
    room::Handover plan = kWipeHandover;
    plan.next = hintStage_ + 1;
    Stage_Handover(hintStage_, plan);
}

// ---- stage 3: the bottle into the bin -----------------------------------------------------------

void LaundryRoomCleaning::Drag_Bottle() {
    bottle_->setPosition(touchPoint() + kBottleLift);
    if (!bottle_->getBoundingBox().intersectsRect(kBinDrop)) return;
    Let_Go();
    Play(room::kPutSound);
    hand()->HideArrow1();
    // The step already names the brush, though the brush enters only after the flight and its
    // delay; the lock from Pick bridges that time.
    step_ = kPickBrush;
    binFront_->runAction(room::jellyWobble());
    binBack_->runAction(room::jellyWobble());
    // The reward and the change of tools wait in the tail, so the bottle has landed and vanished
    // before the bin starts to leave.
    Drop_Flight(bottle_, kBottleRest, kBottleScale, {Hide::create(), ScaleTo::create(0, 0), call([this] {
                                                         coins()->Coin_Add(kStageOneReward);
                                                         Exit_Tool(hintStage_, kBinExitDelay);
                                                         Enter_Tool(hintStage_ + 1, kBrushEnterDelay);
                                                         hand()->Particle(kBinParticle, kDropParticleDelay,
                                                                          false);
                                                     })});
}

// ---- the basket repair popup and the purchase ---------------------------------------------------

void LaundryRoomCleaning::Drag_Gum() {
    gumTool_->setPosition(touchPoint() + kGumLift);
    // The nozzle, not the tool's whole box, has to meet the crack, so the marker is shrunk to
    // single size, hidden and set there. A finger at {507, 250} puts the tool at {447, 270} and
    // the marker at {407, 300}, beside the crack's 407.44.
    hitMarker()->setScale(1);
    hitMarker()->setVisible(false);
    hitMarker()->setPosition(gumTool_->getPosition() + kGumNozzle);
    if (hitMarker()->getBoundingBox().intersectsRect(kCrackDrop)) Apply_Gum();
}

void LaundryRoomCleaning::Apply_Gum() {
    Let_Go();
    // The handle is kept because the sound has to be stopped by hand when the spreading ends.
    workSound_ = audio().playEffect(kGumSound, true);
    step_ = kPurchase;
    MoneyStoryVar = 1;
    hand()->HideArrow1();
    gumTool_->setLocalZOrder(kHeldZ);
    gumTool_->setPosition(kGumStart);
    // The whole ending is one chain: 3.0 s of spreading, 0.3 s to the praise, 0.2 s back to home_,
    // 1.0 s of rest, 0.2 s of shrinking and 1.0 s after the close, so the story starts after 5.7
    // s. The basket in the room is already repaired at 3.0 s, while the popup is open.
    gumTool_->runAction(
        Sequence::create(MoveTo::create(kGumSpread, kGumEnd), call([this] {
                             audio().stopEffect(workSound_);
                             crackedBasket_->setTexture(kRepairedBasket);
                         }),
                         DelayTime::create(kGumPause),
                         call([this] { hand()->Particle(popupCrack_->getPosition(), kPraiseDelay, false); }),
                         MoveTo::create(kGumBack, home_), call([this] { coins()->Coin_Add(home_); }),
                         DelayTime::create(kGumRest), entrySound(), ScaleTo::create(kGumShrink, 0),
                         call([this] { popupBackdrop_->runAction(FadeOut::create(kBackdropFade)); }),
                         // The close's move goes to where the popup already is, so only its shrinking shows.
                         call([this] { room::Close_Popup(popup_, 0, [] {}); }),
                         DelayTime::create(kStoryAfterClose), call([this] {
                             // The flag comes after the story, so the money story shows no wish bubble.
                             coins()->Story_Call();
                             is_purchse_screen_open = true;
                             Start_Payment_Wait();
                         })));
    // Runs beside the tool's move for the same 3.0 s, so the strip of gum fills at the pace of the
    // tool.
    gumBar_->runAction(ProgressTo::create(kGumSpread, 100));
}

void LaundryRoomCleaning::Reveal_Wish_Item() {
    machine_->setVisible(true);
    hintStage_ = kLoadHint;
    // Gives the basket, its front and the clothes the same delay and the same easing, so they
    // arrive as one piece. before and after may be null and are then left out of the sequence.
    auto slideIn = [](Node* n, Vec2 to, FiniteTimeAction* before, FiniteTimeAction* after) {
        std::vector<FiniteTimeAction*> steps{DelayTime::create(kBasketArrivesAfter)};
        if (before) steps.push_back(before);
        steps.push_back(EaseBackInOut::create(MoveTo::create(kBasketSlide, to)));
        if (after) steps.push_back(after);
        n->runAction(Sequence::create(steps));
    };
    slideIn(basket2_, kSecondBasketAt, entrySound(), nullptr);
    // The unlock hangs on the front alone, so it happens once, 1.0 + 0.5 = 1.5 s after the start.
    // The entry sound likewise goes with the basket alone.
    slideIn(basket2Front_, kSecondBasketAt, nullptr, call([this] { Set_Lock(0, kOpenDoor); }));
    // The clothes count from 1 and the slot table from 0: cloth 1 goes to kSecondSlot[0].
    for (int i = 1; i <= kClothes; ++i)
        slideIn(basket2Clothes_[i], kSecondSlot[i - 1], nullptr, nullptr);
    runAction(Sequence::create(DelayTime::create(kDoorHintAfter), call([this] {
                                   hand()->TapEffect(kDoorTapHint, kPraiseDelay, 1, -1, kHintRotation);
                               })));
}

// ---- the washing cycle and the hanging ----------------------------------------------------------

void LaundryRoomCleaning::Load_Cloth() {
    Sprite* c = basket2Clothes_[selected_];
    c->setPosition(touchPoint() + kClothLift);
    if (!c->getBoundingBox().intersectsRect(kLoadDrop)) return;
    Let_Go();
    Play(kDropSound);
    // Right for the last cloth; for the earlier ones the callback returns to kLoadCloth after the
    // turn, and the lock holds until then.
    step_ = kCloseDoor;
    ++count_;
    hand()->HideArrow1();
    c->setOpacity(kClothPlaced);
    c->setVisible(false);
    Sprite* m = machineClothes_[selected_];
    m->setVisible(true);
    // The loading order becomes the z-order, so a later cloth lies over the earlier ones.
    m->setLocalZOrder(count_);
    if (count_ < kClothes) {
        m->runAction(Sequence::create(RotateBy::create(kClothTurn, 360), call([this] {
                                          Set_Lock(0, kLoadCloth);
                                          hand()->Particle(kLoadPraise, kPraiseDelay, false);
                                      })));
        return;
    }
    // Cleared before the last turn, because the unloading and hanging count with the same field.
    // The unlock follows after 0.3 s of turning and 0.3 s of pause.
    count_ = 0;
    m->runAction(Sequence::create(RotateBy::create(kClothTurn, 360), call([this] {
                                      hand()->Particle(kLoadPraise, kPraiseDelay, false);
                                      coins()->Coin_Add(basket2_->getPosition());
                                  }),
                                  DelayTime::create(kSixthPause), call([this] {
                                      hand()->TapEffect(kOpenDoorTapHint, kPraiseDelay, 1, -1, kHintRotation);
                                      lock_ = 0;
                                      hintStage_ = kPourHint;
                                  })));
}

void LaundryRoomCleaning::Pour() {
    packet_->setPosition(touchPoint() + kClothLift);
    Rect box = drawer_->getBoundingBox();
    // The target is a 2 by 2 spot at the middle of the drawer's box, so brushing the drawer's edge
    // with the packet does not start the pouring.
    if (!packet_->getBoundingBox().intersectsRect({box.midX(), box.midY(), 2, 2})) return;
    Let_Go();
    workSound_ = audio().playEffect(kPowderSound, true);
    step_ = kCloseDrawer;
    hand()->HideArrow1();
    // The emitter was created stopped and hidden, so it has to be both restarted and shown.
    powder_->resetSystem();
    powder_->setVisible(true);
    packet_->setPosition(kPacketPour);
    // The packet pours for 2.0 s, glides 0.2 s to home_ and hides; the looped powder sound ends
    // with it.
    packet_->runAction(Sequence::create(DelayTime::create(kPourTime), MoveTo::create(kGlide, home_),
                                        Hide::create(), call([this] { audio().stopEffect(workSound_); })));
    // The box returns at 2.2 s, just as the packet hides. Praise comes at once, coins at 2.5 s,
    // and the unlock with the drawer hint at 2.8 s.
    detergentBox_->runAction(
        Sequence::create(DelayTime::create(kBoxBack), Show::create(),
                         call([this] { hand()->Particle(drawer_->getPosition(), kPraiseDelay, false); }),
                         DelayTime::create(kPourPause), call([this] { coins()->Coin_Add(home_); }),
                         DelayTime::create(kPourPause), call([this] {
                             lock_ = 0;
                             hand()->TapEffect(drawer_->getPosition(), kPraiseDelay, 1, -1, kHintRotation);
                         })));
}

void LaundryRoomCleaning::Switch_On() {
    workSound_ = audio().playEffect(kMachineSound);
    // The off step is set now, but the lock delays the tap until the wash has run its minimum.
    Set_Lock(1, kSwitchOff);
    bubbles_->setVisible(true);
    hand()->HideHand();
    for (int i = 1; i <= kClothes; ++i) {
        machineClothes_[i]->runAction(RepeatForever::create(RotateBy::create(kWashTurn, kWashSpin)));
        // Loading left these sprites marked as placed. They must be ready again or
        // Pick_Machine_Cloth would refuse them after the wash; they stay hidden meanwhile.
        basket2Clothes_[i]->setOpacity(kClothReady);
    }
    machine_->runAction(RepeatForever::create(Sequence::create(
        RotateTo::create(kShakeLeftTime, kShakeLeft), RotateTo::create(kShakeRightTime, kShakeRight))));
    // Runs beside the endless shake on the same node. After 5.0 s the bubbles go and the switch
    // opens to taps, while spinning and shaking last until the player switches off.
    machine_->runAction(Sequence::create(DelayTime::create(kWashAtLeast), call([this] {
                                             bubbles_->setVisible(false);
                                             hand()->TapEffect(kOffTapHint, kPraiseDelay, 1, -1,
                                                               kHintRotation);
                                             lock_ = 0;
                                         })));
}

void LaundryRoomCleaning::Switch_Off() {
    audio().stopEffect(workSound_);
    Play(room::kTapSound);
    Set_Lock(1, kReopenDoor);
    hand()->HideHand();
    // Has to come before Tap_Step, which starts its timer on this same node; the other way round,
    // the timer would be stopped too and the room would stay locked.
    machine_->stopAllActions();
    for (int i = 1; i <= kClothes; ++i) {
        // The pictures turn clean while the cloths are still inside, so the next opening shows the
        // washed ones.
        machineClothes_[i]->setTexture(format(kCleanMachineClothFormat, i));
        machineClothes_[i]->stopAllActions();
    }
    Tap_Step(
        machine_, kShortTapPause, [this] { return machine_->getPosition(); },
        [this] { hand()->TapEffect(kDoorAfterWashHint, kPraiseDelay, 1, -1, kHintRotation); });
}

void LaundryRoomCleaning::Unload_Cloth() {
    Sprite* c = basket2Clothes_[selected_];
    c->setPosition(touchPoint() + kClothLift);
    if (!c->getBoundingBox().intersectsRect(kUnloadDrop)) return;
    Let_Go();
    Play(kDropSound);
    // Holds for the last cloth; after an earlier one the callback returns to kUnloadCloth.
    step_ = kHangCloth;
    ++count_;
    hand()->HideArrow1();
    c->setOpacity(kClothPlaced);
    c->setVisible(false);
    Sprite* clean = cleanClothes_[selected_];
    clean->setVisible(true);
    clean->setLocalZOrder(kRestZ);
    if (count_ < kClothes) {
        clean->runAction(Sequence::create(RotateBy::create(kClothTurn, 360), call([this, clean] {
                                              Set_Lock(0, kUnloadCloth);
                                              hand()->Particle(clean->getPosition(), kPraiseDelay, false);
                                          })));
        return;
    }
    // The machine is empty now, so the door shuts by itself, and the count starts over for the
    // hanging.
    count_ = 0;
    openDoor_->setVisible(false);
    closedDoor_->setVisible(true);
    clean->runAction(Sequence::create(RotateBy::create(kClothTurn, 360), call([this, clean] {
                                          hand()->Particle(clean->getPosition(), kPraiseDelay, false);
                                          coins()->Coin_Add(basket2_->getPosition());
                                      }),
                                      DelayTime::create(kSixthPause), call([this] {
                                          show_hand_hint(kHangHint);
                                          lock_ = 0;
                                          hintStage_ = kHintsDone;
                                      })));
}

void LaundryRoomCleaning::Hang_Cloth() {
    int i = selected_;
    // Stops the call that follows an unload within the same move: selected_ is then still set, but
    // its clean cloth gets the held opacity only from Pick_Clean_Cloth.
    if (i < 1 || cleanClothes_[i]->getOpacity() != kClothHeld) return;
    Sprite* h = hangingClothes_[i];
    h->setPosition(touchPoint() + kClothLift);
    // The target is the shadow with the cloth's own number, so a cloth cannot be hung in another's
    // place.
    if (!h->getBoundingBox().intersectsRect(shadows_[i]->getBoundingBox())) return;
    Let_Go();
    Play(kDropSound);
    step_ = kDecorOnly;
    ++count_;
    hand()->HideArrow1();
    cleanClothes_[i]->setOpacity(kClothPlaced);
    h->setPosition(shadows_[i]->getPosition());
    // Lifts the pegs above the held cloths' z-order so that they stay in front of what hangs.
    // Repeating it at later drops changes nothing.
    for (int k = 1; k <= kPegs; ++k)
        pegs_[k]->setLocalZOrder(kPegZ);
    auto praise = [this, h] { hand()->Particle(h->getPosition(), kPraiseDelay, false); };
    if (count_ < kClothes) {
        h->runAction(Sequence::create(RotateBy::create(kClothTurn, 360), call([this, praise] {
                                          Set_Lock(0, kHangCloth);
                                          praise();
                                      })));
        return;
    }
    // step_ stays at kDecorOnly after the last cloth; the lock goes when the basket has left.
    count_ = 0;
    h->runAction(Sequence::create(RotateBy::create(kClothTurn, 360), call(praise)));
    Vec2 away{kLeftX, kSecondBasketAt.y};
    basket2_->runAction(Sequence::create(DelayTime::create(kHangBasketReward),
                                         call([this] { coins()->Coin_Add(basket2_->getPosition()); }),
                                         DelayTime::create(kHangBasketPause), entrySound(),
                                         EaseBackInOut::create(MoveTo::create(kBasketSlide, away))));
    // Starts at 1.4 s, the same moment as the basket's 0.4 + 1.0 s, so front and back leave
    // together. At 1.9 s the room unlocks and the decorate hint appears.
    basket2Front_->runAction(Sequence::create(DelayTime::create(kHangFrontDelay),
                                              EaseBackInOut::create(MoveTo::create(kBasketSlide, away)),
                                              call([this] {
                                                  lock_ = 0;
                                                  Show_Change_Item_Hint();
                                              })));
}
