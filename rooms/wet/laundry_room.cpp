/*
 * Builds the laundry's sprites, popup and decor, flies the tools in and out, and points the hand
 * and arrow hints. The build steps park each stage's objects hidden, scaled to nothing or off to
 * the left, and wire the mop's and brush's rubbing rules into two wipe stages. Enter_Tool brings a
 * tool in, On_Tool_Arrived then shows its hint and Exit_Tool slides it away. The touch lock, the
 * hint stage and the dirts' opacity are shared state: arrivals clear the lock, and the arrow hint
 * reads the other two. Sprite arrays count from 1 while the position tables count from 0, hence
 * the [i - 1] lookups.
 */
#include "rooms/wet/laundry_room.h"

#include <algorithm>
#include <span>

#include "engine/action/actions.h"
#include "engine/action/progress_actions.h"
#include "engine/audio/audio.h"
#include "engine/base/format.h"
#include "rooms/common/motions.h"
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

// ---- creation -----------------------------------------------------------------------------------

Scene* LaundryRoomCleaning::createScene() {
    return createRoomScene<LaundryRoomCleaning>("LaundryRoomCleaning");
}

LaundryRoomCleaning* LaundryRoomCleaning::create() {
    return createAutoreleased<LaundryRoomCleaning>();
}

Rect LaundryRoomCleaning::Basket_Drop() {
    return kBasketDrop;
}
Rect LaundryRoomCleaning::Bin_Drop() {
    return kBinDrop;
}
Rect LaundryRoomCleaning::Crack_Drop() {
    return kCrackDrop;
}
Rect LaundryRoomCleaning::Load_Drop() {
    return kLoadDrop;
}
Rect LaundryRoomCleaning::Unload_Drop() {
    return kUnloadDrop;
}
// Slots are numbered from 1, and a number outside the range is pulled to the nearest end: 0 gives
// the first slot and 9 the sixth, so the table is never read out of bounds.
Vec2 LaundryRoomCleaning::Basket_Slot(int n) {
    return kBasketSlot[std::clamp(n, 1, kClothes) - 1];
}

LaundryRoomCleaning::LaundryRoomCleaning() : RoomScene(kPlan) {}

// Build_Decor has to come last: it hands over all four room sprites as the default pictures, and
// the third of them is the cracked basket, which Build_Cleaning makes.
bool LaundryRoomCleaning::Build_Room() {
    Build_Objects();
    Build_Machine();
    Build_Cleaning();
    Build_Popup();
    Build_Decor();
    return true;
}

void LaundryRoomCleaning::After_Setup_Step(SetupStep step) {
    if (step != SetupStep::HitMarker) return;
    hitMarker()->setPosition(kHitMarkerAt);
    hitMarker()->setScale(kHitMarkerScale);
    hitMarker()->setLocalZOrder(kHitMarkerZ);
}

void LaundryRoomCleaning::Open_First_Stage() {
    Enter_Tool(kBasketTool, 1.0f);
}

// Slot 3 of roomSprites_ stays null here; Build_Cleaning fills it with the cracked basket.
void LaundryRoomCleaning::Build_Objects() {
    roomSprites_[4] = Add_Sprite(this, format(kRoomSpriteFormat, 4), kDecorPoint[3], 0);
    roomSprites_[2] = Add_Sprite(this, format(kRoomSpriteFormat, 2), kDecorPoint[1], 0);
    for (int i = 1; i <= kClothes; ++i)
        shadows_[i] = Add_Sprite(this, format(kShadowFormat, i), kShadowAt[i - 1], 0, false);
    for (int i = 1; i <= kPegs; ++i)
        pegs_[i] = Add_Sprite(this, kPegPicture, kPegAt[i - 1], kPegZ);
    // The detergent box is also room sprite 1, one sprite under two names, so whatever moves or
    // hides it in the washing stage changes the decor's default picture as well.
    detergentBox_ = Add_Sprite(this, format(kRoomSpriteFormat, 1), kDecorPoint[0], 0);
    roomSprites_[1] = detergentBox_;
    packet_ = Add_Sprite(this, kPacketPicture, kDecorPoint[0], 3, false);
    bubbles_ = ParticleSystem::create(kBubblesPlist);
    bubbles_->setPosition(kBubblesAt);
    bubbles_->setScaleX(kBubblesScaleX);
    bubbles_->setVisible(false);
    addChild(bubbles_, kBubblesZ);
    powder_ = addParticle(this, kPowderPlist, kPowderAt, 3);
}

