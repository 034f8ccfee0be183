/*
 * Builds the living room and leads it from cleaning through the pot puzzle and the TV to the
 * decorate stage. The base scene runs the tool stages from kPlan and the wipe tables filled here,
 * and calls the overrides for the rest. Progress is kept on the sprites: tags on the room pot and
 * the TV say whether they can be tapped, and the opacity of the panel pots says waiting, in hand
 * or placed. The duster's handover frees the room pot, the last placed pot leads to the TV, and
 * switching the TV on starts the decorate hint.
 */
#include "rooms/house/living_room.h"

#include "engine/action/actions.h"
#include "engine/action/animate.h"
#include "engine/audio/audio.h"
#include "engine/base/format.h"
#include "rooms/house/living_room_tables.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/hand_indication.h"
#include "services/place.h"

using namespace engine;
using room::kParked;
using room::kTagFree;
using room::kTagUsed;

using namespace living_room;

// ---- creation -----------------------------------------------------------------------------------

LivingRoom::LivingRoom() : RoomScene(kPlan) {}

Scene* LivingRoom::createScene() {
    return createRoomScene<LivingRoom>("LivingRoom");
}

LivingRoom* LivingRoom::create() {
    return createAutoreleased<LivingRoom>();
}

// Everything here shares z 0, where later children are drawn over earlier ones, so the order of
// the calls is the stacking order: the table over the mat, the TV picture over the TV. The TV
// stays locked until Close_Pot_Puzzle() frees it.
void LivingRoom::Build_Before_Tools() {
    Add_Sprite(this, kWindowShadow, 0);
    mat_ = Add_Sprite(this, kMat, 0);
    frame_ = Add_Sprite(this, kFrame, 0);
    pillow_ = Add_Sprite(this, kPillow, 0);
    table_ = Add_Sprite(this, kTable, 0);
    tv_ = Add_Sprite(this, kTv, 0);
    tv_->setTag(kTagLocked);
    tvPicture_ = Add_Sprite(this, kTvPicture, 0);
    tvPicture_->setVisible(false);
}

// Build_Decor() must come last of the three, because it hands over roomPot_, which
// Build_Cleaning() creates. The duster is flipped both as thumb and as proxy so that it does not
// turn round when picked.
bool LivingRoom::Build_Room() {
    thumb(kDuster)->setFlippedX(true);
    proxy(kDuster)->setFlippedX(true);
    Build_Cleaning();
    Build_Pot_Puzzle();
    Build_Decor();
    return true;
}

void LivingRoom::Build_Cleaning() {
    pickup_.exitDelay = kPieceExitDelay;
    pickup_.enterDelay = kPieceEnterDelay;
    for (int k = 1; k <= kPieces; ++k) {
        Sprite* p = Sprite::create(format(kPieceFormat, k));
        p->setPosition(kPieceHomes[k - 1]);
        p->runAction(Repeat::create(Pulse(kPulse), kPulseCycles));
        addChild(p, 1);
        pickup_.pieces.push_back(p);
        // Pieces and homes are matched by index, so each piece needs exactly one home pushed along
        // with it.
        pickup_.homes.push_back(kPieceHomes[k - 1]);
    }
    // Picture numbers start at 1 while the place table and the output array start at 0.
    auto dirts = [this](const char* fmt, const Vec2* at, std::array<Sprite*, kPatches>& out) {
        for (int k = 1; k <= kPatches; ++k) {
            Sprite* d = Sprite::create(format(fmt, k));
            d->setPosition(at[k - 1]);
            addChild(d, kDirtZ);
            out[k - 1] = d;
        }
    };
    dirts(kDustFormat, kDustAt, dust_);
    dustParticle_ = ParticleSystem::create(kDustPlist);
    dustParticle_->setPosition(kDustParticleAt);
    // Stopped before it joins the scene, so no dust is seen until the wiping starts it.
    Stop_Particle(dustParticle_);
    addChild(dustParticle_, kParticleZ);
    dirts(kWebFormat, kWebAt, webs_);
    spiderParticle_ = ParticleSystem::create(kSpiderPlist);
    spiderParticle_->setPosition(kParked);
    Stop_Particle(spiderParticle_);
    addChild(spiderParticle_, kParticleZ);

    roomPot_ = Sprite::create(kRoomPot.picture);
    roomPot_->setPosition(kRoomPot.at);
    roomPot_->setTag(kTagLocked);
    addChild(roomPot_, 0);

    // Copies the sprite pointers out of the array, so it may be called only after dirts() has
    // filled that array. The live and cleared tests are exact opposites: a patch exactly at
    // kDirtClearAt counts as cleared, and its opacity then drops to 0.
    auto wipeOf = [](std::array<Sprite*, kPatches>& dirts, ParticleSystem* particle) {
        return room::WipeStage{
            .dirts = {dirts.begin(), dirts.end()},
            .live = [](const Sprite* d) { return d->getOpacity() > kDirtClearAt; },
            .step = kDirtStep,
            .cleared = [](const Sprite* d) { return d->getOpacity() <= kDirtClearAt; },
            .markCleared = [](Sprite* d) { d->setOpacity(0); },
            .barIncrement = kBarIncrement,
            .rubSound = kRubSound,
            .guard = kRubGuard,
            .particle = particle,
            .total = kPatches,
        };
    };
    wipe(kCloth) = wipeOf(dust_, dustParticle_);
    wipe(kDuster) = wipeOf(webs_, spiderParticle_);
}

