// The swimming pool, the room of level 8 and the last of the game: the jar for five germs, the bin
// for ten pieces of litter, the brush on three floor-dust patches, the net for seven leaves and the
// leaf bin it is emptied into; the valve that drains the dirty water, the liquid poured on two
// spots, the sponge on the pool's dirt and the hose that fills it again; then the cracked table's
// glue popup, the money story for the umbrella with the payment screen, and a decorate stage that
// never ends: the level shows no Next button.
//
// It runs on the flight room family; this class holds the pool's objects, its rows and its touch
// groups in the room's own order.
#pragma once

#include <array>
#include <vector>

#include "engine/scene/particle_system.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "rooms/common/flight_decor.h"
#include "rooms/common/flight_room.h"
#include "rooms/pool/swimming_pool_tables.h"

class SwimmingPool : public room::FlightRoom {
public:
    static constexpr int kGerms = pool::kGerms;
    static constexpr int kLitter = pool::kLitter;
    static constexpr int kDusts = pool::kDusts;
    static constexpr int kLeaves = pool::kLeaves;
    static constexpr int kBobbingArrows = kGerms + 2 + kLitter + kLeaves;

    static engine::Scene* createScene();
    static SwimmingPool* create();
    bool init() override;

    void toolsComes(int n);
    void toolsGoes(int n);
    // The demo hand's loops: from the germs to the jar, or over the stage's own hint points.
    enum HandDemo : int { kGermDemo = 1, kStageDemo = 4 };
    void handAction(HandDemo n);

    // ---- read back by the tests ------------------------------------------------------------------
    engine::Sprite* jarFront() const { return jarFront_; }
    engine::Sprite* jarBack() const { return jarBack_; }
    engine::Sprite* lid() const { return lid_; }
    engine::Sprite* germ(int k) const { return germs_[k - 1]; }
    engine::Sprite* germArrow(int k) const { return arrow(k); }
    engine::Sprite* crackArrow(int k) const { return arrow(kGerms + k); }
    engine::Sprite* litterArrow(int k) const { return arrow(kGerms + 2 + k); }
    engine::Sprite* leafArrow(int k) const { return arrow(kGerms + 2 + kLitter + k); }
    engine::Sprite* litter(int k) const { return litter_[k - 1]; }
    engine::Sprite* binFront() const { return binFront_; }
    engine::Sprite* binBack() const { return binBack_; }
    engine::Sprite* dust(int k) const { return brushWipe_.dirts[k - 1]; }
    engine::Sprite* brush() const { return brush_; }
    engine::ParticleSystem* dustParticle() const { return dustParticle_; }
    engine::Sprite* netThumb() const { return netThumb_; }
    engine::Sprite* net() const { return net_; }
    engine::Sprite* netOverlay() const { return overlay_; }
    engine::Sprite* leaf(int k) const { return leaves_[k - 1]; }
    engine::Sprite* leafBinFront() const { return leafBinFront_; }
    engine::Sprite* hitMarker2() const { return marker2_; }
    engine::Sprite* valve() const { return valve_; }
    engine::Sprite* pipe() const { return pipe_; }
    engine::Sprite* pipeWater() const { return pipeWater_; }
    engine::ProgressTimer* dirtyWater() const { return dirtyWater_; }
    engine::ProgressTimer* freshWater() const { return freshWater_; }
    engine::Sprite* liquidThumb() const { return liquidThumb_; }
    engine::Sprite* liquidBottle() const { return liquidBottle_; }
    engine::Sprite* drop(int k) const { return drops_[k - 1]; }
    engine::Sprite* sponge() const { return sponge_; }
    engine::Sprite* poolDirt() const { return spongeWipe_.dirts[0]; }
    engine::ParticleSystem* bubbleParticle() const { return bubble_; }
    engine::Sprite* hoseThumb() const { return hoseThumb_; }
    engine::Sprite* hose() const { return hose_; }
    engine::Sprite* table() const { return decorItems_[0]; }
    engine::Sprite* decorItem(int d) const { return decorItems_[d - 1]; }
    engine::Sprite* decorArrow(int d) const { return decorArrows_[d - 1]; }
    engine::Sprite* umbrella() const { return umbrella_; }
    engine::Sprite* popupCrack(int k) const { return glueWipe_.boxes[k - 1]; }
    engine::Sprite* glueMark(int k) const { return glueWipe_.dirts[k - 1]; }
    engine::Sprite* glueThumb() const { return glueThumb_; }
    const room::FlightDecor& decor() const { return decor_; }
    const room::WorkSound& brushSound() const { return brushSound_; }
    const room::WorkSound& rubSound() const { return rubSound_; }
    const room::WorkSound& hoseSound() const { return hoseSound_; }
    const room::WorkSound& valveSound() const { return valveSound_; }
    int germInHand() const { return germInHand_; }
    int germsJarred() const { return germsJarred_; }
    int litterInHand() const { return litterInHand_; }
    int litterBinned() const { return litterBinned_; }
    int dustCleared() const { return brushWipe_.cleared; }
    int leavesNetted() const { return leavesNetted_; }
    int dropsPoured() const { return dropsPoured_; }
    int spongeState() const { return spongeState_; }
    int cracksSealed() const { return glueWipe_.cleared; }
    int praiseIndex() const { return praise_; }

protected:
    void Touch_Began(engine::Touch* touch) override;
    void Touch_Moved() override;
    void Touch_Ended() override;
    void Reveal_Wish_Item() override;

private:
    // Building, in the room's order.
    void Build_Room();
    // The flights toolsComes(n) starts: the debris stages (1 to 5), the water and table stages (6 on).
    std::vector<room::Flight> Debris_Flights(int n);
    std::vector<room::Flight> Water_Flights(int n);
    void Build_Debris();
    void Build_Water_Tools();
    void Build_Glue_Popup();
    void Build_Decor();
    void Build_Wipes();
    void Collect_Arrows();