void LaundryRoomCleaning::Build_Machine() {
    // The clothes, the closed door, the ON and OFF pictures and their zones are children of the
    // machine and follow its position and scale. The open door and the drawer belong to the room,
    // so their positions are in room space.
    machine_ = Add_Sprite(this, kMachinePicture, kMachineAt, 0, false);
    machine_->setAnchorPoint({0.5f, 0});
    for (int i = 1; i <= kClothes; ++i)
        machineClothes_[i] =
            Add_Sprite(machine_, format(kDirtyMachineClothFormat, i), kMachineClothAt[i - 1], 0, false);
    // Anchored at the middle of its left edge, so a scale or turn acts about that edge like a
    // hinge.
    closedDoor_ = Add_Sprite(machine_, kClosedDoorPicture, kClosedDoorAt, 0);
    closedDoor_->setAnchorPoint({0, 0.5f});
    openDoor_ = Add_Sprite(this, kOpenDoorPicture, kOpenDoorAt, 0, false);
    Add_Sprite(machine_, kOnPicture, kOnAt, 0);
    Add_Sprite(machine_, kOffPicture, kOffAt, 0);
    // The zones are touch areas laid at the points of the ON and OFF pictures; their scale sets
    // how large an area a bounding box test on them accepts.
    onZone_ = Add_Sprite(machine_, kZonePicture, kOnAt, 0, false);
    onZone_->setScale(kZoneScale);
    offZone_ = Add_Sprite(machine_, kZonePicture, kOffAt, 0, false);
    offZone_->setScale(kZoneScale);
    drawer_ = Add_Sprite(this, kDrawerPicture, kDrawerAt, 0, false);
    // The second basket is three layers: the back at z 1, the clothes at 2 and the front at 3, so
    // the clothes look as if they were inside. All start at the same x off the left, each at its
    // final height, so an equal horizontal move brings them in together.
    basket2_ = Add_Sprite(this, kBasketPicture, {kOffLeft.x, kSecondBasketAt.y}, 1);
    for (int i = 1; i <= kClothes; ++i)
        basket2Clothes_[i] =
            Add_Sprite(this, format(kFloorClothFormat, i), {kOffLeft.x, kSecondSlot[i - 1].y}, 2);
    // The clean and the hanging clothes wait at the second basket's on-screen slots, not off the
    // left, so they need no flight of their own to appear in the basket.
    for (int i = 1; i <= kClothes; ++i)
        cleanClothes_[i] = Add_Sprite(this, format(kCleanBasketClothFormat, i), kSecondSlot[i - 1], 2, false);
    for (int i = 1; i <= kClothes; ++i)
        hangingClothes_[i] = Add_Sprite(this, format(kHangingFormat, i), kSecondSlot[i - 1], 2, false);
    basket2Front_ = Add_Sprite(this, kBasketFrontPicture, {kOffLeft.x, kSecondBasketAt.y}, 3);
}

