#include "engine/scene/sprite.h"

#include "engine/render/texture_cache.h"

namespace engine {

Sprite* Sprite::create(const std::string& picture) {
    Sprite* s = createAutoreleased<Sprite>();
    if (s) s->setTexture(picture);
    return s;
}

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::createWithTexture(Texture* texture) {
    Sprite* s = createAutoreleased<Sprite>();
    if (s) s->setTexture(texture);
    return s;
}

void Sprite::setTexture(const std::string& picture) { setTexture(TextureCache::instance().get(picture)); }

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    setContentSize(texture ? texture->getContentSize() : Size());
}

std::string Sprite::pictureName() const { return texture_ ? texture_->getName() : std::string(); }

}  // namespace engine
