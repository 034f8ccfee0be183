// The game's levels, one row each, and how many there are: the one table every part of the game
// that depends on the level reads. A row names the level's room scene (the shell's room table holds
// its factory), its picture on the level screen, its two stories and the wish the money story shows,
// the bill the payment screen shows, the shop a shopping wish goes to, and whether its decorate
// stage ends with the coin panel's Next button (the last level has none).
#pragma once

#include "engine/base/geometry.h"

namespace levels {

inline constexpr int kCount = 8;

// How a level's picture moves on the level screen once its delay has run.
enum class PictureMotion { Tilt, Breathe };

struct Picture {
    const char* file;
    engine::Vec2 at;  // the middle of the picture's top edge
    PictureMotion motion;
    float startAfter;
};

// One item the payment screen bills.
struct BilledItem {
    const char* picture;
    int price;
    engine::Vec2 spot;  // where the item rests once it has slid in
};
inline constexpr int kMaxBilled = 3;

struct Bill {
    const char* background;
    int items;  // how many of the three are billed
    BilledItem item[kMaxBilled];
};

// The shop a level's shopping wish opens: the shelf shop with the toys or the bath items, or the
// dress-up shop; None for a level whose wish is paid at once.
enum class Shop { None, ToyShelf, BathShelf, DressUp };

struct Level {
    const char* room;  // the room scene's class
    Picture picture;
    const char* instruction;  // the instruction story's sentence
    const char* money;        // the money story's sentence
    const char* wishPicture;  // the wish the money story shows
    float wishScale;
    Bill bill;
    Shop shop;
    bool endsWithNext;
};

// Level n's row (1 to kCount), or null outside them.
const Level* level(int n);
// The row of the level whose room scene is `room`, or null.
const Level* ofRoom(const char* room);

}  // namespace levels
