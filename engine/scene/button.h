// A push button widget: a normal picture (its size is the button's), optionally a pressed and a
// disabled one, and a handler told of every stage of a touch. The button claims and swallows the
// touches that fall on its box, whatever its opacity and while the game loop is paused (pop-ups over
// a paused room rely on both), so a full-screen button shields everything drawn below it. It takes
// no touch while it or an ancestor is hidden, or while it is disabled.
#pragma once

#include <functional>
#include <string>

#include "engine/base/ref.h"
#include "engine/core/event_dispatcher.h"
#include "engine/scene/node.h"

namespace engine {

class Texture;

enum class TouchEventType { Began, Moved, Ended, Cancelled };

class Button : public Node {
public:
    using TouchEventType = engine::TouchEventType;
    using TouchHandler = std::function<void(Ref* sender, TouchEventType type)>;

    // Empty pressed or disabled pictures show the normal one in that state.
    static Button* create(const std::string& normalPicture, const std::string& pressedPicture = "",
                          const std::string& disabledPicture = "");
    static Button* create();
    ~Button() override;

    void loadTextures(const std::string& normalPicture, const std::string& pressedPicture = "",
                      const std::string& disabledPicture = "");
    const std::string& getNormalPicture() const { return normalName_; }
    std::string pictureName() const override { return normalName_; }

    // One handler; a new one replaces the old.
    void addTouchEventListener(TouchHandler handler) { handler_ = std::move(handler); }

    // While disabled the button shows its disabled picture and lets touches through.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // While off the button lets touches through but keeps its look.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallow_; }

    // The press zoom: while held, the picture grows by the zoom scale (0.1 = 10 %) about its centre.
    // The node's own scale does not change.
    void setPressedActionEnabled(bool enabled) { pressedAction_ = enabled; }
    bool isPressedActionEnabled() const { return pressedAction_; }
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }

    // True while a touch that began on the button is held over it.
    bool isHighlighted() const { return highlighted_; }
    // Whether a point in world (design) space falls on the button's box, edges included.
    bool hitTest(Vec2 world) const;

    void onEnter() override;
    void cleanup() override;
    void draw(Canvas& canvas, const Affine& toCanvas) override;

private:
    void installListener();
    bool takesTouches() const;
    void fire(TouchEventType type);
    Texture* shownTexture() const;

    std::string normalName_;
    RefPtr<Texture> normal_, pressed_, disabled_;
    TouchHandler handler_;
    RefPtr<TouchListener> listener_;
    bool enabled_ = true;
    bool touchEnabled_ = true;
    bool swallow_ = true;
    bool pressedAction_ = false;
    float zoomScale_ = 0.1f;
    bool held_ = false;
    bool highlighted_ = false;
};

}  // namespace engine
