#include "shell/room_table.h"

#include "engine/base/log.h"
#include "engine/core/director.h"
#include "rooms/house/activity_room_cleaning.h"
#include "rooms/house/bedroom.h"
#include "rooms/house/living_room.h"
#include "rooms/kitchen/kitchen_cleaning.h"
#include "rooms/shop/dress_up.h"
#include "rooms/wet/bathroom_view.h"
#include "rooms/wet/laundry_room.h"

namespace {

struct RoomEntry {
    int level;
    const char* room;  // the room scene's class, for the log
    RoomFactory create;
};

// Each room's issue fills in its factory.
RoomEntry kRooms[] = {
    {1, "Kitchen_Cleaning", Kitchen_Cleaning::createScene},
    {2, "BedRoomCleaning", BedRoomCleaning::createScene},
    {3, "DressUp", DressUp::createScene},
    {4, "LivingRoom", LivingRoom::createScene},
    {5, "Activity_Room_Cleaning", Activity_Room_Cleaning::createScene},
    {6, "LaundryRoomCleaning", LaundryRoomCleaning::createScene},
    {7, "BathRoomVIew", BathRoomVIew::createScene},
    {8, "SwimmingPool", nullptr},
};

}  // namespace

RoomFactory roomForLevel(int level) {
    for (const auto& r : kRooms)
        if (r.level == level) return r.create;
    return nullptr;
}

void setRoomForLevel(int level, RoomFactory factory) {
    for (auto& r : kRooms)
        if (r.level == level) r.create = factory;
}

bool openRoomForLevel(int level) {
    for (const auto& r : kRooms) {
        if (r.level != level) continue;
        if (!r.create) {
            engine::log("level %d: %s is not built yet", level, r.room);
            return false;
        }
        engine::Scene* room = r.create();
        if (!room) {
            engine::log("level %d: %s could not be made", level, r.room);
            return false;
        }
        engine::Director::instance().replaceScene(room);
        return true;
    }
    return false;
}
