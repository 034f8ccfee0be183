#include "rooms/house/activity_room_cleaning.h"

#include <algorithm>

#include "engine/action/actions.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "rooms/house/activity_color_draw.h"
#include "rooms/house/activity_room_cleaning_tables.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/hand_indication.h"

using namespace engine;
using room::kParked;
using room::kTagFree;

using namespace activity;

// ---- creation -------------------------------------------------------------------------------------

Activity_Room_Cleaning::Activity_Room_Cleaning() : RoomScene(kPlan) {}

Scene* Activity_Room_Cleaning::createScene() {
    return createRoomScene<Activity_Room_Cleaning>("Activity_Room_Cleaning");
}

Activity_Room_Cleaning* Activity_Room_Cleaning::create() {
    return createAutoreleased<Activity_Room_Cleaning>();
}

Vec2 Activity_Room_Cleaning::Toy_Home(int k) {
    return kToyHomes[std::clamp(k, 1, kToys) - 1];
}

Vec2 Activity_Room_Cleaning::Bought_Toy_Place(int k) {
    return kBoughtPlaces[std::clamp(k, 1, kBoughtToys) - 1];
}

void Activity_Room_Cleaning::After_Setup_Step(SetupStep step) {
    switch (step) {
        case SetupStep::Story:
            // The story is on screen; only now is the money story's flag cleared.
            log("A2222222");
            MoneyStoryVar = 0;
            break;
        case SetupStep::HitMarker:
            log("A1100000000");
            break;
        case SetupStep::PixelTest:
            log("A120000000");
            break;
    }
}

void Activity_Room_Cleaning::Build_Before_Tools() {
    log("A3333333");
}

bool Activity_Room_Cleaning::Build_Room() {
    log("A44444444");
    pickup_.exitDelay = kBinExitDelay;
    pickup_.enterDelay = kCottonEnterDelay;
    for (int k = 1; k <= kToys; ++k) {
        Sprite* t = Sprite::create(format(kToyFormat, k));
        t->setPosition(kToyHomes[k - 1]);
        t->runAction(Repeat::create(
            Sequence::create(ScaleTo::create(kToyPulseStep, kToyPulse), ScaleTo::create(kToyPulseStep, 1.0f)),
            kToyPulseTimes));
        addChild(t, 1);
        toys_[k] = t;
        pickup_.pieces.push_back(t);
        pickup_.homes.push_back(kToyHomes[k - 1]);
    }
    log("A5555555");
    Build_Dirt();
    Build_Decor();
    return true;
}

void Activity_Room_Cleaning::Build_Dirt() {
    std::vector<Sprite*> stains;
    for (int k = 1; k <= kStains; ++k) {
        Sprite* s = Sprite::create(format(kStainFormat, k));
        s->setPosition(kStainPlaces[k - 1]);
        addChild(s, 1);
        stains_[k] = s;
        stains.push_back(s);
    }
    dust_ = stoppedParticle(kDustPlist, kDustStart);
    addChild(dust_, 2);
    auto live = [](const Sprite* d) { return d->getOpacity() != 0; };
    auto wipeOut = [](Sprite* d) { d->setOpacity(0); };
    wipe(kCotton) = room::WipeStage{
        .dirts = stains,
        .live = live,
        .step = kStainStep,
        .cleared = [](const Sprite* d) { return d->getOpacity() <= kStainClearAt; },
        .markCleared = wipeOut,
        .barIncrement = kStainBar,
        .rubSound = kCottonSound,
        .guard = kCottonGuard,
        .particle = dust_,
        .total = kStains,
    };
    log("A66666666");

    cobweb_ = Sprite::create(kCobwebPicture);
    cobweb_->setPosition(kCobwebAt);
    addChild(cobweb_, 0);
    spider_ = stoppedParticle(kSpiderPlist, kParked);
    addChild(spider_, 2);
    wipe(kBrush) = room::WipeStage{
        .dirts = {cobweb_},
        .live = live,
        .step = 1,
        .cleared = [](const Sprite* d) { return d->getOpacity() <= kCobwebClearAt; },
        .markCleared = wipeOut,
        .barIncrement = kCobwebBar,
        .rubSound = kBrushSound,
        .guard = kBrushGuard,
        .particle = spider_,
    };

    board_ = Sprite::create(kBoardPicture);
    board_->setPosition(kBoardAt);
    addChild(board_, 0);
    scribble_ = Sprite::create(kScribblePicture);
    scribble_->setPosition(kScribbleAt);
    addChild(scribble_, 0);
    boardDust_ = stoppedParticle(kBoardPlist, kParked);
    boardDust_->setStartColor(kOpaqueWhite);
    boardDust_->setEndColor(kOpaqueWhite);
    addChild(boardDust_, 2);
    wipe(kTowel) = room::WipeStage{
        .dirts = {scribble_},
        .live = live,
        .step = 1,
        .cleared = [](const Sprite* d) { return d->getOpacity() <= kScribbleClearAt; },
        .markCleared = wipeOut,
        .barIncrement = kScribbleBar,
        .rubSound = kTowelSound,
        .guard = kTowelGuard,
        .particle = boardDust_,
    };

    backing_ = Sprite::create(kBackingPicture);
    backing_->setPosition(kPosterPlace);
    addChild(backing_, 0);
    log("A77777777");
}

