#include "engine/scene/button.h"

#include <cairo.h>

#include "engine/core/director.h"
#include "engine/render/canvas.h"
#include "engine/render/texture_cache.h"

namespace engine {

Button* Button::create(const std::string& normalPicture, const std::string& pressedPicture,
                       const std::string& disabledPicture) {
    Button* b = createAutoreleased<Button>();
    if (b) b->loadTextures(normalPicture, pressedPicture, disabledPicture);
    return b;
}

Button* Button::create() {
    return createAutoreleased<Button>();
}

Button::~Button() = default;

void Button::loadTextures(const std::string& normalPicture, const std::string& pressedPicture,
                          const std::string& disabledPicture) {
    TextureCache& cache = TextureCache::instance();
    normalName_ = normalPicture;
    normal_ = normalPicture.empty() ? nullptr : cache.get(normalPicture);
    pressed_ = pressedPicture.empty() ? nullptr : cache.get(pressedPicture);
    disabled_ = disabledPicture.empty() ? nullptr : cache.get(disabledPicture);
    setContentSize(normal_ ? normal_->getContentSize() : Size());
}

void Button::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) highlighted_ = false;
}

void Button::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
}

void Button::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

void Button::onEnter() {
    Node::onEnter();
    installListener();
}

void Button::cleanup() {
    Node::cleanup();  // removes the listener from the dispatcher
    listener_ = RefPtr<TouchListener>();
    held_ = highlighted_ = false;
}

// The listener is tied to the node and so ordered by where the button is drawn; it is put back when
// a cleaned-up button enters a scene again.
void Button::installListener() {
    if (listener_ && !listener_->removed_) return;
    TouchListener* l = TouchListener::create();
    l->setSwallowTouches(swallow_);
    l->onTouchBegan = [this](Touch* t) {
        if (!takesTouches() || !hitTest(t->getLocation())) return false;
        held_ = highlighted_ = true;
        fire(TouchEventType::Began);
        return true;
    };
    l->onTouchMoved = [this](Touch* t) {
        if (!held_) return;
        highlighted_ = enabled_ && hitTest(t->getLocation());
        fire(TouchEventType::Moved);
    };
    l->onTouchEnded = [this](Touch* t) {
        if (!held_) return;
        bool inside = enabled_ && hitTest(t->getLocation());
        held_ = highlighted_ = false;
        fire(inside ? TouchEventType::Ended : TouchEventType::Cancelled);
    };
    l->onTouchCancelled = [this](Touch*) {
        if (!held_) return;
        held_ = highlighted_ = false;
        fire(TouchEventType::Cancelled);
    };
    Director::instance().eventDispatcher().addListener(l, this);
    listener_ = l;
}

bool Button::takesTouches() const {
    if (!enabled_ || !touchEnabled_) return false;
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool Button::hitTest(Vec2 world) const {
    // A collapsed button (scale 0 somewhere above it) covers nothing.
    if (getNodeToWorldTransform().determinant() == 0) return false;
    Size s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(convertToNodeSpace(world));
}

void Button::fire(TouchEventType type) {
    if (!handler_) return;
    // The handler may remove the button or replace itself; both stay alive until it returns.
    RefPtr<Button> keep(this);
    TouchHandler handler = handler_;
    handler(this, type);
}

Texture* Button::shownTexture() const {
    if (!enabled_) return disabled_ ? disabled_.get() : normal_.get();
    if (highlighted_ && pressed_) return pressed_.get();
    return normal_.get();
}

void Button::draw(Canvas& canvas, const Affine& toCanvas) {
    Texture* tex = shownTexture();
    if (!tex || !tex->surface()) return;
    Size box = getContentSize();
    Size pic = tex->getContentSize();
    float zoom = pressedAction_ && highlighted_ ? 1 + zoomScale_ : 1;
    if (zoom <= 0) return;
    // The picture is centred on the box (a pressed picture may differ in size) and its rows run top
    // down while content space is y up.
    Affine picture =
        toCanvas * Affine::translation(box.width * 0.5f, box.height * 0.5f) * Affine::scaling(zoom, zoom) *
        Affine::translation(-pic.width * 0.5f, -pic.height * 0.5f) * Affine{1, 0, 0, -1, 0, pic.height};
    cairo_t* cr = canvas.context();
    cairo_save(cr);
    cairo_matrix_t m{picture.a, picture.b, picture.c, picture.d, picture.tx, picture.ty};
    cairo_set_matrix(cr, &m);
    cairo_rectangle(cr, 0, 0, pic.width, pic.height);
    cairo_clip(cr);
    cairo_set_source_surface(cr, tex->surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint_with_alpha(cr, getOpacity() / 255.0);
    cairo_restore(cr);
}

}  // namespace engine
