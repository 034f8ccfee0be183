#include "services/place.h"

engine::Sprite* Add_Sprite(engine::Node* parent, const std::string& picture, engine::Vec2 at, int z,
                           bool visible, int opacity) {
    engine::Sprite* s = engine::Sprite::create(picture);
    s->setPosition(at);
    s->setOpacity(uint8_t(opacity));
    s->setVisible(visible);
    parent->addChild(s, z);
    return s;
}
