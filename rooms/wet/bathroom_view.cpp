#include "rooms/wet/bathroom_view.h"

#include "engine/action/actions.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "rooms/wet/bathroom_tables.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/place.h"

using namespace engine;
using namespace bathroom;
using room::Ease;
using room::Flight;

Scene* BathRoomVIew::createScene() {
    return Wrap<BathRoomVIew>("BathRoomVIew", "room");
}

BathRoomVIew* BathRoomVIew::create() {
    return createAutoreleased<BathRoomVIew>();
}

bool BathRoomVIew::init() {
    if (!Layer::init()) return false;
    MoneyStoryVar = 0;
    if (!Build_Services({&HandBath, &coin_BathActivity})) return false;
    coins()->Story_Call();
    Build_Room();
    Build_Litter();
    Build_Tools();
    Build_Lamp_Popup();
    Build_Decor();
    runAction(Sequence::create(DelayTime::create(kFirstToolDelay),
                               CallFunc::create([this] { toolsComes(kLitterStage); })));
    Build_Bar(kBarParked, {std::begin(kBarSlides), std::end(kBarSlides)});
    Build_Hints(kHitMarkerAt, kDemoHandAt, kTapHandAt, kArrows);
    decor_.Set_Tap_Hint(tapHand_);
    lampMarker_ = Sprite::create(kDotPicture);
    lampMarker_->setPosition(kLampMarkerParked);
    lampMarker_->setVisible(false);
    lampMarker_->setScale(Design_Scale(kLampMarkerStartScale));
    lampMarker_->setOpacity(room::kChoosable);
    addChild(lampMarker_);
    heldPiece_ = 1;
    Finish_Setup();
    return true;
}

// ---- building ------------------------------------------------------------------------------------

namespace {

template <size_t N>
std::vector<Sprite*> makeDirt(Node* parent, const char* format, const std::array<Vec2, N>& spots,
                              int opacity) {
    std::vector<Sprite*> out;
    for (size_t i = 0; i < N; ++i)
        out.push_back(Add_Sprite(parent, engine::format(format, int(i + 1)), spots[i], 0, true, opacity));
    return out;
}

Vec2 parkedLeftOf(Vec2 slot) {
    return slot - kToolFlight;
}

}  // namespace

void BathRoomVIew::Build_Room() {
    Build_Background(kBackground, 0, kCentre);
    decorRows_[kMirror - 1] = Add_Sprite(this, kMirrorPicture, kMirrorAt, 0, true, room::kInactive);
    decorRows_[kLamp - 1] = Add_Sprite(this, kBrokenLamp, kLampAt, 0, true, room::kInactive);
    decorRows_[kHanky - 1] = Add_Sprite(this, kHankyPicture, kHankyAt, 0, true, room::kInactive);
    decorRows_[kFrame - 1] = Add_Sprite(this, kFramePicture, kFrameAt, 0, true, room::kInactive);
    for (int i = 0; i < 3; ++i) {
        shelf_[i] = Add_Sprite(this, kShelfPictures[i], kShelfAt[i], 0, true, room::kInactive);
        shelf_[i]->setScale(Design_Scale(kShelfScale));
        shelf_[i]->setVisible(false);
    }
    wipes_[kSpider].wipe.dirts = makeDirt(this, kCobwebFormat, kCobwebSpots, 255);
    wipes_[kDuster].wipe.dirts = makeDirt(this, kTissueFormat, kTissueSpots, room::kChoosable);
    auto stains = makeDirt(this, kStainFormat, kStainSpots, room::kChoosable);
    std::copy(stains.begin(), stains.end(), stains_.begin());
    wipes_[kBrush].wipe.dirts = makeDirt(this, kMudFormat, kMudSpots, 255);
    wipes_[kMop].wipe.dirts = makeDirt(this, kWaterFormat, kWaterSpots, room::kChoosable);
}

void BathRoomVIew::Build_Litter() {
    binBack_ = Add_Sprite(this, kBinBackPicture, parkedLeftOf(kBinSlot));
    for (int k = 1; k <= kLitter; ++k) {
        litterStart_[k - 1] = kLitterStart[k - 1];
        litter_[k - 1] =
            Add_Sprite(this, format(kLitterFormat, k), litterStart_[k - 1], 0, true, room::kChoosable);
    }
    litter_[kLitter - 1]->setScale(Design_Scale(kPieceFiveScale));
    binFront_ = Add_Sprite(this, kBinFrontPicture, parkedLeftOf(kBinSlot));
}

