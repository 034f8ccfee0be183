#include "rooms/pool/swimming_pool.h"

#include "engine/action/actions.h"
#include "engine/action/progress_actions.h"
#include "engine/audio/audio.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/hand_indication.h"

using namespace engine;
using namespace pool;
using room::Ease;
using room::Flight;

Scene* SwimmingPool::createScene() {
    return Wrap<SwimmingPool>("SwimmingPool", "room");
}

SwimmingPool* SwimmingPool::create() {
    return createAutoreleased<SwimmingPool>();
}

bool SwimmingPool::init() {
    if (!Layer::init()) return false;
    MoneyStoryVar = 0;
    if (!Build_Services({&HandSwiming, &coin_swimmingActivity})) return false;
    Set_Praise_Counter(&praise_);
    Remove_Finished_Particles();
    coins()->Story_Call();
    Build_Room();
    Build_Debris();
    Build_Water_Tools();
    Build_Glue_Popup();
    Build_Decor();
    runAction(Sequence::create(DelayTime::create(kFirstToolDelay),
                               CallFunc::create([this] { toolsComes(kJarIn); })));
    Build_Hints(kHitMarkerAt, kDemoHandAt, kTapHandAt, 0);
    marker2_ = Sprite::create(kDotPicture);
    marker2_->setPosition(kMarker2Parked);
    marker2_->setScale(Design_Scale(kMarker2Scale));
    marker2_->setVisible(false);
    addChild(marker2_);
    Build_Bar(kBarParked, {std::begin(kBarSlides), std::end(kBarSlides)});
    decor_.Set_Tap_Hint(tapHand_);
    Collect_Arrows();
    handRun();
    Build_Wipes();
    germInHand_ = 1;
    litterInHand_ = 1;
    for (const char* sound : kPreloads)
        audio().preloadEffect(sound);
    Finish_Setup();
    return true;
}

// ---- building -------------------------------------------------------------------------------------

namespace {

Sprite* hiddenArrow(Node* parent, Vec2 at) {
    Sprite* a = Add_Sprite(parent, kArrowPicture, at);
    a->setVisible(false);
    return a;
}

ProgressTimer* water(Node* parent, const char* picture, float percent) {
    ProgressTimer* w = ProgressTimer::create(Sprite::create(picture));
    w->setType(ProgressTimer::Type::Bar);
    w->setMidpoint({1, 0});
    w->setBarChangeRate({0, 1});
    w->setAnchorPoint(kWaterAnchor);
    w->setPosition(kWaterAt);
    w->setPercentage(percent);
    parent->addChild(w);
    return w;
}

ParticleSystem* restingParticle(Node* parent, const char* plist, int z) {
    ParticleSystem* p = ParticleSystem::create(plist);
    p->setPosition(kParticlesAt);
    p->setDuration(-1);
    p->setVisible(false);
    parent->addChild(p, z);
    return p;
}

}  // namespace

void SwimmingPool::Build_Room() {
    Build_Background(kBackground.picture, 0, kBackground.at);
    poolDirt_ = Add_Sprite(this, kPoolDirt);
    dirtyWater_ = water(this, kDirtyWater, 100);
    freshWater_ = water(this, kFreshWater, 0);
    pipe_ = Add_Sprite(this, kPipe);
    pipeWater_ = Add_Sprite(this, kPipeWater);
    valve_ = Add_Sprite(this, kValve);
    hoseThumb_ = Add_Sprite(this, kHoseThumb);
    hose_ = Add_Sprite(this, kHose);
    hose_->setAnchorPoint(kHoseAnchor);
    hose_->setVisible(false);
    hoseSpray_ = Add_Sprite(hose_, kHoseSpray);
    hoseSpray_->setVisible(false);
    for (const Placed& f : kFurniture)
        Add_Sprite(this, f);
    umbrella_ = Add_Sprite(this, kUmbrella, 0, true, room::kChoosable);
    umbrella_->setVisible(false);
    decorItems_[kTableItem - 1] = Add_Sprite(this, kTable, 0, true, room::kInactive);
    tableCrack_ = Add_Sprite(this, kTableCrack, 0, true, room::kInactive);
    tableCrack_->setScale(Design_Scale(kTableCrackScale));
    decorItems_[kChairItem - 1] = Add_Sprite(this, kChair, 0, true, room::kInactive);
    decorItems_[kTubeItem - 1] = Add_Sprite(this, kTube, 0, true, room::kInactive);
    decorItems_[kToyItem - 1] = Add_Sprite(this, kToy, 0, true, room::kInactive);
    decorItems_[kTubeItem - 1]->setVisible(false);
    decorItems_[kToyItem - 1]->setVisible(false);
    for (int d = 0; d < 4; ++d) {
        Sprite* a = hiddenArrow(this, decorItems_[d]->getPosition());
        a->setScale(Design_Scale(kDecorArrowScale));
        a->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(kPulseTime, kDecorArrowBig), ScaleTo::create(kPulseTime, 1))));
        decorArrows_[d] = a;
    }
}