void LaundryRoomCleaning::Build_Cleaning() {
    for (int i = 1; i <= kStains; ++i)
        stains_[i] = Add_Sprite(this, format(kStainFormat, i), kStainAt[i - 1], 0);
    for (int i = 1; i <= kPatches; ++i)
        patches_[i] = Add_Sprite(this, format(kPatchFormat, i), kPatchAt[i - 1], 0);
    for (int i = 1; i <= kClothes; ++i) {
        floorClothes_[i] = Add_Sprite(this, format(kFloorClothFormat, i), kFloorClothAt[i - 1], kFloorClothZ);
        // The free tag marks a cloth as still waiting on the floor; the hand hint looks for it to
        // choose which cloth to point at.
        floorClothes_[i]->setTag(kTagFree);
    }
    bottle_ = Add_Sprite(this, kBottlePicture, kBottleAt, 3);
    crackedBasket_ = Add_Sprite(this, kCrackedBasket, kDecorPoint[2], 0);
    roomSprites_[3] = crackedBasket_;
    // Starting at the negated home x puts the basket left of the screen: a home at x = 200 starts
    // at -200. The front is created at home but hidden, and On_Tool_Arrived shows it once the back
    // has landed, so the two halves need not fly in step.
    basketThumb_ = Add_Sprite(this, kBasketPicture, {-kToolHome[kBasketTool].x, kToolHome[kBasketTool].y}, 0);
    basketFront_ = Add_Sprite(this, kBasketFrontPicture, kToolHome[kBasketTool], 3, false);
    mop_ = Add_Sprite(this, kMopPicture, {-kToolHome[kMopTool].x, kToolHome[kMopTool].y}, 3);
    mop_->setAnchorPoint(kMopAnchor);
    mopParticle_ = addParticle(this, kRubPlist, kRubParticleAt, 2);
    binBack_ = Add_Sprite(this, kBinBackPicture, {kOffLeft.x, kToolHome[kBinTool].y}, 1);
    binFront_ = Add_Sprite(this, kBinFrontPicture, kToolHome[kBinTool], 3, false);
    brush_ = Add_Sprite(this, kBrushPicture, {kOffLeft.x, kToolHome[kBrushTool].y}, 3);
    brushParticle_ = addParticle(this, kRubPlist, kRubParticleAt, 2);
    Adopt_Tool(basketThumb_, kToolHome[kBasketTool]);
    Adopt_Tool(mop_, kToolHome[kMopTool]);
    Adopt_Tool(binBack_, kToolHome[kBinTool]);
    Adopt_Tool(brush_, kToolHome[kBrushTool]);

    auto wipe = [](Rubbing& r, std::span<Sprite* const> dirts, float increment, const char* sound,
                   float guard, Node* guardOn, ParticleSystem* particle, float particleGuard) {
        // A dirt's progress is held in the sprite itself: opacity says whether it can still be
        // rubbed, and a non-zero rotation says it has been counted as cleared. Hence
        // kClearedRotation must never be 0, or a finished dirt would keep reading as not cleared.
        room::WipeStage& w = r.wipe;
        w.dirts.assign(dirts.begin(), dirts.end());
        w.live = [](const Sprite* d) { return d->getOpacity() >= kDirtLive; };
        w.step = kDirtStep;
        w.cleared = [](const Sprite* d) { return d->getRotation() != 0; };
        w.markCleared = [](Sprite* d) {
            d->setOpacity(0);
            d->setRotation(kClearedRotation);
        };
        w.barIncrement = increment;
        w.rubSound = sound;
        w.guard = guard;
        w.particle = particle;
        r.everyDirt = {.guardOn = guardOn, .particleGuard = particleGuard, .clearDelay = kClearParticleDelay};
        w.total = int(dirts.size());
    };
    // The spans start one past the array's beginning because element 0 is an unused null, which
    // the opacity test would dereference. The mop gets patches 1 to 4 and a total of 4, the brush
    // stains 1 and 2 and a total of 2.
    wipe(mopping_, std::span<Sprite* const>(patches_.data() + 1, kPatches), kMopIncrement, kMopSound,
         kMopGuard, mop_, mopParticle_, 0);
    wipe(scrubbing_, std::span<Sprite* const>(stains_.data() + 1, kStains), kBrushIncrement, kBrushSound,
         kBrushGuard, brush_, brushParticle_, kBrushParticleGuard);
}

void LaundryRoomCleaning::Build_Popup() {
    // Everything in the popup is a child of this one layer, so scaling the layer from 0 opens the
    // whole popup at once. The gum tool has a zero scale of its own and stays unseen until that is
    // raised too.
    popup_ = Layer::create();
    popup_->setPosition(0, 0);
    popup_->setScale(0);
    addChild(popup_, 3);
    popupBackdrop_ = Add_Sprite(popup_, kBackdropPicture, kLayout.centre, 0);
    Add_Sprite(popup_, kPanelPicture, kLayout.centre, 0);
    Add_Sprite(popup_, kPopupBasketPicture, kPopupBasketAt, 0);
    popupCrack_ = Add_Sprite(popup_, kCrackPicture, kCrackAt, 0);
    gumTool_ = Add_Sprite(popup_, kGumToolPicture, kGumHome, 0);
    gumTool_->setScale(0);
    // The gum is a bar laid over the crack. The change rate lets only its width vary and the
    // midpoint pins it to the left edge, so at 50 percent the left half of the gum picture shows.
    gumBar_ = ProgressTimer::create(Sprite::create(kGumPicture));
    gumBar_->setType(ProgressTimer::Type::Bar);
    gumBar_->setBarChangeRate({1, 0});
    gumBar_->setMidpoint({0, 1});
    gumBar_->setPercentage(0);
    gumBar_->setPosition(kCrackAt);
    popup_->addChild(gumBar_);
}

