// Drawing of the engine's own node kinds onto the canvas.
#include <cairo.h>

#include "engine/render/canvas.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace engine {
namespace {

cairo_matrix_t toCairo(const Affine& t) { return {t.a, t.b, t.c, t.d, t.tx, t.ty}; }

}  // namespace

void Sprite::draw(Canvas& canvas, const Affine& toCanvas) {
    if (!texture_ || !texture_->surface()) return;
    cairo_t* cr = canvas.context();
    Size s = getContentSize();
    // Content space is y up; the picture's rows run top down.
    Affine picture = toCanvas * Affine{flipX_ ? -1.f : 1.f, 0, 0, flipY_ ? 1.f : -1.f, flipX_ ? s.width : 0.f,
                                       flipY_ ? 0.f : s.height};
    cairo_save(cr);
    cairo_matrix_t m = toCairo(picture);
    cairo_set_matrix(cr, &m);
    cairo_rectangle(cr, 0, 0, s.width, s.height);
    cairo_clip(cr);
    cairo_set_source_surface(cr, texture_->surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), aliased_ ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
    cairo_paint_with_alpha(cr, getOpacity() / 255.0);
    cairo_restore(cr);
}

void LayerColor::draw(Canvas& canvas, const Affine& toCanvas) {
    cairo_t* cr = canvas.context();
    Size s = getContentSize();
    cairo_save(cr);
    cairo_matrix_t m = toCairo(toCanvas);
    cairo_set_matrix(cr, &m);
    cairo_rectangle(cr, 0, 0, s.width, s.height);
    cairo_set_source_rgba(cr, fill.r / 255.0, fill.g / 255.0, fill.b / 255.0, getOpacity() / 255.0);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace engine