void BathRoomVIew::Build_Tools() {
    auto tool = [this](const ToolRow& row) {
        Sprite* s = Add_Sprite(this, row.picture, parkedLeftOf(row.slot));
        s->setAnchorPoint(row.anchor);
        return s;
    };
    auto particle = [this](const char* plist, Vec2 at) {
        ParticleSystem* p = ParticleSystem::create(plist);
        p->setPosition(at);
        p->setVisible(false);
        addChild(p);
        return p;
    };
    wipes_[kMop].tool = tool(kToolRows[kMopRow]);
    dust_ = particle(kDustPlist, kDustAt);
    wipes_[kBrush].tool = tool(kToolRows[kBrushRow]);
    spray_ = particle(kSprayPlist, kSprayAt);
    cleaner_ = tool(kToolRows[kCleanerRow]);
    wipes_[kDuster].tool = tool(kToolRows[kDusterRow]);
    web_ = particle(kWebPlist, kWebAt);
    wipes_[kSpider].tool = tool(kToolRows[kSpiderRow]);

    ParticleSystem* particles[kWipeTools] = {nullptr, dust_, dust_, web_};
    for (int t = 0; t < kWipeTools; ++t) {
        const WipeRow& r = kWipeRows[t];
        WipeToolState& w = wipes_[t];
        w.sound = room::WorkSound(r.sound);
        w.wipe.step = r.step;
        w.wipe.clearAt = r.clearAt;
        w.wipe.barIncrement = r.barIncrement;
        w.wipe.particle = particles[t];
        w.wipe.sound = &w.sound;
        w.wipe.burstOnArrow = r.burstOnArrow;
        w.wipe.burstType = kBurstType;
    }
    cleanerSound_ = room::WorkSound(kCleanerSound);
}

void BathRoomVIew::Build_Lamp_Popup() {
    Node* layer = popup().Build(this, kPopupBackdrop);
    Add_Sprite(layer, kPopupFrame, kPopupFrameAt, 0, true, room::kChoosable);
    Add_Sprite(layer, kPopupPanel, kPopupPanelAt, 0, true, room::kChoosable);
    Add_Sprite(layer, kBackLamp, kBackLampAt);
    crackedBulb_ = Add_Sprite(layer, kCrackedBulb, kCrackedBulbAt, 0, true, room::kInactive);
    repairBulb_ = Add_Sprite(layer, kRepairBulb, kBulbSlot - kBulbRise);
    repairBulb_->setVisible(false);
    Add_Sprite(layer, kFrontLamp, kFrontLampAt);
    bulbPanel_ = Add_Sprite(layer, kBulbPanel, kBulbSlot - kBulbRise);
    bulbPanel_->setVisible(false);
}

void BathRoomVIew::Build_Decor() {
    std::vector<room::DecorRow> rows;
    for (int d = kLamp; d <= kFrame; ++d) {
        room::DecorRow r = kDecorRows[d - 1];
        r.item = decorRows_[d - 1];
        rows.push_back(r);
    }
    decor_.Build(this, std::move(rows), {std::begin(kItemOrder), std::end(kItemOrder)},
                 {std::begin(kChoiceOrder), std::end(kChoiceOrder)}, kBurstType,
                 room::Next_For("BathRoomVIew", kNextChoice),
                 [this] { coin_BathActivity->Enter_Next_Btn(); });
}

// ---- tool flight ----------------------------------------------------------------------------------

void BathRoomVIew::handAction(HandDemo n) {
    if (n == kDemoToTarget) Demo_Loop(home_, demoTarget_);
    if (n == kDemoToHome) Demo_Loop(demoTarget_, home_);
}

void BathRoomVIew::Show_Live_Arrows(int t) {
    const auto& dirts = wipes_[t].wipe.dirts;
    for (int i = 1; i <= int(dirts.size()); ++i)
        if (dirts[i - 1]->getRotation() == 0) arrow(i)->setVisible(true);
}

