#include "services/game_state.h"

#include <algorithm>
#include <iterator>

#include "engine/base/format.h"

int Total_Coin = 500;
int LEVELNO = 0;
int MoneyStoryVar = 0;
bool is_purchse_screen_open = false;
bool is_shoping_screen_open = false;
bool is_payment_done = false;
int Final_Price[100] = {};
int No_Of_Item_Purchase_By_User = 0;
int Fix_Total_Item_Purchase = 0;
int Total_Item_Display = 0;
int How_Many_Coin_Give = 0;
int app_cnt = 0;
int open_check = 0;
engine::Size ResolutionSize{0, 0};
float Device_Resosultion_Height = 0;

Hand_Indication* Hand_Kitchen_Cleaning = nullptr;
coin_panal* coin_Kitchen_Cleaning = nullptr;
PixelCollision* Pix_Kitchen_Activity = nullptr;
Hand_Indication* Hand_Kitchen_Fruit_Collect = nullptr;
coin_panal* coin_Kitchen_Fruit_Collect = nullptr;
Hand_Indication* Hand_Kitchen_Niddle = nullptr;
coin_panal* Coin_Kitchen_Niddle = nullptr;
Hand_Indication* Hand_Kitchen_Cake_Making = nullptr;
coin_panal* Coin_Kitchen_Cake_Making = nullptr;
Hand_Indication* Hand_Kitchen_Cake_Decoration = nullptr;
coin_panal* Coin_Kitchen_Cake_Decoration = nullptr;
Hand_Indication* Hand_Money_Give = nullptr;
coin_panal* coin_Money_Give = nullptr;
Hand_Indication* Hand_Purchase_Screen = nullptr;
coin_panal* coin_Purchase_Screen = nullptr;
Hand_Indication* Hand_Activity_Room5 = nullptr;
coin_panal* coin_Activity_Room5 = nullptr;
Hand_Indication* Hand_Activity_Room2 = nullptr;
coin_panal* coin_Activity_Room2 = nullptr;
Hand_Indication* BC_Hand_Activity_Room = nullptr;
coin_panal* BC_coin_Activity_Room = nullptr;
PixelCollision* BC_Pix_Activity_Room = nullptr;
Hand_Indication* Hand_Activity_Room1 = nullptr;
coin_panal* coin_Activity_Room1 = nullptr;
Hand_Indication* Hand_Activity_Room = nullptr;
coin_panal* coin_Activity_Room = nullptr;
PixelCollision* Pix_Activity_Room = nullptr;
Hand_Indication* Hand_Color_Draw = nullptr;
coin_panal* coin_Color_Draw = nullptr;
Hand_Indication* LC_Hand_Activity_Room = nullptr;
coin_panal* LC_coin_Activity_Room = nullptr;
Hand_Indication* HandBath = nullptr;
coin_panal* coin_BathActivity = nullptr;
Hand_Indication* HandSwiming = nullptr;
coin_panal* coin_swimmingActivity = nullptr;

void resetGameState() {
    Total_Coin = 500;
    LEVELNO = 0;
    MoneyStoryVar = 0;
    is_purchse_screen_open = is_shoping_screen_open = is_payment_done = false;
    std::fill(std::begin(Final_Price), std::end(Final_Price), 0);
    No_Of_Item_Purchase_By_User = Fix_Total_Item_Purchase = Total_Item_Display = How_Many_Coin_Give = 0;
    app_cnt = open_check = 0;
    ResolutionSize = {0, 0};
    Device_Resosultion_Height = 0;
}

std::vector<std::pair<std::string, std::string>> gameStateLines() {
    using engine::format;
    std::string prices;
    for (int i = 1; i < 100; ++i)
        if (Final_Price[i] != 0) prices += format("%s%d:%d", prices.empty() ? "" : ",", i, Final_Price[i]);
    return {
        {"Total_Coin", format("%d", Total_Coin)},
        {"LEVELNO", format("%d", LEVELNO)},
        {"MoneyStoryVar", format("%d", MoneyStoryVar)},
        {"is_purchse_screen_open", format("%d", is_purchse_screen_open)},
        {"is_shoping_screen_open", format("%d", is_shoping_screen_open)},
        {"is_payment_done", format("%d", is_payment_done)},
        {"Final_Price", prices},
        {"No_Of_Item_Purchase_By_User", format("%d", No_Of_Item_Purchase_By_User)},
        {"Fix_Total_Item_Purchase", format("%d", Fix_Total_Item_Purchase)},
        {"Total_Item_Display", format("%d", Total_Item_Display)},
        {"How_Many_Coin_Give", format("%d", How_Many_Coin_Give)},
        {"app_cnt", format("%d", app_cnt)},
        {"open_check", format("%d", open_check)},
        {"ResolutionSize", format("%gx%g", ResolutionSize.width, ResolutionSize.height)},
        {"Device_Resosultion_Height", format("%g", Device_Resosultion_Height)},
    };
}