void LivingRoom::Build_Pot_Puzzle() {
    potPuzzle_ = Layer::create();
    // With the layer at the origin and at full scale, positions inside it equal room positions.
    // Pick_Pot() and Touch_Moved_Held() depend on this when they use touchPoint() without
    // converting it.
    potPuzzle_->setPosition(0, 0);
    // Scale 0 hides the whole puzzle and also makes Pick_Pot() refuse every touch until the
    // opening has finished.
    potPuzzle_->setScale(0);
    addChild(potPuzzle_, kPotPuzzleZ);
    for (const char* picture : {kBackdrop, kPopupFrame}) {
        Sprite* s = Sprite::create(picture);
        s->setPosition(kCentre);
        potPuzzle_->addChild(s, 0);
    }
    Sprite* panel = Sprite::create(kPopupPanel);
    panel->setPosition(kPopupPanelAt);
    potPuzzle_->addChild(panel, 0);
    for (int k = 1; k <= kPots; ++k) {
        Sprite* o = Sprite::create(format(kOutlineFormat, k));
        o->setPosition(kOutlineAt[k - 1]);
        potPuzzle_->addChild(o, 0);
        outlines_[k] = o;
    }
    // Each pot has two sprites at one place: the panel pot, whose opacity carries the state, and a
    // hidden loose pot that takes its place while dragged. The arrays are filled from index 1,
    // which leaves currentPot_ values below 1 free to mean no pot.
    for (int k = 1; k <= kPots; ++k) {
        Sprite* p = Sprite::create(format(kPanelPotFormat, k));
        p->setPosition(kPanelPotAt[k - 1]);
        p->setOpacity(kPotWaiting);
        potPuzzle_->addChild(p, 1);
        panelPots_[k] = p;
        Sprite* l = Sprite::create(format(kLoosePotFormat, k));
        l->setPosition(kPanelPotAt[k - 1]);
        l->setVisible(false);
        potPuzzle_->addChild(l, 1);
        loosePots_[k] = l;
    }
}

void LivingRoom::Build_Decor() {
    std::vector<Sprite*> items;
    for (int k = 1; k <= kDecorItems; ++k) {
        Sprite* it = Sprite::create(format(kDecorFirstLook, k));
        it->setPosition(kDecorPlaces[k - 1]);
        it->setVisible(false);
        it->setTag(kTagLocked);
        addChild(it, kDecorZ);
        items_[k] = it;
        items.push_back(it);
    }
    decor().Setup(this, kDecorTables, items);
    decor().Set_Default_Pictures({roomPot_, pillow_, frame_, mat_});
    // The item number counts from 1, as in items_; the second argument is not needed here.
    decor().onChosen = [this](int k, int) {
        // The table stays over the new mat.
        if (k == kDecorMat) table_->setLocalZOrder(kTableOverMatZ);
        Jelly_Wobble(items_[k]);
    };
}

// ---- touches ------------------------------------------------------------------------------------

bool LivingRoom::Pick_Extra(int pass) {
    // The pass counts from 0 and kPotEntry from 1, so the pot gets its turn in pass kPotEntry - 1.
    if (pass + 1 != kPotEntry || !Room_Pot_Ready()) return false;
    Open_Pot_Puzzle();
    return true;
}

// Both run on every tap and their results are ignored. They do not collide, since the TV is still
// locked while pots can be picked.
void LivingRoom::Room_Taps() {
    Pick_Pot();
    Tv_Tap();
}

// Only the loose pot follows the finger, and the fit is tested on each move, so a pot snaps into
// its outline without being let go.
void LivingRoom::Touch_Moved_Held() {
    if (stageNumber() != kStagePots || !Pot_In_Hand()) return;
    Sprite* l = loosePots_[currentPot_];
    l->setPosition(touchPoint());
    l->setLocalZOrder(kPotHeldZ);
    Tool4_Action();
}

void LivingRoom::Release_Held() {
    // Lifting the touch that opened the puzzle can arrive before any pot was picked; the check on
    // currentPot_ keeps Release_Pot() from using an empty slot.
    if (stageNumber() == kStagePots && currentPot_ >= 1) Release_Pot();
}