void BathRoomVIew::toolsComes(int n) {
    if (n == 8) {
        for (int d = kLamp; d <= kFrame; ++d) {
            arrow(d)->setPosition(decorRows_[d - 1]->getPosition() + kDecorArrowOffset[d - 1]);
            arrow(d)->setVisible(true);
        }
        handRun();
        return;
    }
    if (n < 1 || n > 7) return;
    const ComesRow& row = kComesRows[n - 1];
    home_ = row.home;
    demoTarget_ = row.demoTarget;
    // The arrows over a stage's targets and the demo hand, once the tool has landed.
    auto arrowsOver = [this](std::vector<Sprite*> targets, Vec2 offset, HandDemo hand, bool handFirst) {
        return [this, targets, offset, hand, handFirst] {
            if (handFirst) handAction(hand);
            for (int i = 1; i <= int(targets.size()); ++i) {
                arrow(i)->setPosition(targets[i - 1]->getPosition() + offset);
                arrow(i)->setVisible(true);
            }
            handRun();
            if (!handFirst) handAction(hand);
        };
    };
    std::vector<Flight> flights;
    switch (n) {
        case kLitterStage:
            hitMarker_->setPosition(kBinMouth);
            flights.push_back(
                {binFront_, kToolFlight, kComeTime, Ease::BackIn, room::kToolsComesSound, [this] {
                     for (int k = 1; k <= kLitter; ++k) {
                         Sprite* p = litter_[k - 1];
                         arrow(k)->setPosition(p->getPosition() + kLitterArrowOffset);
                         arrow(k)->setVisible(true);
                         p->setOpacity(room::kReady);
                         p->runAction(RepeatForever::create(
                             Sequence::create(ScaleTo::create(kPiecePulseTime, kPiecePulse),
                                              ScaleTo::create(kPiecePulseTime, 1))));
                     }
                     handRun();
                     handAction(kDemoToHome);
                 }});
            flights.push_back({binBack_, kToolFlight, kComeTime, Ease::BackIn, nullptr, nullptr});
            break;
        case kMopStage:
            flights.push_back({wipes_[kMop].tool, kToolFlight, kComeTime, Ease::BackIn,
                               room::kToolsComesSound,
                               arrowsOver(wipes_[kMop].wipe.dirts, kDirtArrowOffset, kDemoToTarget, false)});
            break;
        case kBrushStage: {
            hitMarker_->setPosition(kBrushMarkerStart);
            // The brush's arrows stand on the mud spots themselves.
            flights.push_back(
                {wipes_[kBrush].tool, kToolFlight, kComeTime, Ease::BackIn, room::kToolsComesSound, [this] {
                     handAction(kDemoToTarget);
                     for (int i = 1; i <= int(kMudSpots.size()); ++i) {
                         arrow(i)->setPosition(kMudSpots[i - 1]);
                         arrow(i)->setVisible(true);
                     }
                     handRun();
                 }});
            break;
        }
        case kCleanerStage:
            flights.push_back(
                {cleaner_, kToolFlight, kComeTime, Ease::BackIn, room::kToolsComesSound,
                 arrowsOver({stains_.begin(), stains_.end()}, kDirtArrowOffset, kDemoToTarget, false)});
            break;
        case kDusterStage:
            flights.push_back(
                {wipes_[kDuster].tool, kToolFlight, kComeTime, Ease::BackIn, room::kToolsComesSound,
                 arrowsOver(wipes_[kDuster].wipe.dirts, kDirtArrowOffset, kDemoToTarget, false), true});
            break;
        case kSpiderStage:
            flights.push_back(
                {wipes_[kSpider].tool, kToolFlight, kComeTime, Ease::BackIn, room::kToolsComesSound,
                 arrowsOver(wipes_[kSpider].wipe.dirts, kDirtArrowOffset, kDemoToTarget, false)});
            break;
        case kBulbStage:
            lampMarker_->setPosition(kSocket);
            bulbPanel_->setVisible(true);
            flights.push_back({repairBulb_, kBulbRise, kComeTime, Ease::BackIn, room::kToolsComesSound,
                               [this] { handAction(kDemoToTarget); }, true});
            flights.push_back({bulbPanel_, kBulbRise, kComeTime, Ease::BackIn, nullptr, nullptr, true});
            break;
    }
    Fly(flights);
}

void BathRoomVIew::toolsGoes(int n) {
    if (n < kLitterStage || n > kSpiderStage) return;
    const GoesRow& row = kGoesRows[n - 1];
    Node* tools[] = {binFront_, wipes_[kMop].tool,    wipes_[kBrush].tool,
                     cleaner_,  wipes_[kDuster].tool, wipes_[kSpider].tool};
    std::vector<Flight> flights{
        {tools[n - 1], -kToolFlight, row.time, row.ease, row.sound, nullptr, row.stopFirst}};
    // The bin's two halves leave together; only the front sounds.
    if (n == kLitterStage) flights.push_back({binBack_, -kToolFlight, row.time, row.ease, nullptr, nullptr});
    Fly(flights);
}

// ---- the lamp repair popup ------------------------------------------------------------------------