    // The touch groups.
    void Lid_Taps();
    void Pick_Germ();
    void Pick_Litter();
    void Pick_Brush();
    void Pick_Net();
    void Tap_Valve();
    void Pick_Liquid();
    void Pick_Sponge();
    void Tap_Table();
    void Pick_Glue();
    void Pick_Hose();
    void Move_Hose();
    void Move_Germ();
    void Move_Litter();
    void Move_Brush();
    void Move_Full_Net();
    void Move_Net();
    void Move_Liquid();
    void Move_Sponge();
    void Move_Glue();
    void Release_Piece(engine::Sprite* piece, engine::Vec2 home, engine::Sprite* arrow);
    void Release_Brush();
    void Release_Net();
    void Release_Full_Net();
    void Release_Liquid();
    void Release_Sponge();
    void Release_Glue();
    void Release_Hose();

    // Stage ends and their steps.
    void Germ_In_Jar(int k);
    void Litter_In_Bin(int k);
    void Brush_Done();
    void Catch_Leaf(int k);
    void Empty_Net();
    void Pour(int i);
    void Sponge_Done();
    void Hose_Connected();
    void Glue_Done();
    void Close_Glue_Popup();
    void Hide_Hint_Hand();
    void Coins_From(engine::Node* n);
    void Stage_Particle(const char* plist, engine::Vec2 at);
    void Pulse_Forever(engine::Sprite* s);

    engine::ProgressTimer* dirtyWater_ = nullptr;
    engine::ProgressTimer* freshWater_ = nullptr;
    engine::Sprite* pipe_ = nullptr;
    engine::Sprite* pipeWater_ = nullptr;
    engine::Sprite* valve_ = nullptr;
    engine::Sprite* hoseThumb_ = nullptr;
    engine::Sprite* hose_ = nullptr;
    engine::Sprite* hoseSpray_ = nullptr;
    engine::Sprite* umbrella_ = nullptr;
    std::array<engine::Sprite*, 4> decorItems_{};
    std::array<engine::Sprite*, 4> decorArrows_{};
    engine::Sprite* tableCrack_ = nullptr;
    engine::Sprite* netThumb_ = nullptr;
    engine::Sprite* net_ = nullptr;
    engine::Sprite* netFront_ = nullptr;
    engine::Sprite* overlay_ = nullptr;
    engine::Sprite* leafBinBack_ = nullptr;
    engine::Sprite* leafBinFront_ = nullptr;
    std::array<engine::Sprite*, kLeaves> leaves_{};
    std::array<engine::Sprite*, kLeaves> leafArrows_{};
    std::array<engine::Sprite*, kLeaves> netLeaves_{};
    engine::Sprite* jarBack_ = nullptr;
    engine::Sprite* jarFront_ = nullptr;
    engine::Sprite* lid_ = nullptr;
    std::array<engine::Sprite*, kGerms> germs_{};
    std::array<engine::Sprite*, kGerms> germArrows_{};
    std::array<engine::Sprite*, kDusts> dusts_{};
    std::array<engine::Sprite*, 2> drops_{};
    engine::Sprite* liquidThumb_ = nullptr;
    engine::Sprite* liquidBottle_ = nullptr;
    engine::Sprite* binBack_ = nullptr;
    engine::Sprite* binFront_ = nullptr;
    std::array<engine::Sprite*, kLitter> litter_{};
    std::array<engine::Sprite*, kLitter> litterArrows_{};
    engine::ParticleSystem* dustParticle_ = nullptr;
    engine::Sprite* brush_ = nullptr;
    engine::Sprite* sponge_ = nullptr;
    engine::Sprite* poolDirt_ = nullptr;
    engine::ParticleSystem* bubble_ = nullptr;
    std::array<engine::Sprite*, 2> popupCracks_{};
    std::array<engine::Sprite*, 2> glueMarks_{};
    std::array<engine::Sprite*, 2> crackArrows_{};
    engine::Sprite* glueThumb_ = nullptr;
    engine::Sprite* glueBottle_ = nullptr;
    engine::Sprite* marker2_ = nullptr;
    engine::ParticleSystem* stageParticle_ = nullptr;
    room::FlightDecor decor_;

    room::Wipe brushWipe_;
    room::Wipe spongeWipe_;
    room::Wipe glueWipe_;
    room::WorkSound brushSound_{pool::kRubSound};
    room::WorkSound rubSound_{pool::kRubSound};
    room::WorkSound valveSound_{pool::kValveLoop};
    room::WorkSound hoseSound_{pool::kFlowLoop};

    engine::Vec2 dragHome_;
    engine::Vec2 hintStart_;
    engine::Vec2 hintEnd_;
    int germInHand_ = 1;
    int germsJarred_ = 0;
    int litterInHand_ = 1;
    int litterBinned_ = 0;
    int leavesNetted_ = 0;
    bool leafBinCalled_ = false;
    int dropsPoured_ = 0;
    bool pourDone_ = false;
    int spongeState_ = 0;
    bool brushBar_ = false;
    bool spongeBar_ = false;
    bool glueBar_ = false;
    int praise_ = 0;
};
