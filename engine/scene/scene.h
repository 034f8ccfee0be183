// A scene is the root of what is on screen; a layer is the usual root of one screen's content.
// Both take the design frame's size and are placed by their lower-left corner; they scale and
// rotate about their anchor.
#pragma once

#include "engine/core/event_dispatcher.h"
#include "engine/scene/node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    // A plain scene holding a fresh L (made by L::create()); null when the layer cannot be made, so a
    // caller that hands it to the scene manager keeps the scene it has.
    template <class L>
    static Scene* createWithLayer() {
        L* layer = L::create();
        if (!layer) return nullptr;
        Scene* scene = create();
        if (scene) scene->addChild(layer);
        return scene;
    }
};

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    // Wires a one-by-one touch listener to the virtual handlers below.
    void setTouchEnabled(bool enabled, bool swallow = false);
    virtual bool onTouchBegan(Touch*) { return false; }
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch* t) { onTouchEnded(t); }

    // Key releases (and presses) go to onKeyReleased while enabled.
    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return keyListener_ != nullptr; }
    virtual void onKeyPressed(KeyCode) {}
    virtual void onKeyReleased(KeyCode) {}

    void cleanup() override;

private:
    TouchListener* touchListener_ = nullptr;
    KeyListener* keyListener_ = nullptr;
};

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static LayerColor* create(Color4B colour);
    static LayerColor* create(Color4B colour, float width, float height);
    void draw(Canvas& canvas, const Affine& toCanvas) override;
    Color4B fill;
};

}  // namespace engine