void BathRoomVIew::Lamp_Hint() {
    lampMarker_->setPosition(kLampMarkerOnLamp);
    lampMarker_->setScale(Design_Scale(kLampMarkerScale));
    lampMarker_->setOpacity(room::kReady);
    tapHand_->setPosition(kLampTapHint);
    tapHand_->setVisible(true);
}

void BathRoomVIew::Lamp_Taps() {
    Vec2 p = touchPoint();
    if (lampMarker_->getBoundingBox().containsPoint(p) && lampMarker_->getOpacity() == room::kReady &&
        !popupOpened_) {
        tapHand_->setVisible(false);
        popupOpened_ = true;
        popup().Open([this] {
            tapHand_->setPosition(kCrackedBulbHint);
            tapHand_->setVisible(true);
            crackedBulb_->setOpacity(room::kReady);
        });
    }
    if (crackedBulb_->getBoundingBox().containsPoint(p) && crackedBulb_->getOpacity() == room::kReady) {
        crackedBulb_->setOpacity(room::kHeld);
        tapHand_->setVisible(false);
        Play(kBulbSound);
        crackedBulb_->runAction(Sequence::create(
            DelayTime::create(kBulbFallDelay),
            JumpTo::create(kBulbFallTime, crackedBulb_->getPosition() - kBulbFall, kBulbFallHeight, 1),
            DelayTime::create(kBulbFallRest), Hide::create(),
            CallFunc::create([this] { Voice_Then_Burst(kCrackedBulbBurst); }),
            DelayTime::create(kBulbToPanel), CallFunc::create([this] { toolsComes(kBulbStage); })));
    }
    if (!isHeld() && bulbPanel_->getBoundingBox().containsPoint(p) &&
        repairBulb_->getOpacity() == room::kReady) {
        Take_Over(repairBulb_);
        Hide_Demo_Hand();
        Play(room::kButtonTouchSound);
        repairBulb_->setOpacity(room::kHeld);
        bulbPanel_->setOpacity(0);
        repairBulb_->setVisible(true);
        Hold();
    }
}

void BathRoomVIew::Move_Repair_Bulb() {
    if (repairBulb_->getOpacity() != room::kHeld) return;
    Hide_Demo_Hand();
    repairBulb_->setPosition(touchPoint());
    if (repairBulb_->getBoundingBox().intersectsRect(lampMarker_->getBoundingBox())) Bulb_In_Socket();
}

void BathRoomVIew::Release_Repair_Bulb() {
    if (repairBulb_->getOpacity() != room::kHeld) return;
    repairBulb_->setOpacity(room::kReady);
    Fly_Home(repairBulb_, home_, kReturnTime, Ease::BackIn, [this] {
        Play(room::kFlyBackSound);
        handAction(kDemoToTarget);
        repairBulb_->setVisible(false);
        bulbPanel_->setOpacity(255);
    });
}

void BathRoomVIew::Bulb_In_Socket() {
    MoneyStoryVar = 1;
    repairBulb_->setOpacity(room::kDone);
    Play(kBulbInSound);
    repairBulb_->setPosition(kBulbInSocket);
    repairBulb_->runAction(JumpTo::create(kBulbSeatTime, kBulbInSocket, kBulbSeatHeight, 1));
    Praise(kBurstType, kBulbInBurst);
    decorRows_[kLamp - 1]->setTexture(kFinalLamp);
    Node* layer = popupLayer();
    layer->runAction(Sequence::create(
        DelayTime::create(kRepairCoinsAt), CallFunc::create([this] { Coins_From(repairBulb_); }),
        DelayTime::create(kRepairCloseAt - kRepairCoinsAt), popup().Close_Action(),
        DelayTime::create(kRepairLampPraiseAt - kRepairCloseAt - kPopupCloseTime),
        CallFunc::create([this] { Praise(kBurstType, kLampBurst); }),
        DelayTime::create(kRepairStoryAt - kRepairLampPraiseAt), CallFunc::create([this] {
            is_purchse_screen_open = true;
            is_shoping_screen_open = true;
            coin_BathActivity->Story_Call();
        }),
        DelayTime::create(kRepairWaitAt - kRepairStoryAt),
        CallFunc::create([this] { Start_Payment_Wait(); })));
}

void BathRoomVIew::Reveal_Wish_Item() {
    Praise(kBurstType, kShelfBurst);
    for (Sprite* s : shelf_)
        s->setVisible(true);
    runAction(Sequence::create(DelayTime::create(kDecorOpenDelay), CallFunc::create([this] {
                                   decor_.Enable();
                                   toolsComes(kDecorStage);
                               })));
}
