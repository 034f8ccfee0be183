// What a playthrough met with no drawing: the picture names made as labelled boxes since a mark.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/render/texture_cache.h"

namespace room_test {

class BoxWatch {
public:
    BoxWatch() : before_(engine::TextureCache::instance().boxesMade()) {}
    // Every name made as a box since the watch began.
    std::set<std::string> made() const {
        std::set<std::string> out;
        for (const auto& [name, count] : engine::TextureCache::instance().boxesMade()) {
            auto it = before_.find(name);
            if (it == before_.end() || it->second < count) out.insert(name);
        }
        return out;
    }

private:
    std::map<std::string, int> before_;
};

// The names among `boxed` that are not the shared screens' pictures (the coin panel, story, hints,
// payment screen, the shops' frame and the wish pictures), which are drawn on their own and left out
// until they land.
inline std::set<std::string> unsharedBoxes(const std::set<std::string>& boxed) {
    static const std::set<std::string> shared = {"AR_Bg.png",
                                                 "AR_Progress.png",
                                                 "AR_Progress_Back.png",
                                                 "A_Hand_Indication.png",
                                                 "A_dummy_dot.png",
                                                 "Black_Bg.png",
                                                 "Level_Btn.png",
                                                 "Moregames.png",
                                                 "Next_Btn.png",
                                                 "Round_indication.png",
                                                 "SS_Bg_1.png",
                                                 "SS_Bg_3.png",
                                                 "SS_Calender.png",
                                                 "SS_Ch_Popup.png",
                                                 "SS_Drawer_Close.png",
                                                 "SS_Drawer_Open.png",
                                                 "SS_Note_1.png",
                                                 "SS_Note_2.png",
                                                 "SS_Note_3.png",
                                                 "SS_Price_Tag.png",
                                                 "SS_Purchase_Bg.png",
                                                 "SS_Table_1.png",
                                                 "SS_Table_2.png",
                                                 "SS_Use_Toy_1.png",
                                                 "SS_basket_back_use.png",
                                                 "SS_basket_front_use.png",
                                                 "SS_basket_shadow_use.png",
                                                 "SS_book.png",
                                                 "SS_handle_basket_use.png",
                                                 "SV_Skip.png",
                                                 "SV_Txt_Panal.png",
                                                 "WV_CoinPlus_Button.png",
                                                 "WV_Coin_Image.png",
                                                 "WV_coin_panel.png",
                                                 "arrow.png",
                                                 "homewibnew.png",
                                                 "level-screen-bg.png",
                                                 "level_screen_view1.png",
                                                 "level_screen_view2.png",
                                                 "level_screen_view3.png",
                                                 "level_screen_view4.png",
                                                 "level_screen_view5.png",
                                                 "level_screen_view6.png",
                                                 "level_screen_view7.png",
                                                 "level_screen_view8.png",
                                                 "more gameswib.png",
                                                 "washing-machine-bg.png",
                                                 "washing-machine-shop-screen.png",
                                                 "BCA_buy_screen.png",
                                                 "buy_screen1.png",
                                                 "bg_shopping_screen_2.png",
                                                 "shopscreen_floor.png",
                                                 "BCA_lamp_table_obj_purchase.png",
                                                 "necklace_buy_screen1_1.png",
                                                 "shoes_buy_screen1_4.png",
                                                 "gogals_buy_screen1_3.png"};
    std::set<std::string> out;
    for (const std::string& name : boxed)
        if (!shared.count(name)) out.insert(name);
    return out;
}

}  // namespace room_test