void LivingRoom::On_Enter_Tool(int) {
    hitMarker()->setVisible(false);
}

// ---- the duster's end ----------------------------------------------------------------------------

void LivingRoom::After_Handover(int i) {
    if (i != kDuster) return;
    // The pot puzzle is ready.
    Set_Stage(kStagePots);
    // Room_Pot_Ready() turns touches away until this tag is set.
    roomPot_->setTag(kTagFree);
    show_hand_hint(kStagePots);
}

// ---- stage 4: the pot puzzle ----------------------------------------------------------------------

bool LivingRoom::Room_Pot_Ready() const {
    return roomPot_->getBoundingBox().containsPoint(touchPoint()) && !isBusy() &&
           roomPot_->getTag() == kTagFree;
}

bool LivingRoom::Pot_In_Hand() const {
    // The order of the tests matters: slot 0 of panelPots_ is never filled, so the index has to be
    // checked before the sprite is read.
    return currentPot_ >= 1 && panelPots_[currentPot_]->getOpacity() == kPotInHand;
}

void LivingRoom::Open_Pot_Puzzle() {
    Play(room::kTapSound);
    Set_Stage(kStagePots);
    hand()->HideHand();
    Busy_For(kPotOpenBusy);
    // No longer free, so the puzzle opens only once.
    roomPot_->setTag(kTagUsed);
    runAction(Sequence::create(DelayTime::create(kPotHintAfterOpen),
                               CallFunc::create([this] { show_hand_hint(kHintPotWay); })));
    Play(kPotPuzzleSound);
    potPuzzle_->runAction(EaseBackIn::create(ScaleTo::create(kPotPuzzleScale, 1.0f)));
    // The opening touch holds the room until it is lifted or this runs out. A pot picked in the
    // meantime (the finger lifted, the busy timer over) keeps its hold.
    runAction(Sequence::create(DelayTime::create(kOpeningHold), CallFunc::create([this] {
                                   if (!Pot_In_Hand()) Let_Go();
                               })));
    Hold();
    show_arrow_hint();
}

bool LivingRoom::Pick_Pot() {
    // Pots are taken only once the puzzle has opened fully.
    if (potPuzzle_->getScale() != 1.0f) return false;
    for (int k = 1; k <= kPots; ++k) {
        Sprite* p = panelPots_[k];
        // Visibility is tested besides opacity because Release_Pot() marks a pot as waiting at
        // once but shows it only when the glide home ends. Without it a pot could be picked again
        // in mid-glide.
        if (!p->getBoundingBox().containsPoint(touchPoint()) || p->getOpacity() != kPotWaiting ||
            !p->isVisible() || isBusy())
            continue;
        hand()->HideHand();
        Play(room::kTapSound);
        currentPot_ = k;
        // Release_Pot() glides the loose pot back to this place.
        pickedPotHome_ = p->getPosition();
        p->setVisible(false);
        loosePots_[k]->setVisible(true);
        p->setOpacity(kPotInHand);
        Busy_For(kPotPickBusy);
        Hold();
        return true;
    }
    return false;
}

void LivingRoom::Tool4_Action() {
    int k = currentPot_;
    Sprite* l = loosePots_[k];
    Sprite* o = outlines_[k];
    // Each pot fits its own outline only.
    if (!l->getBoundingBox().intersectsRect(o->getBoundingBox())) return;
    // Ends the drag before the glide starts, so the finger no longer steers the pot.
    Let_Go();
    ++count_;
    Vec2 at = o->getPosition();
    l->runAction(MoveTo::create(kPotToOutline, at));
    runAction(Sequence::create(DelayTime::create(kPotRewardDelay),
                               CallFunc::create([this, at] { coins()->Coin_Add(at); })));
    hand()->Particle(at, kPotParticleDelay, false);
    // Makes Pot_In_Hand() false, so further moves cannot count the same pot twice.
    panelPots_[k]->setOpacity(kPotPlaced);
    if (count_ == kPots) Close_Pot_Puzzle();
}

// The loose pot hides and the panel pot shows after the same kPotBackGlide, which makes the swap
// look like one pot. The hint waits equally long.
void LivingRoom::Release_Pot() {
    int k = currentPot_;
    Sprite* p = panelPots_[k];
    hand()->HideHand();
    loosePots_[k]->runAction(Sequence::create(
        EaseBackInOut::create(MoveTo::create(kPotBackGlide, pickedPotHome_)), Hide::create()));
    p->runAction(Sequence::create(DelayTime::create(kPotBackGlide), Show::create()));
    runAction(Sequence::create(DelayTime::create(kPotBackGlide),
                               CallFunc::create([this] { show_hand_hint(kHintPotWay); })));
    p->setOpacity(kPotWaiting);
    Busy_For(kPotReleaseBusy);
}

