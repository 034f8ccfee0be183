// The game's entry points as the desktop shell calls them.
#include "app/game_entry.h"

#include "engine/core/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace app {

void launchGame() {
    // Until the game's start-up exists, an engine demo scene.
    auto* scene = engine::Scene::create();
    auto* layer = engine::LayerColor::create({40, 60, 90, 255});
    scene->addChild(layer);
    auto* logo = engine::Sprite::create("engine_demo_logo.png");
    logo->setPosition(512, 384);
    layer->addChild(logo);
    engine::Director::instance().runWithScene(scene);
}

}  // namespace app