void SwimmingPool::Build_Debris() {
    netThumb_ = Add_Sprite(this, kNetThumb);
    net_ = Add_Sprite(this, kNet);
    net_->setAnchorPoint(kNetAnchor);
    net_->setVisible(false);
    leafBinBack_ = Add_Sprite(this, kBinBack, kBinParked);
    for (int k = 1; k <= kLeaves; ++k) {
        leaves_[k - 1] = Add_Sprite(this, format(kLeafFormat, k), kLeafAt[k - 1], 0, true, room::kChoosable);
        leafArrows_[k - 1] = hiddenArrow(this, kLeafAt[k - 1] + kArrowAbove);
        Sprite* n = Add_Sprite(net_, format(kLeafFormat, k), kNetLeafAt[k - 1], 0, true, room::kChoosable);
        n->setScale(Design_Scale(kNetLeafScale));
        n->setVisible(false);
        netLeaves_[k - 1] = n;
    }
    leafBinFront_ = Add_Sprite(this, kBinFront, kBinParked);
    jarBack_ = Add_Sprite(this, kJarBack);
    for (int k = 1; k <= kDusts; ++k)
        dusts_[k - 1] = Add_Sprite(this, format(kDustFormat, k), kDustAt[k - 1]);
    for (int k = 1; k <= kGerms; ++k) {
        germs_[k - 1] = Add_Sprite(this, kGermPicture, kGermHomes[k - 1], 0, true, room::kChoosable);
        germArrows_[k - 1] = hiddenArrow(this, kGermHomes[k - 1] + kArrowAbove);
    }
    netFront_ = Add_Sprite(net_, kNetFront, kNetFrontAt, 1);
    overlay_ = Add_Sprite(this, kNetFront, kOverlayStart, kOverlayZ);
    jarFront_ = Add_Sprite(this, kJarFront, 1);
    lid_ = Add_Sprite(this, kJarLid, 1);
}

void SwimmingPool::Build_Water_Tools() {
    for (int k = 1; k <= 2; ++k) {
        drops_[k - 1] = Add_Sprite(this, format(kDropFormat, k), kPourSpots[k - 1]);
        drops_[k - 1]->setScale(0);
    }
    liquidThumb_ = Add_Sprite(this, kLiquidThumbPicture, kLiquidThumbAt);
    liquidBottle_ = Add_Sprite(this, kBottleUpright, kLiquidBottleAt);
    liquidBottle_->setVisible(false);
    binBack_ = Add_Sprite(this, kBinBack, kBinParked);
    for (int k = 1; k <= kLitter; ++k) {
        litter_[k - 1] =
            Add_Sprite(this, format(kLitterFormat, k), kLitterHomes[k - 1], 0, true, room::kChoosable);
        litterArrows_[k - 1] = hiddenArrow(this, kLitterHomes[k - 1] + kArrowAbove);
    }
    binFront_ = Add_Sprite(this, kBinFront, kBinParked);
    dustParticle_ = restingParticle(this, kDustPlist, 0);
    brush_ = Add_Sprite(this, kBrush);
    brush_->setAnchorPoint(kBrushAnchor);
    sponge_ = Add_Sprite(this, kSponge);
    bubble_ = restingParticle(this, kBubblePlist, kParticleZ);
}

void SwimmingPool::Build_Glue_Popup() {
    Node* layer = popup().Build(this, kPopupBackdrop);
    Add_Sprite(layer, kPopupFrame, 0, true, room::kChoosable);
    Add_Sprite(layer, kPopupTable, 0, true, room::kChoosable);
    for (int k = 1; k <= 2; ++k) {
        popupCracks_[k - 1] = Add_Sprite(layer, format(kCrackFormat, k), kCrackAt[k - 1]);
        glueMarks_[k - 1] = Add_Sprite(this, format(kGlueFormat, k), kGlueAt[k - 1], 0, true, 0);
        crackArrows_[k - 1] = hiddenArrow(this, kCrackAt[k - 1] + kArrowAbove);
    }
    glueThumb_ = Add_Sprite(this, kGlueThumb);
    glueBottle_ = Add_Sprite(this, kGlueBottle);
    glueBottle_->setVisible(false);
}

