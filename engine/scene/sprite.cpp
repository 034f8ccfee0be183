#include "engine/scene/sprite.h"

#include "engine/base/log.h"
#include "engine/render/blend_plan.h"
#include "engine/render/texture_cache.h"

namespace engine {

Sprite* Sprite::create(const std::string& picture) {
    Sprite* s = createAutoreleased<Sprite>();
    if (s) s->setTexture(picture);
    return s;
}

Sprite* Sprite::create() {
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    Sprite* s = createAutoreleased<Sprite>();
    if (s) s->setTexture(texture);
    return s;
}

void Sprite::setTexture(const std::string& picture) {
    setTexture(TextureCache::instance().get(picture));
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    setContentSize(texture ? texture->getContentSize() : Size());
}

void Sprite::setBlendFunc(BlendFunc f) {
    blend_ = f;
    if (!isBlendSupported(f))
        logTagged(LogPriority::Warn, "engine", "blend function %s cannot be drawn; %s is not drawn",
                  describeBlend(f).c_str(), pictureName().empty() ? "the sprite" : pictureName().c_str());
}

std::string Sprite::pictureName() const {
    return texture_ ? texture_->getName() : std::string();
}

}  // namespace engine