void LivingRoom::Close_Pot_Puzzle() {
    hand()->HideHand();
    runAction(Sequence::create(DelayTime::create(kPotPuzzleCloseAfter),
                               CallFunc::create([] { audio().playEffect(kPotPuzzleSound); })));
    potPuzzle_->runAction(Sequence::create(DelayTime::create(kPotPuzzleCloseAfter),
                                           EaseBackOut::create(ScaleTo::create(kPotPuzzleScale, 0.0f))));
    // Changed while the puzzle is still up, since its closing starts only after
    // kPotPuzzleCloseAfter.
    roomPot_->setTexture(kRoomPotAfter);
    // The stage changes at once, which ends the pot handling in the move and release overrides,
    // but the TV can be tapped only after kTvReadyAfter.
    Set_Stage(kStageTv);
    runAction(Sequence::create(DelayTime::create(kTvReadyAfter), CallFunc::create([this] {
                                   show_hand_hint(kStageTv);
                                   tv_->setTag(kTagFree);
                               })));
    count_ = 0;
}

// ---- stage 6: the TV ------------------------------------------------------------------------------

bool LivingRoom::Tv_Tap() {
    // A free TV starts the wish, a used one (bought) is switched on, and a locked one ignores the
    // tap. Only the wish returns true.
    if (!tv_->getBoundingBox().containsPoint(touchPoint())) return false;
    if (tv_->getTag() == kTagFree) {
        // The wish, without a tap sound; the TV locks itself until the payment is done.
        hand()->HideHand();
        hand()->HideArrow1();
        tv_->setTag(kTagLocked);
        Let_Go();
        tv_->setOpacity(kTvWished);
        Money_Story_Trigger(tv_, false, false);
        return true;
    }
    if (tv_->getTag() == kTagUsed) Switch_Tv_On();
    return false;
}

void LivingRoom::Reveal_Wish_Item() {
    hand()->HideHand();
    hand()->HideArrow1();
    // The next tap on the TV now goes to Switch_Tv_On() and not to the wish.
    tv_->setTag(kTagUsed);
    tv_->setTexture(kTvBought);
    Set_Stage(kStageTv);
    // Run as an action, the hint comes on a later tick, once this method has finished.
    runAction(CallFunc::create([this] { show_hand_hint(kStageTv); }));
    Let_Go();
}

void LivingRoom::Switch_Tv_On() {
    hand()->HideHand();
    hand()->HideArrow1();
    tv_->setTexture(kTvOn);
    tvPicture_->runAction(RepeatForever::create(Sequence::create(
        Show::create(),
        Animate::create(Animation::numberedPictures(kTvFrames, 1, kTvFrameCount), kTvFrameTime))));
    // Locked for good, so the endless picture loop cannot be started a second time.
    tv_->setTag(kTagLocked);
    Show_Change_Item_Hint();
}

// ---- hints --------------------------------------------------------------------------------------

void LivingRoom::show_hand_hint(int type) {
    // The base gets the first say and covers the tool stages; only the hints it does not handle
    // reach the switch.
    if (Stage_Hint(type)) return;
    switch (type) {
        case kStagePots:
            hand()->Blink(roomPot_->getPosition(), 0, 0, 1, -1);
            break;
        case kHintPotWay:
            // Leads the first pot still waiting to its own outline. Placed pots are passed over,
            // and with none waiting no hint is shown.
            for (int k = 1; k <= kPots; ++k)
                if (panelPots_[k]->getOpacity() == kPotWaiting) {
                    hand()->OneWayMove(kPanelPotAt[k - 1], kOutlineAt[k - 1], kHandRotation, 0, 1, -1);
                    return;
                }
            break;
        case kStageTv:
            hand()->Blink(tv_->getPosition(), 0, 0, 1, -1);
            break;
        default:
            break;
    }
}

void LivingRoom::show_arrow_hint() {
    // Uses the same threshold as the live test in Build_Cleaning(), so the arrow does not point at
    // a patch that already counts as cleared.
    auto firstLive = [this](const std::array<Sprite*, kPatches>& dirts) {
        for (Sprite* d : dirts)
            if (d->getOpacity() > kDirtClearAt) {
                hand()->Arrow1Indi(d->getPosition(), 0, 1, -1);
                return;
            }
    };
    switch (stageNumber()) {
        case kStageGarbage:
            // One free piece is enough to show the arrow, which points at the bin's mouth and not
            // at the piece.
            for (Sprite* p : pickup_.pieces)
                if (p->getTag() == kTagFree) {
                    hand()->Arrow1Indi(pickup_.mouth, 0, 1, -1);
                    return;
                }
            break;
        case kStageCloth:
            firstLive(dust_);
            break;
        case kStageDuster:
            firstLive(webs_);
            break;
        default:
            break;
    }
}
