// The bathroom, the room of level 7: the bin for five litter pieces, the mop on two water patches,
// the brush on three mud patches, the toilet cleaner spraying four green stains once each, the
// duster on four tissues and the spider tool on two cobwebs; then the broken lamp's repair popup,
// the money story for the bath items through the shelf shop and the payment screen, and the
// decorate stage whose fourth choice brings the Next button.
//
// It runs on the flight room family; this class holds the bathroom's objects, its row tables and
// its touch groups in the room's own order.
#pragma once

#include <array>

#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "rooms/common/flight_decor.h"
#include "rooms/common/flight_room.h"

class BathRoomVIew : public room::FlightRoom {
public:
    static constexpr int kLitter = 5;
    // The wipe tools, in the room's order of tests.
    enum WipeTool { kMop, kBrush, kDuster, kSpider, kWipeTools };
    enum Decor { kLamp = 1, kMirror, kHanky, kFrame };

    static engine::Scene* createScene();
    static BathRoomVIew* create();
    bool init() override;

    void toolsComes(int n);
    void toolsGoes(int n);
    // The demo hand's loops: from the tool's home to the stage's target, or back from the target.
    enum HandDemo : int { kDemoToTarget = 1, kDemoToHome = 2 };
    void handAction(HandDemo n);

    // ---- read back by the tests --------------------------------------------------------------
    engine::Sprite* litter(int k) const { return litter_[k - 1]; }
    engine::Sprite* binFront() const { return binFront_; }
    engine::Sprite* binBack() const { return binBack_; }
    engine::Sprite* wipeTool(int t) const { return wipes_[t].tool; }
    engine::Sprite* dirt(int t, int i) const { return wipes_[t].wipe.dirts[i - 1]; }
    const room::Wipe& wipe(int t) const { return wipes_[t].wipe; }
    const room::WorkSound& workSound(int t) const { return wipes_[t].sound; }
    engine::Sprite* cleaner() const { return cleaner_; }
    engine::Sprite* stain(int i) const { return stains_[i - 1]; }
    engine::ParticleSystem* sprayParticle() const { return spray_; }
    int sprayed() const { return sprayed_; }
    int dropped() const { return dropped_; }
    int heldPiece() const { return heldPiece_; }
    engine::Vec2 homePoint() const { return home_; }
    engine::Vec2 demoTarget() const { return demoTarget_; }
    engine::Sprite* lampMarker() const { return lampMarker_; }
    engine::Sprite* crackedBulb() const { return crackedBulb_; }
    engine::Sprite* repairBulb() const { return repairBulb_; }
    engine::Sprite* bulbPanel() const { return bulbPanel_; }
    engine::Sprite* decorItem(int d) const { return decorRows_[d - 1]; }
    engine::Sprite* shelfItem(int i) const { return shelf_[i - 1]; }
    const room::FlightDecor& decor() const { return decor_; }
    room::FlightDecor& decor() { return decor_; }
    bool popupOpened() const { return popupOpened_; }

protected:
    void Touch_Began(engine::Touch* touch) override;
    void Touch_Moved() override;
    void Touch_Ended() override;
    void Reveal_Wish_Item() override;

private:
    struct WipeToolState {
        engine::Sprite* tool = nullptr;
        room::Wipe wipe;
        room::WorkSound sound;
        bool barIn = false;
    };

    // Building, in the room's order.
    void Build_Room();
    void Build_Litter();
    void Build_Tools();
    void Build_Lamp_Popup();
    void Build_Decor();

    // The cleaning stages.
    void Pick_Litter();
    void Pick_Tools();
    void Move_Litter();
    void Move_Wipe_Tool(int t);
    void Move_Cleaner();
    void Spray(int i);
    void Release_Litter();
    void Release_Wipe_Tool(int t);
    void Release_Cleaner();
    void Litter_Dropped(engine::Sprite* piece);
    void Wipe_Tool_Done(int t);
    void Mop_Done();
    void Cleaner_Done();
    // The praise with its voice before the change sound, as the spray and the cracked bulb have it
    // (every other praise of the room sounds the change first).
    void Voice_Then_Burst(engine::Vec2 at);
    void Coins_From(engine::Node* n);
    void Stage_End_Particle(const char* plist, engine::Vec2 at);
    void Show_Live_Arrows(int t);

    // The lamp repair popup.
    void Lamp_Hint();
    void Lamp_Taps();
    void Move_Repair_Bulb();
    void Release_Repair_Bulb();
    void Bulb_In_Socket();

    std::array<engine::Sprite*, 4> decorRows_{};
    std::array<engine::Sprite*, 3> shelf_{};
    std::array<engine::Sprite*, kLitter> litter_{};
    std::array<engine::Vec2, kLitter> litterStart_{};
    std::array<engine::Sprite*, 4> stains_{};
    engine::Sprite* binBack_ = nullptr;
    engine::Sprite* binFront_ = nullptr;
    std::array<WipeToolState, kWipeTools> wipes_;
    engine::Sprite* cleaner_ = nullptr;
    room::WorkSound cleanerSound_;
    engine::ParticleSystem* dust_ = nullptr;
    engine::ParticleSystem* spray_ = nullptr;
    engine::ParticleSystem* web_ = nullptr;
    engine::ParticleSystem* stageEnd_ = nullptr;
    engine::Sprite* lampMarker_ = nullptr;
    engine::Sprite* crackedBulb_ = nullptr;
    engine::Sprite* repairBulb_ = nullptr;
    engine::Sprite* bulbPanel_ = nullptr;
    room::FlightDecor decor_;

    engine::Vec2 home_;
    engine::Vec2 demoTarget_;
    int heldPiece_ = 1;
    int dropped_ = 0;
    int sprayed_ = 0;
    bool cleanerDone_ = false;
    bool webDone_ = false;
    bool popupOpened_ = false;
};
