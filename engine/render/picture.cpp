#include "engine/render/picture.h"

#include <cairo.h>

#include <cmath>

#include "engine/render/blend_plan.h"
#include "engine/render/canvas.h"
#include "engine/render/texture.h"
#include "engine/render/tint.h"

namespace engine {

bool drawPicture(Canvas& canvas, const Affine& toCanvas, Texture* texture, Size size,
                 const PictureStyle& style, const Rect& visible) {
    std::optional<BlendPlan> plan = planBlend(style.blend, style.opacity);
    if (!plan) return false;
    if (!texture || !texture->surface() || plan->count == 0) return true;
    Size tex = texture->getContentSize();
    if (tex.width <= 0 || tex.height <= 0 || size.width <= 0 || size.height <= 0) return true;
    Rect shown =
        visible.size.width > 0 || visible.size.height > 0 ? visible : Rect(0, 0, size.width, size.height);
    if (shown.size.width <= 0 || shown.size.height <= 0) return true;

    // Content space is y up over `size`; the picture's rows run top down over its pixel size.
    float sx = size.width / tex.width, sy = size.height / tex.height;
    Affine quad = toCanvas;
    Affine toPicture =
        quad *
        Affine{style.flipX ? -sx : sx,         0, 0, style.flipY ? sy : -sy, style.flipX ? size.width : 0.f,
               style.flipY ? 0.f : size.height};
    bool turned = toCanvas.b != 0 || toCanvas.c != 0;
    // A picture drawn texel for pixel lands on whole pixels: a fraction of a pixel would only blur it
    // and turn a plain copy into a filtered one, by far the dearest way to fill a screen.
    if (!turned && std::fabs(std::fabs(toPicture.a) - 1) < 1e-4f &&
        std::fabs(std::fabs(toPicture.d) - 1) < 1e-4f) {
        float dx = std::round(toPicture.tx) - toPicture.tx, dy = std::round(toPicture.ty) - toPicture.ty;
        toPicture.tx += dx;
        toPicture.ty += dy;
        quad.tx += dx;
        quad.ty += dy;
    }

    bool whole = shown.origin.x == 0 && shown.origin.y == 0 && shown.size.width == size.width &&
                 shown.size.height == size.height;
    bool over = plan->count == 1 && plan->passes[0].op == CAIRO_OPERATOR_OVER;
    // An opaque picture over the whole frame, drawn first, leaves nothing of the frame's clear.
    if (canvas.clearPending() && !turned && whole && over && style.opacity == 255 &&
        canvas.coversSurface(quad, size) && texture->isOpaque())
        canvas.skipPendingClear();

    cairo_t* cr = canvas.context();
    cairo_save(cr);
    cairo_matrix_t qm = {quad.a, quad.b, quad.c, quad.d, quad.tx, quad.ty};
    cairo_set_matrix(cr, &qm);
    // A turned whole picture blended over needs no clip: with no extension beyond its edges the
    // picture itself bounds what it changes, and the clip's mask is the dearest part of its drawing.
    // Its edge fades out over half a texel, so only while a texel spans at most two pixels does that
    // stay within the pixel its edge crosses; an enlarged picture keeps the clip.
    constexpr float kMostPixelsPerTexel = 2;
    bool fine = std::hypot(toPicture.a, toPicture.b) <= kMostPixelsPerTexel &&
                std::hypot(toPicture.c, toPicture.d) <= kMostPixelsPerTexel;
    bool unclipped = whole && turned && over && fine;
    if (!unclipped) {
        cairo_rectangle(cr, shown.origin.x, shown.origin.y, shown.size.width, shown.size.height);
        cairo_clip(cr);
    }
    cairo_matrix_t pm = {toPicture.a, toPicture.b, toPicture.c, toPicture.d, toPicture.tx, toPicture.ty};
    cairo_set_matrix(cr, &pm);
    double alpha = style.opacity / 255.0;
    for (int i = 0; i < plan->count; ++i) {
        const BlendPass& pass = plan->passes[i];
        cairo_surface_t* src = nullptr;
        double strength = alpha;
        switch (pass.source) {
            case BlendSource::Picture:
                src = TintCache::instance().get(texture, style.tint);
                break;
            case BlendSource::AlphaScaled:
                src = TintCache::instance().get(texture, style.tint, true);
                strength = alpha * alpha;
                break;
            case BlendSource::Opaque:
                src = texture->surface();
                strength = 1;
                break;
        }
        if (!src) continue;
        cairo_set_source_surface(cr, src, 0, 0);
        cairo_pattern_t* pat = cairo_get_source(cr);
        // Clipped, padding keeps the edge texels up to the clip, as a clamped texture; unclipped, the
        // picture fades out across its edge texels, which smooths a turned picture's edges.
        cairo_pattern_set_extend(pat, unclipped ? CAIRO_EXTEND_NONE : CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(pat, style.aliased ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
        cairo_set_operator(cr, static_cast<cairo_operator_t>(pass.op));
        if (strength >= 1)
            cairo_paint(cr);
        else
            cairo_paint_with_alpha(cr, strength);
    }
    cairo_restore(cr);
    return true;
}

}  // namespace engine
