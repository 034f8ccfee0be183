#include "shell/scene_links.h"

#include "rooms/shop/shop_scenes.h"
#include "services/coin_panel.h"
#include "shell/exit_popup.h"
#include "shell/loading_screen_complete.h"

void linkScenes() {
    coin_panal::Links panel;
    panel.exitPopUp = [] { return static_cast<engine::Node*>(Exit_PopUp_Ad_View::create()); };
    panel.nextLevel = loading_screen_complete::createScene;
    coin_panal::setLinks(panel);
    registerShopScenes();
}
