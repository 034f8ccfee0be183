// Drawing of the engine's own node kinds onto the canvas.
#include <cairo.h>

#include "engine/render/canvas.h"
#include "engine/render/picture.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace engine {

void Sprite::draw(Canvas& canvas, const Affine& toCanvas) {
    if (!texture_) return;
    PictureStyle style;
    style.opacity = getOpacity();
    style.tint = getColor();
    style.flipX = flipX_;
    style.flipY = flipY_;
    style.aliased = aliased_;
    style.blend = blend_;
    drawPicture(canvas, toCanvas, texture_.get(), getContentSize(), style);
}

void LayerColor::draw(Canvas& canvas, const Affine& toCanvas) {
    cairo_t* cr = canvas.context();
    Size s = getContentSize();
    cairo_save(cr);
    cairo_matrix_t m = {toCanvas.a, toCanvas.b, toCanvas.c, toCanvas.d, toCanvas.tx, toCanvas.ty};
    cairo_set_matrix(cr, &m);
    cairo_rectangle(cr, 0, 0, s.width, s.height);
    cairo_set_source_rgba(cr, fill.r / 255.0, fill.g / 255.0, fill.b / 255.0, getOpacity() / 255.0);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace engine