void SwimmingPool::Build_Decor() {
    std::vector<room::DecorRow> rows;
    for (int d = kTableItem; d <= kToyItem; ++d) {
        room::DecorRow r = kDecorRows[d - 1];
        r.item = decorItems_[d - 1];
        r.arrowSprite = decorArrows_[d - 1];
        rows.push_back(r);
    }
    decor_.onItemTap = [this] { Hide_Hint_Hand(); };
    decor_.onChoice = [this] { Hide_Hint_Hand(); };
    decor_.Build(this, std::move(rows), {std::begin(kDecorOrder), std::end(kDecorOrder)},
                 {std::begin(kDecorOrder), std::end(kDecorOrder)}, kBurstType,
                 room::Next_For("SwimmingPool", int(std::size(kDecorOrder))),
                 [] { coin_swimmingActivity->Enter_Next_Btn(); });
}

// The bobbing arrows in handRun's order: germs, cracks, litter, leaves.
void SwimmingPool::Collect_Arrows() {
    arrows_.assign(germArrows_.begin(), germArrows_.end());
    arrows_.insert(arrows_.end(), crackArrows_.begin(), crackArrows_.end());
    arrows_.insert(arrows_.end(), litterArrows_.begin(), litterArrows_.end());
    arrows_.insert(arrows_.end(), leafArrows_.begin(), leafArrows_.end());
}

void SwimmingPool::Build_Wipes() {
    brushWipe_.dirts.assign(dusts_.begin(), dusts_.end());
    brushWipe_.step = -2;
    brushWipe_.clearAt = 4;
    brushWipe_.barIncrement = kBrushBar;
    brushWipe_.particle = dustParticle_;
    brushWipe_.sound = &brushSound_;
    brushWipe_.burstType = kBurstType;

    // The sponge: one step a move, the drops fading with the dirt, and no arrows.
    spongeWipe_.dirts = {poolDirt_};
    spongeWipe_.arrows = {nullptr};
    spongeWipe_.step = -1;
    spongeWipe_.clearAt = 4;
    spongeWipe_.barIncrement = kSpongeBar;
    spongeWipe_.particle = bubble_;
    spongeWipe_.sound = &rubSound_;
    spongeWipe_.onWork = [this](int) {
        for (Sprite* d : drops_)
            d->setOpacity(uint8_t(d->getOpacity() - 1));
    };
    spongeWipe_.onClear = [this](int) {
        for (Sprite* d : drops_)
            d->setVisible(false);
        spongeState_ = 2;
        sponge_->setOpacity(room::kDone);
        randomSound();
        Stage_Particle(kStagePlist3, kSpongeStageParticle);
    };

    // The glue: the mark rises by 2 while it is at most 250 and seals on the next move; the popup
    // crack is the box the marker must meet.
    glueWipe_.dirts.assign(glueMarks_.begin(), glueMarks_.end());
    glueWipe_.boxes.assign(popupCracks_.begin(), popupCracks_.end());
    glueWipe_.arrows.assign(crackArrows_.begin(), crackArrows_.end());
    glueWipe_.step = 2;
    glueWipe_.clearAt = kGlueSealAbove + 1;
    glueWipe_.barIncrement = kGlueBar;
    glueWipe_.sound = &rubSound_;
    glueWipe_.burstOnArrow = true;
    glueWipe_.burstType = kBurstType;
}

// ---- hints ----------------------------------------------------------------------------------------

void SwimmingPool::handAction(HandDemo n) {
    if (n == kGermDemo) Demo_Loop(kGermDemoFrom, kGermDemoTo);
    if (n == kStageDemo) Demo_Loop(hintStart_, hintEnd_);
}

void SwimmingPool::Hide_Hint_Hand() {
    hand()->stopAllActions();
    hand()->setVisible(false);
}

void SwimmingPool::Pulse_Forever(Sprite* s) {
    s->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(kPulseTime, kPulseSmall), ScaleTo::create(kPulseTime, 1))));
}

// ---- tool flight ----------------------------------------------------------------------------------

