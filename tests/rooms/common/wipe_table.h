// The wipe stages of every room as one table: a row gives a room's stage, the dirt level its dirts
// start at, the step one move takes off, the level and tag a cleared dirt is left with, the moves
// that clear one dirt, and the bar's reading after the last move before the stage forces it to
// 100 %. Each room's test file derives from WipeTableTest, hands over its stage with the tool held,
// and instantiates the table with its own rows.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <vector>

#include "engine/scene/sprite.h"
#include "rooms/common/room_scene.h"
#include "tests/rooms/common/room_fixture.h"

namespace room_test {

// A clear rule that leaves the dirt's tag alone.
inline constexpr int kAnyTag = INT_MIN;

struct WipeRow {
    const char* room;
    int stage;
    int startLevel;
    int step;
    int endLevel;
    int endTag;
    int movesToClear;
    double barBeforeForcing;
};

inline void PrintTo(const WipeRow& r, std::ostream* os) {
    *os << r.room << " stage " << r.stage;
}

// What a room hands the table: itself with the row's tool held (one move made), the offset from the
// finger to the hit marker from then on, and the dirts in the order they are wiped.
struct HeldWipe {
    room::RoomScene* room = nullptr;
    engine::Vec2 offset;
    std::vector<engine::Sprite*> dirts;
};

template <class Player>
class WipeTableTest : public Player, public ::testing::WithParamInterface<WipeRow> {
protected:
    virtual HeldWipe Hold_Wipe_Tool(const WipeRow& row) = 0;

    // Wipes every dirt of the row's stage: each one takes exactly the row's moves, in steps of the
    // row's step; a cleared dirt takes no more; the stage ends on the last dirt's last move with the
    // bar forced from its reading to 100 %.
    void Check_Row() {
        const WipeRow& row = this->GetParam();
        HeldWipe w = Hold_Wipe_Tool(row);
        if (this->HasFatalFailure()) return;
        ASSERT_NE(w.room, nullptr);
        ASSERT_TRUE(w.room->isHeld());
        engine::ProgressTimer* bar = w.room->bar();
        float increment = 0;
        for (size_t i = 0; i < w.dirts.size(); ++i) {
            engine::Sprite* d = w.dirts[i];
            bool last = i + 1 == w.dirts.size();
            SCOPED_TRACE(testing::Message() << "dirt " << i + 1);
            ASSERT_EQ(d->getOpacity(), row.startLevel);
            engine::Vec2 at = this->centre(d) - w.offset;
            for (int m = 1; m < row.movesToClear; ++m) {
                float before = bar->getPercentage();
                this->h.move(0, at + engine::Vec2{float(m % 2), 0});
                increment = bar->getPercentage() - before;
                ASSERT_EQ(d->getOpacity(), row.startLevel - m * row.step) << "move " << m;
            }
            ASSERT_TRUE(w.room->isHeld()) << "one move short of clearing";
            float before = bar->getPercentage();
            this->h.move(0, at);
            EXPECT_EQ(d->getOpacity(), row.endLevel);
            if (row.endTag != kAnyTag) {
                EXPECT_EQ(d->getTag(), row.endTag);
            }
            if (last) {
                EXPECT_FALSE(w.room->isHeld()) << "the stage ends on its last dirt";
                EXPECT_NEAR(before + increment, row.barBeforeForcing, 0.01);
                EXPECT_EQ(bar->getPercentage(), 100.0f);
            } else {
                float after = bar->getPercentage();
                this->h.move(0, at + engine::Vec2{1, 0});
                EXPECT_EQ(d->getOpacity(), row.endLevel) << "a cleared dirt takes no more";
                EXPECT_EQ(bar->getPercentage(), after);
            }
        }
        this->h.up(0, w.room->touchPoint());
    }
};

}  // namespace room_test
