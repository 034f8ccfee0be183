#include "engine/scene/scene.h"

#include "engine/core/director.h"

namespace engine {

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setContentSize(Director::instance().getVisibleSize());
    return true;
}

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setContentSize(Director::instance().getVisibleSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled, bool swallow) {
    auto& events = Director::instance().eventDispatcher();
    if (touchListener_) {
        events.removeListener(touchListener_);
        touchListener_ = nullptr;
    }
    if (!enabled) return;
    TouchListener* l = TouchListener::create();
    l->setSwallowTouches(swallow);
    l->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
    l->onTouchMoved = [this](Touch* t) { onTouchMoved(t); };
    l->onTouchEnded = [this](Touch* t) { onTouchEnded(t); };
    l->onTouchCancelled = [this](Touch* t) { onTouchCancelled(t); };
    events.addListener(l, this);
    touchListener_ = l;
}

void Layer::setKeyboardEnabled(bool enabled) {
    auto& events = Director::instance().eventDispatcher();
    if (keyListener_) {
        events.removeListener(keyListener_);
        keyListener_ = nullptr;
    }
    if (!enabled) return;
    KeyListener* l = KeyListener::create();
    l->onKeyPressed = [this](KeyCode k) { onKeyPressed(k); };
    l->onKeyReleased = [this](KeyCode k) { onKeyReleased(k); };
    events.addListener(l, this);
    keyListener_ = l;
}

void Layer::cleanup() {
    Node::cleanup();
    touchListener_ = nullptr;
    keyListener_ = nullptr;
}

LayerColor* LayerColor::create(Color4B colour) {
    Size s = Director::instance().getVisibleSize();
    return create(colour, s.width, s.height);
}

LayerColor* LayerColor::create(Color4B colour, float width, float height) {
    LayerColor* l = createAutoreleased<LayerColor>();
    if (l) {
        l->fill = colour;
        l->setContentSize({width, height});
        l->setOpacity(colour.a);
    }
    return l;
}

}  // namespace engine