namespace {

// A flight to a fixed point, written as the move from where the node stands now.
Flight flightTo(Node* n, Vec2 to, float time, std::function<void()> then = nullptr,
                const char* sound = room::kToolsComesSound, bool stopFirst = false) {
    return {n, to - n->getPosition(), time, Ease::BackIn, sound, std::move(then), stopFirst};
}

Flight flightBy(Node* n, Vec2 by, float time, std::function<void()> then = nullptr,
                const char* sound = room::kToolsComesSound, bool stopFirst = false) {
    return {n, by, time, Ease::BackIn, sound, std::move(then), stopFirst};
}

// A second body that lands with its tool: its own arrival only sounds, and a pick lands it too.
void landsToo() {}

template <class Arrows>
void showAll(const Arrows& arrows) {
    for (Sprite* a : arrows)
        a->setVisible(true);
}

}  // namespace

void SwimmingPool::toolsComes(int n) {
    for (const HintPoints& h : kHintPoints)
        if (h.n == n) {
            hintStart_ = h.start;
            hintEnd_ = h.end;
        }
    Fly(n <= kLeafBinIn ? Debris_Flights(n) : Water_Flights(n));
    litterArrow(1)->setVisible(false);
}

std::vector<Flight> SwimmingPool::Debris_Flights(int n) {
    std::vector<Flight> flights;
    switch (n) {
        case kJarIn:
            flights.push_back(
                flightTo(jarFront_, kJarFrontSlot, kJarFlight, [this] { tapHand_->setVisible(true); }));
            flights.push_back(flightTo(jarBack_, kJarBackSlot, kJarFlight, nullptr, nullptr));
            flights.push_back(flightTo(lid_, kJarLidSlot, kJarFlight, nullptr, nullptr));
            break;
        case kLitterBinIn:
            hitMarker_->setPosition(kContainerMouth);
            hand()->stopAllActions();
            hand()->setVisible(true);
            hand()->OneWayMove(hintEnd_, hintStart_, -90, 0, 0.5f, -1);
            flights.push_back(flightBy(binFront_, kRight, kBinFlight, [this] {
                showAll(litterArrows_);
                for (Sprite* p : litter_) {
                    p->setOpacity(room::kReady);
                    Pulse_Forever(p);
                }
                handRun();
            }));
            flights.push_back(flightBy(binBack_, kRight, kBinFlight, nullptr, nullptr));
            break;
        case kBrushIn:
            hitMarker_->setPosition(kContainerMouth);
            flights.push_back(flightBy(brush_, kRight, 1, [this] {
                handAction(kStageDemo);
                for (int i = 1; i <= kDusts; ++i) {
                    germArrow(i)->setVisible(true);
                    germArrow(i)->setPosition(kDustAt[i - 1]);
                }
                handRun();
            }));
            break;
        case kNetIn:
            hitMarker_->setPosition(kContainerMouth);
            flights.push_back(flightBy(netThumb_, kRight, 1, [this] {
                handAction(kStageDemo);
                showAll(leafArrows_);
                handRun();
            }));
            flights.push_back(flightBy(net_, kRight, 0.5f, nullptr, nullptr));
            break;
        case kLeafBinIn:
            flights.push_back(flightBy(
                leafBinFront_, kRight, 1,
                [this] {
                    tapHand_->setPosition(kLeafBinHint);
                    tapHand_->setVisible(true);
                },
                room::kToolsComesSound, true));
            flights.push_back(flightBy(leafBinBack_, kRight, 1, nullptr, nullptr, true));
            break;
    }
    return flights;
}

std::vector<Flight> SwimmingPool::Water_Flights(int n) {
    std::vector<Flight> flights;
    switch (n) {
        case kValveIn:
            flights.push_back(flightBy(
                valve_, -kRight, 1,
                [this] {
                    tapHand_->setVisible(true);
                    tapHand_->setPosition(kValveHint);
                },
                room::kToolsComesSound, true));
            flights.push_back(flightTo(pipe_, kPipeSlot, 1, nullptr, nullptr, true));
            break;
        case kLiquidIn:
            flights.push_back(flightBy(
                liquidThumb_, kRight, 1,
                [this] {
                    handAction(kStageDemo);
                    for (int i = 1; i <= 2; ++i) {
                        litterArrow(i)->setPosition(kPourArrows[i - 1]);
                        litterArrow(i)->setVisible(true);
                    }
                    handRun();
                },
                room::kToolsComesSound, true));
            flights.push_back(flightBy(liquidBottle_, kRight, 1, nullptr, nullptr, true));
            break;
        case kSpongeIn:
            flights.push_back(flightTo(sponge_, kSpongeSlot, 1, [this] {
                handAction(kStageDemo);
                for (int i = 1; i <= 2; ++i)
                    litterArrow(i)->setPosition(kPourArrows[i - 1]);
                handRun();
            }));
            break;
        case kGlueIn:
            flights.push_back(flightTo(glueThumb_, kGlueSlot, 1, [this] {
                handAction(kStageDemo);
                showAll(crackArrows_);
                handRun();
            }));
            flights.push_back(flightTo(glueBottle_, kGlueSlot, 1, landsToo));
            break;
        case kHoseIn:
            flights.push_back(flightTo(hose_, kHoseSlot, 1, [this] {
                handAction(kStageDemo);
                litterArrow(1)->setPosition(kInletArrow);
                handRun();
                litterArrow(1)->setVisible(true);
            }));
            flights.push_back(flightTo(hoseThumb_, kHoseSlot, 1, landsToo));
            break;
    }
    return flights;
}

