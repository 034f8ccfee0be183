// The game-wide state: everything that outlives a scene or travels from one scene to the next.
// Plain program-wide variables, read and written on the main thread only; scenes poll them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"

class Hand_Indication;
class coin_panal;
class PixelCollision;

extern int Total_Coin;                   // the coin balance; 500 when the program is loaded
extern int LEVELNO;                      // the current level, 1 to 8 once one has been picked
extern int MoneyStoryVar;                // 0 the instruction story, 1 the money story
extern bool is_purchse_screen_open;      // a money story is pending
extern bool is_shoping_screen_open;      // the purchase detour starts in a shop
extern bool is_payment_done;             // the payment screen has completed the purchase
extern int Final_Price[100];             // price of item k at index k; index 0 unused
extern int No_Of_Item_Purchase_By_User;  // items billed on the payment screen
extern int Fix_Total_Item_Purchase;      // wishes in the current shop
extern int Total_Item_Display;           // items on the current shop's shelf
extern int How_Many_Coin_Give;           // coins paid by one coin reward
extern int app_cnt;                      // the praise voice played last (1 to 10), 0 before the first
extern int open_check;                   // the Level button opens the exit pop-up only while 0
extern engine::Size ResolutionSize;      // the window in device pixels, taken at start-up
extern float Device_Resosultion_Height;  // its height: the divisor of the banner fit

// Stored-settings keys.
inline constexpr const char* kKeyIsFirst = "isFirst";
inline constexpr const char* kKeyTotalGameCoin = "TotalGameCoin";

// Scene service pointers: each scene that builds a hint layer and a coin panel keeps them here. A
// pointer names a node of its own scene and is valid only while that scene lives.
extern Hand_Indication* Hand_Kitchen_Cleaning;
extern coin_panal* coin_Kitchen_Cleaning;
extern PixelCollision* Pix_Kitchen_Activity;
extern Hand_Indication* Hand_Kitchen_Fruit_Collect;
extern coin_panal* coin_Kitchen_Fruit_Collect;
extern Hand_Indication* Hand_Kitchen_Niddle;
extern coin_panal* Coin_Kitchen_Niddle;
extern Hand_Indication* Hand_Kitchen_Cake_Making;
extern coin_panal* Coin_Kitchen_Cake_Making;
extern Hand_Indication* Hand_Kitchen_Cake_Decoration;
extern coin_panal* Coin_Kitchen_Cake_Decoration;
extern Hand_Indication* Hand_Money_Give;
extern coin_panal* coin_Money_Give;
extern Hand_Indication* Hand_Purchase_Screen;
extern coin_panal* coin_Purchase_Screen;
extern Hand_Indication* Hand_Activity_Room5;
extern coin_panal* coin_Activity_Room5;
extern Hand_Indication* Hand_Activity_Room2;
extern coin_panal* coin_Activity_Room2;
extern Hand_Indication* BC_Hand_Activity_Room;
extern coin_panal* BC_coin_Activity_Room;
extern PixelCollision* BC_Pix_Activity_Room;
extern Hand_Indication* Hand_Activity_Room1;
extern coin_panal* coin_Activity_Room1;
extern Hand_Indication* Hand_Activity_Room;
extern coin_panal* coin_Activity_Room;
extern PixelCollision* Pix_Activity_Room;
extern Hand_Indication* Hand_Color_Draw;
extern coin_panal* coin_Color_Draw;
extern Hand_Indication* LC_Hand_Activity_Room;
extern coin_panal* LC_coin_Activity_Room;
extern Hand_Indication* HandBath;
extern coin_panal* coin_BathActivity;
extern Hand_Indication* HandSwiming;
extern coin_panal* coin_swimmingActivity;

// Puts every variable back to its value at load (tests start each game afresh).
void resetGameState();

// The game-wide variables as name and printed value, for the headless runner's `state`.
std::vector<std::pair<std::string, std::string>> gameStateLines();
