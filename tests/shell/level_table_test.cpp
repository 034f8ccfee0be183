// The level table against the room table: every level has a row, a room factory that makes the
// room scene its row names, a level-screen picture of its own and a bill; nothing lies outside the
// count; and only the last level ends without Next.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/scene/scene.h"
#include "engine/testing/harness.h"
#include "services/levels.h"
#include "shell/room_table.h"
#include "shell_fixture.h"

using namespace engine;

namespace {

class LevelTableTest : public ShellTest {};

TEST_F(LevelTableTest, EveryLevelHasARowAndTheRoomItNames) {
    h.boot(Scene::create());
    std::set<std::string> pictures, rooms;
    for (int n = 1; n <= levels::kCount; ++n) {
        SCOPED_TRACE(n);
        const levels::Level* row = levels::level(n);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(levels::ofRoom(row->room), row);
        EXPECT_GE(row->bill.items, 1);
        EXPECT_LE(row->bill.items, levels::kMaxBilled);
        pictures.insert(row->picture.file);
        rooms.insert(row->room);
        EXPECT_EQ(row->endsWithNext, n < levels::kCount);

        RoomFactory make = roomForLevel(n);
        ASSERT_NE(make, nullptr);
        Scene* scene = make();
        ASSERT_NE(scene, nullptr);
        scene->retain();
        EXPECT_EQ(test::sceneLabel(scene), row->room);
        scene->release();
    }
    EXPECT_EQ(pictures.size(), size_t(levels::kCount));
    EXPECT_EQ(rooms.size(), size_t(levels::kCount));

    for (int outside : {0, -1, levels::kCount + 1}) {
        EXPECT_EQ(levels::level(outside), nullptr);
        EXPECT_EQ(roomForLevel(outside), nullptr);
        EXPECT_FALSE(openRoomForLevel(outside));
    }
    EXPECT_EQ(levels::ofRoom("level_screen"), nullptr);
}

}  // namespace
