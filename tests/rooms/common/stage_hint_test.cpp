// The hand hint the stage table gives, in every skeleton room that takes it: the pick-up stage points
// from the first piece still on the floor, at its home, to the bin's mouth; a wipe or drag stage from
// its tool's home to the first dirt of the stage. The hand starts at the one point, turned to 90, and
// reaches the other a second later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/scene/scene.h"
#include "rooms/common/room_scene.h"
#include "rooms/house/activity_room_cleaning.h"
#include "rooms/house/bedroom.h"
#include "rooms/house/living_room.h"
#include "services/hand_indication.h"
#include "tests/rooms/common/room_fixture.h"

using namespace engine;

namespace {

// Reaches the skeleton's stage lists for a room the test has opened.
struct StageProbe : room::RoomScene {
    static room::WipeStage& wipeOf(room::RoomScene* r, int i) { return (r->*(&StageProbe::wipe))(i); }
    static room::PickupStage& pickupOf(room::RoomScene* r) { return r->*(&StageProbe::pickup_); }
};

struct HintCase {
    const char* room;
    Scene* (*make)();
    int level;
    std::vector<int> wipeStages;  // stages whose hint ends on the stage's first dirt
};

const HintCase kCases[] = {
    {"BedRoomCleaning", &BedRoomCleaning::createScene, 2, {2, 3, 4}},
    {"LivingRoom", &LivingRoom::createScene, 4, {2, 3}},
    {"Activity_Room_Cleaning", &Activity_Room_Cleaning::createScene, 5, {2, 3, 4}},
};

class StageHintTest : public room_test::RoomTest, public ::testing::WithParamInterface<HintCase> {
protected:
    // Shows stage i's hint and checks the hand's way from `from` to `to`.
    void expectHint(room::RoomScene* r, int i, Vec2 from, Vec2 to) {
        SCOPED_TRACE("stage " + std::to_string(i));
        r->show_hand_hint(i);
        Sprite* hand = r->hand()->hand();
        EXPECT_EQ(hand->getPosition(), from);
        EXPECT_EQ(hand->getRotation(), 90);
        h.seconds(1);
        EXPECT_NEAR(hand->getPosition().x, to.x, 0.01);
        EXPECT_NEAR(hand->getPosition().y, to.y, 0.01);
        r->hand()->HideHand();
    }
};

TEST_P(StageHintTest, PointsFromTheToolOrPieceToTheStagesTarget) {
    const HintCase& c = GetParam();
    LEVELNO = c.level;
    h.boot(c.make());
    auto* r = dynamic_cast<room::RoomScene*>(h.scene()->getChildren().front());
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(closeStory());

    room::PickupStage& pickup = StageProbe::pickupOf(r);
    ASSERT_FALSE(pickup.pieces.empty());
    expectHint(r, pickup.binTool, pickup.homes[0], pickup.mouth);
    // A piece already binned is passed over for the next one on the floor.
    pickup.pieces[0]->setTag(room::kTagUsed);
    expectHint(r, pickup.binTool, pickup.homes[1], pickup.mouth);
    pickup.pieces[0]->setTag(room::kTagFree);

    for (int i : c.wipeStages) {
        const room::WipeStage& w = StageProbe::wipeOf(r, i);
        ASSERT_FALSE(w.dirts.empty()) << i;
        expectHint(r, i, r->toolHome(i), w.dirts[0]->getPosition());
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, StageHintTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.room); });

}  // namespace