void Activity_Room_Cleaning::Build_Decor() {
    brokenToy_ = Sprite::create(kBrokenToyPicture);
    brokenToy_->setPosition(kBrokenToyAt);
    addChild(brokenToy_, 0);
    for (int k = 1; k <= kBoughtToys; ++k) {
        Sprite* t = Sprite::create(format(kBoughtFormat, k));
        t->setPosition(kBoughtPlaces[k - 1] - Vec2{0, kBoughtDrop});
        t->setScale(kBoughtScale);
        addChild(t, kBoughtZ);
        bought_[k] = t;
    }
    log("A88888888");
    for (int k = 1; k <= kDecorItems; ++k) {
        Sprite* it = Sprite::create(format(kItemFormat, k));
        it->setPosition(kItemPlaces[k - 1]);
        it->setTag(kPosterLocked);
        addChild(it, kItemZ);
        items_[k] = it;
    }
    decor().Setup(this, kDecorTables, {items_[1], items_[2], items_[3], items_[4]});
    log("A9999999");
    decor().onChosen = [this](int k, int) {
        if (k == 1) {
            // The coloured picture makes way for the variant, at the poster's own place and size.
            Sprite* p = items_[1];
            p->setScale(1);
            p->setRotation(0);
            p->setPosition(kPosterPlace);
            painted_ = false;
        }
        Jelly_Wobble(items_[k]);
    };
    log("A100000000");
}

// ---- hints ----------------------------------------------------------------------------------------

void Activity_Room_Cleaning::show_hand_hint(int i) {
    Stage_Hint(i);
}

void Activity_Room_Cleaning::show_arrow_hint() {
    switch (stageNumber()) {
        case kBin:
            if (std::any_of(toys_.begin() + 1, toys_.end(),
                            [](const Sprite* t) { return t->getTag() == kTagFree; }))
                hand()->Arrow1Indi(pickup_.mouth, 0, 1.0f, -1);
            break;
        case kCotton:
            for (int k = 1; k <= kStains; ++k)
                if (stains_[k]->getOpacity() != 0) {
                    hand()->Arrow1Indi(kStainPlaces[k - 1], 0, 1.0f, -1);
                    break;
                }
            break;
        case kBrush:
            hand()->Arrow1Indi(kCobwebAt, 0, 1.0f, -1);
            break;
        case kTowel:
            hand()->Arrow1Indi(kScribbleAt, 0, 1.0f, -1);
            break;
        default:
            break;
    }
}

// ---- the towel's end: the poster -------------------------------------------------------------------

void Activity_Room_Cleaning::After_Handover(int i) {
    if (i != kTowel) return;
    items_[1]->setTag(kArmed);
    hand()->Arrow1Indi(kPosterPlace, 0, 1.0f, -1);
}

void Activity_Room_Cleaning::Room_Taps_After_Decor() {
    // Neither tap asks the busy timer.
    if (items_[1]->getBoundingBox().containsPoint(touchPoint()) && items_[1]->getTag() == kArmed) {
        Poster_Tap();
    } else if (brokenToy_->getBoundingBox().containsPoint(touchPoint()) && brokenToy_->getTag() == kArmed) {
        Broken_Toy_Tap();
    }
}

void Activity_Room_Cleaning::Poster_Tap() {
    Play(room::kTapSound);
    hand()->HideArrow1();
    Sprite* p = items_[1];
    p->setTag(kPosterLocked);
    // Only what this visit's colouring saves may show on the poster.
    Activity_Color_Draw::Start_Visit();
    // The room waits under the colouring: the last steps run once it has popped.
    p->runAction(Sequence::create(ScaleTo::create(kPosterPulseTime, kPosterPulse),
                                  ScaleTo::create(kPosterPulseTime, 1.0f), CallFunc::create([] {
                                      Scene* s = Activity_Color_Draw::createScene();
                                      if (!s) {
                                          log("activity room: the colouring could not be opened");
                                          return;
                                      }
                                      Director::instance().pushScene(s);
                                  }),
                                  DelayTime::create(kAfterColouring),
                                  CallFunc::create([this] { Finish_Poster(); })));
}

void Activity_Room_Cleaning::Set_Draw_Pic() {
    std::string path = FileUtils::instance().getWritablePath() + Activity_Color_Draw::kSavedPoster;
    if (!Activity_Color_Draw::Saved_This_Visit() || !FileUtils::fileExists(path)) return;
    // The colouring emptied the texture cache, so the file is read afresh, whole.
    items_[1]->setTexture(path);
    painted_ = true;
}

void Activity_Room_Cleaning::Finish_Poster() {
    Set_Draw_Pic();
    hand()->Particle(kPosterPlace, 0, false);
    Sprite* p = items_[1];
    p->setPosition(kPainted);
    p->setScale(kPaintedScale);
    p->setRotation(kPaintedRotation);
    coins()->Coin_Add(kPosterPlace);
    brokenToy_->setTag(kArmed);
    hand()->Arrow1Indi(kBrokenToyAt, kBrokenToyArrowDelay, 1.0f, -1);
}

// ---- the broken toy and the purchase ---------------------------------------------------------------

void Activity_Room_Cleaning::Broken_Toy_Tap() {
    if (!Money_Story_Trigger(brokenToy_, true)) return;
    hand()->HideArrow1();
    brokenToy_->setTag(kBrokenToyUsed);
}

void Activity_Room_Cleaning::Reveal_Wish_Item() {
    brokenToy_->setVisible(false);
    Show_Change_Item_Hint();
    // The room holds three bought toys, whatever the count says.
    int n = std::clamp(No_Of_Item_Purchase_By_User, 0, kBoughtToys);
    for (int k = 1; k <= n; ++k)
        bought_[k]->runAction(MoveTo::create(kBoughtRise, kBoughtPlaces[k - 1]));
}
