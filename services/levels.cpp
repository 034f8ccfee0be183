#include "services/levels.h"

#include <cstring>

namespace levels {

namespace {

// By LEVELNO, 1 to 8. The three-item levels bill every wish, whatever the shop sold.
constexpr Level kLevels[kCount] = {
    {"Kitchen_Cleaning",
     {"level_screen_view1.png", {110.873093f, 510.000397f}, PictureMotion::Tilt, 1},
     "Oh! The kitchen is all messed up! Lets sort everything.",
     "I want to buy oven.",
     "KV_Ovan_Popup.png",
     0.7f,
     {"SS_Bg_3.png", 1, {{"KV_Ovan_Use.png", 150, {810, 440}}}},
     Shop::None,
     true},
    {"BedRoomCleaning",
     {"level_screen_view2.png", {301.971771f, 573.600403f}, PictureMotion::Tilt, 2},
     "Oh no! What a messy room? Need to clean it.",
     "I want to buy night lamp.",
     "BCA_lamp_table_obj_purchase.png",
     0.6f,
     {"BCA_buy_screen.png", 1, {{"BCA_lamp_table_obj_purchase.png", 200, {801.5f, 492.91f}}}},
     Shop::None,
     true},
    {"DressUp",
     {"level_screen_view3.png", {310.084442f, 420.000366f}, PictureMotion::Tilt, 3},
     "Dress me up with trendy clothes and accessories.",
     "I want to buy trendy clothes and accessories.",
     "necklace_buy_screen1_1.png",
     0.7f,
     {"buy_screen1.png",
      3,
      {{"necklace_buy_screen1_1.png", 180, {801.5f, 492.91f}},
       {"shoes_buy_screen1_4.png", 50, {908.09f, 437.25f}},
       {"gogals_buy_screen1_3.png", 150, {915.77f, 371.71f}}}},
     Shop::DressUp,
     true},
    {"LivingRoom",
     {"level_screen_view4.png", {507.49292f, 572.400391f}, PictureMotion::Tilt, 4},
     "My living room is so dirty! Start dusting.",
     "I want to buy TV.",
     "tv-new-off.png",
     0.7f,
     {"tv_shop_bgLR.png", 1, {{"tvLR.png", 180, {801.5f, 492.91f}}}},
     Shop::None,
     true},
    {"Activity_Room_Cleaning",
     {"level_screen_view5.png", {713.01416f, 571.200378f}, PictureMotion::Tilt, 5},
     "Kids are so naughty. They have ruined activity room. Lets rearrange it.",
     "I want to buy toys.",
     "SS_Use_Toy_1.png",
     0.7f,
     {"SS_Bg_1.png",
      3,
      {{"SS_Use_Toy_1.png", 100, {751.5f, 422.91f}},
       {"SS_Use_Toy_2.png", 50, {870.48f, 496.64f}},
       {"SS_Use_Toy_3.png", 150, {915.77f, 371.71f}}}},
     Shop::ToyShelf,
     true},
    {"LaundryRoomCleaning",
     {"level_screen_view6.png", {707.605713f, 416.40033f}, PictureMotion::Tilt, 6},
     "All clothes are dirty. Wash out and dry.",
     "I want to buy washing machine.",
     "washing-machine-shop-screen.png",
     0.6f,
     {"washing-machine-bg.png", 1, {{"washing-machine-shop-screen.png", 300, {801.5f, 492.91f}}}},
     Shop::None,
     true},
    {"BathRoomVIew",
     {"level_screen_view7.png", {905.014282f, 501.600403f}, PictureMotion::Tilt, 7},
     "Let us keep bathroom neat and hygiene.",
     "I want to buy shampoo.",
     "J_BATH_buy_5.png",
     0.6f,
     {"SS_Bg_3.png",
      3,
      {{"J_BATH_buy_5.png", 100, {751.5f, 422.91f}},
       {"J_BATH_buy_2.png", 50, {870.48f, 496.64f}},
       {"J_BATH_buy_4.png", 150, {915.77f, 371.71f}}}},
     Shop::BathShelf,
     true},
    {"SwimmingPool",
     {"level_screen_view8.png", {590.422607f, 178.800201f}, PictureMotion::Breathe, 2},
     "My pool is full of dry leaves and dirt. Clean it all and refill pool with water.",
     "I want to buy umbrella.",
     "J_umbrella.png",
     0.6f,
     {"SS_Bg_3.png", 1, {{"J_umbrella.png", 180, {801.5f, 492.91f}}}},
     Shop::None,
     false},
};

}  // namespace

const Level* level(int n) {
    return n >= 1 && n <= kCount ? &kLevels[n - 1] : nullptr;
}

const Level* ofRoom(const char* room) {
    for (const Level& l : kLevels)
        if (std::strcmp(l.room, room) == 0) return &l;
    return nullptr;
}

}  // namespace levels