void LaundryRoomCleaning::Build_Decor() {
    std::vector<Sprite*> items;
    // The items are pushed in the order 1 to 4, the same order as the default pictures below, so
    // that position k means the same object in both lists.
    for (int k = 1; k <= kDecorItems; ++k) {
        Vec2 at = kDecorPoint[k - 1];
        if (k == kClothesline) at.x += kClotheslineShift;
        Sprite* s = Add_Sprite(this, format(kDecorStartFormat, k), at, kDecorZ, false);
        s->setTag(kDecorStartTag);
        decorSprites_[k] = s;
        items.push_back(s);
    }
    decor().Setup(this, kDecorTables, items);
    // The room builds a sixth change thumb that the panel never flies: it waits parked.
    spareThumb_ = Add_Sprite(this, kDecorTables.firstThumb, kParked, room::kChangeThumbZ);
    decor().Set_Default_Pictures({roomSprites_[1], roomSprites_[2], roomSprites_[3], roomSprites_[4]});
    // Choosing a clothesline also re-dresses its twelve pegs, which are separate sprites; choices
    // for the other items leave them alone. The peg pictures share the clothesline's name format,
    // at the choice number plus a fixed shift.
    decor().onChosen = [this](int k, int j) {
        if (k != kClothesline) return;
        for (int i = 1; i <= kPegs; ++i)
            pegs_[i]->setTexture(format(kDecorTables.useFormat, kClothesline, j + kPegVariantShift));
    };
}

// Only the lock is cleared. The touch step stays as it was, so the next touch is judged by the
// step already set.
void LaundryRoomCleaning::TouchMethod(float) {
    lock_ = 0;
}

// The inverse is taken afresh on each call, so it holds while the machine moves or scales. With an
// unscaled machine 300 wide standing at (400, 100), anchored at its bottom centre, the room point
// (400, 100) becomes (150, 0).
Vec2 LaundryRoomCleaning::toMachine(Vec2 p) const {
    return machine_->getNodeToParentTransform().inverse().apply(p);
}

// A bounding box is in the space of the node's parent, so this works only for direct children of
// the machine; the open door and the drawer need the touch in room space.
bool LaundryRoomCleaning::Machine_Hit(const Node* n) const {
    return n->getBoundingBox().containsPoint(toMachine(touchPoint()));
}

// ---- tools --------------------------------------------------------------------------------------

void LaundryRoomCleaning::Enter_Tool(int i, float d) {
    if (i == kBasketTapTool) {
        // Nothing flies in: the brush only times the wait before the basket can be tapped.
        brush_->runAction(Sequence::create(DelayTime::create(kBasketTapWait), call([this] {
                                               lock_ = 0;
                                               show_hand_hint(kBasketTapTool);
                                           })));
        return;
    }
    // Numbers outside the four real tools are dropped silently, without a hint or a change to the
    // lock.
    if (i < kBasketTool || i > kBrushTool) return;
    RoomScene::Enter_Tool(i, d);
}

// The tool's number is passed on as a hint number, so the two numberings must agree for the tools.
// The basket's branch returns early and leaves the lock as it stands; the other tools release it
// here.
void LaundryRoomCleaning::On_Tool_Arrived(int i) {
    if (i == kBasketTool) {
        show_hand_hint(kBasketTool);
        basketFront_->setVisible(true);
        return;
    }
    lock_ = 0;
    show_hand_hint(i);
}

