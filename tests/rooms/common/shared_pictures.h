// The pictures every screen shares (the level screen, the coin panel, the story, the hints, the
// payment screen, the shops' frame and the wish pictures), drawn apart from the rooms' own; a
// level's playthrough leaves them out when it asks that its own pictures are all drawn.
#pragma once

#include <set>
#include <string>

namespace room_test {

inline const std::set<std::string>& sharedPictures() {
    static const std::set<std::string> names = {
        // level screen, coin panel, story, hints, dim layers, progress bars
        "level-screen-bg.png",
        "level_screen_view1.png",
        "level_screen_view2.png",
        "level_screen_view3.png",
        "level_screen_view4.png",
        "level_screen_view5.png",
        "level_screen_view6.png",
        "level_screen_view7.png",
        "level_screen_view8.png",
        "WV_coin_panel.png",
        "WV_Coin_Image.png",
        "WV_CoinPlus_Button.png",
        "Level_Btn.png",
        "Moregames.png",
        "more gameswib.png",
        "homewibnew.png",
        "Next_Btn.png",
        "SV_Skip.png",
        "SV_Txt_Panal.png",
        "SS_Ch_Popup.png",
        "A_Hand_Indication.png",
        "Round_indication.png",
        "arrow.png",
        "A_dummy_dot.png",
        "AR_Bg.png",
        "Black_Bg.png",
        "AR_Progress.png",
        "AR_Progress_Back.png",
        // the payment screen
        "SS_Bg_1.png",
        "BCA_buy_screen.png",
        "buy_screen1.png",
        "SS_book.png",
        "SS_Calender.png",
        "SS_Table_1.png",
        "SS_Table_2.png",
        "SS_Drawer_Close.png",
        "SS_Drawer_Open.png",
        "SS_Note_1.png",
        "SS_Note_2.png",
        "SS_Note_3.png",
        "SS_Price_Tag.png",
        // the shops' frame
        "SS_Purchase_Bg.png",
        "bg_shopping_screen_2.png",
        "shopscreen_floor.png",
        "SS_basket_back_use.png",
        "SS_basket_front_use.png",
        "SS_basket_shadow_use.png",
        "SS_handle_basket_use.png",
        // the wish pictures
        "SS_Use_Toy_1.png",
        "BCA_lamp_table_obj_purchase.png",
        "necklace_buy_screen1_1.png",
        "shoes_buy_screen1_4.png",
        "gogals_buy_screen1_3.png",
    };
    return names;
}

}  // namespace room_test