void SwimmingPool::toolsGoes(int n) {
    auto out = [](Node* node, Vec2 by, float time, Ease ease, const char* sound, bool stopFirst = false) {
        return Flight{node, by, time, ease, sound, nullptr, stopFirst};
    };
    const char* back = room::kFlyBackSound;
    const char* comes = room::kToolsComesSound;
    std::vector<Flight> flights;
    switch (n) {
        case kJarOut:
            flights.push_back(out(jarFront_, -kRight, 1, Ease::BackOut, back));
            for (Node* node : {jarBack_, lid_})
                flights.push_back(out(node, -kRight, kJarBackGoes, Ease::BackOut, nullptr));
            for (Sprite* g : germs_)
                flights.push_back(out(g, -kRight, kJarBackGoes, Ease::BackOut, nullptr));
            break;
        case kLitterBinOut:
            flights.push_back(out(binFront_, -kRight, kBinGoes, Ease::BackOut, back));
            flights.push_back(out(binBack_, -kRight, kBinGoes, Ease::BackOut, nullptr));
            break;
        case kBrushOut:
            flights.push_back(out(brush_, -kRight, 1, Ease::BackIn, back));
            break;
        case kNetOut:
            flights.push_back(out(netThumb_, -kRight, 1, Ease::BackOut, back));
            flights.push_back(out(net_, -kRight, kNetGoes, Ease::BackOut, nullptr));
            flights.push_back(out(leafBinFront_, -kRight, kLeafBinGoes, Ease::BackOut, nullptr));
            flights.push_back(out(leafBinBack_, -kRight, kLeafBinGoes, Ease::BackOut, nullptr));
            break;
        case kValveOut:
            flights.push_back(out(valve_, kRight, 1, Ease::BackOut, comes));
            flights.push_back(out(pipe_, kRight, 1, Ease::BackOut, nullptr));
            break;
        case kLiquidOut:
            flights.push_back(out(liquidThumb_, -kRight, 1, Ease::BackIn, comes, true));
            flights.push_back(out(liquidBottle_, -kRight, 1, Ease::BackIn, nullptr, true));
            break;
        case kSpongeOut:
            flights.push_back(out(sponge_, -kRight, 1, Ease::BackIn, comes));
            break;
        case kGlueOut:
            flights.push_back(out(glueThumb_, kGlueGone - glueThumb_->getPosition(), 1, Ease::BackIn, comes));
            break;
        case kHoseOut:
            flights.push_back(out(hose_, kHoseGone - hose_->getPosition(), 1, Ease::BackIn, comes));
            flights.push_back(out(hoseThumb_, kHoseGone - hoseThumb_->getPosition(), 1, Ease::BackIn, comes));
            break;
    }
    Fly(flights);
}

// ---- handover helpers -----------------------------------------------------------------------------

void SwimmingPool::Coins_From(Node* n) {
    coin_swimmingActivity->Coin_Add(n->getPosition());
}

void SwimmingPool::Stage_Particle(const char* plist, Vec2 at) {
    stageParticle_ = Add_Particle(plist, at, kStageParticleTime, kParticleZ);
}

// ---- the payment wait's reveal ----------------------------------------------------------------------

void SwimmingPool::Reveal_Wish_Item() {
    Praise(kBurstType, kUmbrellaBurst);
    umbrella_->setVisible(true);
    decorItems_[kToyItem - 1]->setVisible(true);
    decorItems_[kTubeItem - 1]->setVisible(true);
    decor_.Enable();
    handRun();
    for (Sprite* a : decorArrows_)
        a->setVisible(true);
}