void LaundryRoomCleaning::Exit_Tool(int i, float d) {
    // Each object runs its own sequence with the same delay and slide time, which keeps the parts
    // of a tool together. The move sets y as well as x, so an object not already at the given
    // height would drift to it on the way out.
    auto slideOut = [d](Node* n, float y, bool sound, std::function<void()> first = {}) {
        std::vector<FiniteTimeAction*> steps{DelayTime::create(d)};
        if (first) steps.push_back(call(std::move(first)));
        FiniteTimeAction* move = EaseBackIn::create(MoveTo::create(kToolSlide, {kLeftX, y}));
        steps.push_back(sound ? Spawn::create(move, entrySound()) : move);
        n->runAction(Sequence::create(steps));
    };
    switch (i) {
        case kBasketTool: {
            float y = kToolHome[kBasketTool].y;
            // The reward hangs on just one of the basket's eight sequences, so it is paid once,
            // after the delay and right before the slide. The six clothes go silently; with sound,
            // eight entry sounds would start together, not two.
            slideOut(basketThumb_, y, true, [this] { coins()->Coin_Add(kStageOneReward); });
            slideOut(basketFront_, y, true);
            for (int k = 1; k <= kClothes; ++k)
                slideOut(floorClothes_[k], kBasketSlot[k - 1].y, false);
            break;
        }
        case kMopTool:
        case kBrushTool:
            slideOut(thumb(i), kToolHome[i].y, true);
            break;
        case kBinTool:
            slideOut(binFront_, kToolHome[kBinTool].y, true);
            slideOut(binBack_, kToolHome[kBinTool].y, true);
            break;
        default:
            break;
    }
}

// ---- hints --------------------------------------------------------------------------------------

void LaundryRoomCleaning::show_hand_hint(int n) {
    Hand_Indication* h = hand();
    auto move = [h](Vec2 from, Vec2 to) { h->OneWayMove(from, to, kHintRotation, 0, 1, -1); };
    switch (n) {
        case kClothesHint:
            // The hand starts from the first cloth still free: with 1 and 2 gathered it starts at
            // cloth 3's floor point. With none free, no hint is shown.
            for (int i = 1; i <= kClothes; ++i) {
                if (floorClothes_[i]->getTag() != kTagFree) continue;
                move(kFloorClothAt[i - 1], kBasketHintTo);
                break;
            }
            break;
        case kMopHint:
            move(kToolHome[kMopTool], kPatchAt[0]);
            break;
        case kBottleHint:
            // This end is read from the sprite at the moment of the call, so the object must
            // already stand where the hint is to point; the same goes for the other hints that use
            // getPosition.
            move(bottle_->getPosition(), kBinHintTo);
            break;
        case kBrushHint:
            move(kToolHome[kBrushTool], kStainAt[0]);
            break;
        case kCrackTapHint:
            h->TapEffect(crackedBasket_->getPosition() + kBasketTapOffset, kPraiseDelay, 1, -1,
                         kHintRotation);
            break;
        case kGumHint:
            move(kGumHintFrom, kGumHintTo);
            break;
        case kLoadHint:
            move(basket2_->getPosition(), kMachineMouth);
            break;
        case kPourHint:
            move(detergentBox_->getPosition(), drawer_->getPosition());
            break;
        case kUnloadHint:
            move(kMachineMouth, basket2_->getPosition());
            break;
        case kHangHint:
            move(basket2_->getPosition(), kLineHint);
            break;
        default:
            break;
    }
}

void LaundryRoomCleaning::show_arrow_hint() {
    Hand_Indication* h = hand();
    auto arrow = [h](Vec2 at) { h->Arrow1Indi(at, 0, 1, -1); };
    // Finds the first dirt not yet fully gone: with patch 1 at opacity 0 and patch 2 at 80, the
    // arrow goes to the second point. Any opacity above 0 counts, even one too faint to be rubbed,
    // and if all are 0 no arrow appears.
    auto firstDirty = [&arrow](auto& dirts, const Vec2* points, int n) {
        for (int i = 1; i <= n; ++i)
            if (dirts[i]->getOpacity() != 0) {
                arrow(points[i - 1]);
                return;
            }
    };
    // Unlike the hand hint, which is told its stage, the arrow follows hintStage_, so that must be
    // up to date before this is called.
    switch (hintStage_) {
        case kClothesHint:
            arrow(kBasketArrow);
            break;
        case kMopHint:
            firstDirty(patches_, kPatchAt, kPatches);
            break;
        case kBottleHint:
            arrow(kBinArrow);
            break;
        case kBrushHint:
            firstDirty(stains_, kStainAt, kStains);
            break;
        case kCrackTapHint:
        case kGumHint:
            arrow(kCrackArrow);
            break;
        case kLoadHint:
            arrow(kLoadArrow);
            break;
        case kPourHint:
            arrow(openDoor_->getPosition() + kOpenDoorArrowLift);
            break;
        case kUnloadHint:
            arrow(drawer_->getPosition());
            break;
        case kHangHint:
            arrow(kUnloadArrow);
            break;
        default:
            break;
    }
}
