#include "shell/room_table.h"

#include "engine/base/log.h"
#include "engine/core/director.h"
#include "rooms/house/activity_room_cleaning.h"
#include "rooms/house/bedroom.h"
#include "rooms/house/living_room.h"
#include "rooms/kitchen/kitchen_cleaning.h"
#include "rooms/pool/swimming_pool.h"
#include "rooms/shop/dress_up.h"
#include "rooms/wet/bathroom_view.h"
#include "rooms/wet/laundry_room.h"
#include "services/levels.h"

namespace {

// Each level's room factory, by level; the room's name and everything else about the level are in
// the level table (services/levels.h).
RoomFactory kRooms[levels::kCount] = {
    Kitchen_Cleaning::createScene, BedRoomCleaning::createScene,        DressUp::createScene,
    LivingRoom::createScene,       Activity_Room_Cleaning::createScene, LaundryRoomCleaning::createScene,
    BathRoomVIew::createScene,     SwimmingPool::createScene,
};

}  // namespace

RoomFactory roomForLevel(int level) {
    return levels::level(level) ? kRooms[level - 1] : nullptr;
}

void setRoomForLevel(int level, RoomFactory factory) {
    if (levels::level(level)) kRooms[level - 1] = factory;
}

bool openRoomForLevel(int level) {
    const levels::Level* row = levels::level(level);
    if (!row) return false;
    RoomFactory create = kRooms[level - 1];
    if (!create) {
        engine::log("level %d: %s is not built yet", level, row->room);
        return false;
    }
    engine::Scene* room = create();
    if (!room) {
        engine::log("level %d: %s could not be made", level, row->room);
        return false;
    }
    engine::Director::instance().replaceScene(room);
    return true;
}
