// The dress-up room's tables: its clothes, the girl's parts, places, timings and decor rows. Shared by
// the room's files only.
#pragma once

#include <span>

#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/particle_system.h"
#include "rooms/shop/dress_up.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/place.h"

namespace dress_up {

using engine::Vec2;

inline constexpr int kCategories = DressUp::kCategories;
inline constexpr int kVariants = DressUp::kVariants;

// ---- the girl, in the order she is put together -------------------------------------------------

inline constexpr const char* kBackground = "dressup_view_bg.png";
struct Part {
    const char* picture;
    Vec2 at;
    int z;
};
inline constexpr Part kBackHair{"back_hairDR.png", {462, 352}, 0};
inline constexpr Part kGirl{"girlDR.png", {522, 279}, 0};
inline constexpr Part kEyeBlink{"eye_blinkDR.png", {541, 360}, 0};
inline constexpr Part kExpression{"normal_expressionDR.png", {552, 313}, 0};
inline constexpr Part kUpHand{"up_hand_on_dressDR.png", {553, 227}, 2};
inline constexpr const char* kHappyFace = "happy_expressionDR.png";
inline constexpr const char* kNormalFace = "normal_expressionDR.png";

// The worn pieces, added in this order: bracelet, dress, goggles, hairband, necklace, shoes.
struct Worn {
    // Category numbers count from 1, while the row order is the order of adding, so a row's index
    // is not its category: kWorn[0] is the bracelet, category 3. Numbers 1 to 4 (dress, necklace,
    // bracelet, hairband) are the ones DressUp::kNeeded covers; 5 and 6, goggles and shoes, come
    // after them.
    int category;
    Part part;
};
// The bracelet has depth 2 like kUpHand, while the other worn pieces stay at 0 with the body. Each
// category must appear exactly once, and a row left out would compile as a null picture.
inline constexpr Worn kWorn[kCategories] = {
    {3, {"bracelate_on_character_default.png", {510, 201}, 2}},
    {1, {"dress_on_character_default.png", {551, 178}, 0}},
    {5, {"gogals_on_character_default.png", {543, 381}, 0}},
    {4, {"hairband_on_character_default.png", {547, 455}, 0}},
    {2, {"necklace_on_character_default.png", {545, 260}, 0}},
    {6, {"shoes_on_character_default.png", {531, 64}, 0}},
};

// ---- the categories -----------------------------------------------------------------------------

inline constexpr const char* kButtonFormat = "DR_Change_Use_%d_1_.png";  // underscore and all
inline constexpr const char* kUseFormat = "DR_Change_Use_%d_%d.png";
inline constexpr const char* kThumbFormat = "DR_Change_Thumb_%d_%d.png";
inline constexpr const char* kFirstThumb = "DR_Change_Thumb_1_1.png";
inline constexpr int kButtonZ = 2;

// Button k's centre: where its panel flies from and its arrow bobs.
inline constexpr Vec2 kButtonAt[kCategories] = {{267, 388}, {746, 499}, {852, 505},
                                                {745, 422}, {851, 414}, {751, 322}};

// The three fan layouts and which category uses which.
inline constexpr Vec2 kLeftColumn[kVariants] = {{141, 653}, {141, 569}, {141, 485}, {141, 402},
                                                {141, 321}, {141, 239}, {141, 158}, {141, 79}};
inline constexpr Vec2 kRightArc[kVariants] = {{921, 618}, {955, 540}, {978, 462}, {981, 384},
                                              {984, 306}, {977, 227}, {966, 148}, {947, 67}};
inline constexpr Vec2 kTopRow[kVariants] = {{419, 625}, {493, 625}, {568, 625}, {644, 625},
                                            {720, 625}, {794, 625}, {868, 625}, {944, 625}};
// Entry k - 1 belongs to category k, so categories 2, 3 and 5 share the right arc, and 4 and 6 the
// top row. The entries are bare pointers that carry no length: whatever they point at must hold at
// least kVariants places, because fans() reads that many.
inline constexpr const Vec2* kFanOf[kCategories] = {kLeftColumn, kRightArc, kRightArc,
                                                    kTopRow,     kRightArc, kTopRow};

// The burst at the worn piece after a choice, per category.
struct Burst {
    const char* plist;
    float scale;
};
// Indexed by category less one, like kFanOf, and not in the order of kWorn.
inline constexpr Burst kBurst[kCategories] = {
    {"ZUF_LEVEL.plist", 0.6f},         {"Back_Level_Button.plist", 0.5f}, {"Back_Level_Button.plist", 0.5f},
    {"activitySelection.plist", 1.0f}, {"activitySelection.plist", 1.0f}, {"FINAL_DONUT_MAIN.plist", 0.5f}};
inline constexpr float kBurstLength = 0.5f;
inline constexpr const char* kSparkle = "doneParticles.plist";
inline constexpr float kSparkleFlight = 0.4f;
inline constexpr int kParticleZ = 10;

// ---- sounds and timings -------------------------------------------------------------------------

inline constexpr const char* kChoiceSound = "tool_particle.mp3";
inline constexpr const char* kLaughs[4] = {"laugh6.mp3", "laughs-49.mp3", "laughs-08.mp3", "laughs-50.mp3"};
inline constexpr float kLaughAfter = 0.1f;
inline constexpr float kSmile = 1.0f;
inline constexpr float kBlinkPause = 1.0f;
inline constexpr float kBlink = 1.0f;
inline constexpr float kMoneyStoryAfter = 2.0f;
inline constexpr float kArrowDelay = 0.1f;
inline constexpr float kBusyOpen = 2.0f;
inline constexpr float kBusyChoose = 1.0f;

// Joins the six layouts into one list of 6 * 8 = 48 places, eight in a row per category. Look j of
// category k sits at (k - 1) * 8 + (j - 1): look 3 of category 4 is entry 26, which is kTopRow[2],
// {568, 625}. Layouts used by several categories are copied once for each.
inline std::vector<Vec2> fans() {
    std::vector<Vec2> out;
    for (const Vec2* fan : kFanOf)
        out.insert(out.end(), fan, fan + kVariants);
    return out;
}
// Filled at program start, unlike the constexpr tables around it. Those are constants already, so
// fans() can read them whatever the order of start-up. Being inline, the list exists once however
// many sources include this header.
inline const std::vector<Vec2> kFans = fans();

}  // namespace dress_up
