#include "rooms/shop/shop_scenes.h"

#include "rooms/shop/dress_up_purchase.h"
#include "rooms/shop/money_give.h"
#include "rooms/shop/purchase_screen.h"
#include "services/story_view.h"

void registerShopScenes() {
    using Detour = story_view::Purchase_Detour;
    // Levels 1, 2, 4, 6 and 8 go straight to the payment screen.
    story_view::registerDetour(Detour::Money_Give, Money_Give::createScene);
    // The clothes shop of level 3 and the shelf shop of levels 5 and 7.
    story_view::registerDetour(Detour::DressUpPurchase, DressUpPurchase::createScene);
    story_view::registerDetour(Detour::Purchase_Screen, Purchase_Screen::createScene);
}
