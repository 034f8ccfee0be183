#include "engine/render/picture.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "engine/render/blend_plan.h"
#include "engine/render/canvas.h"
#include "engine/render/texture.h"
#include "engine/render/tint.h"

namespace engine {

namespace {

// A still picture, unturned and at its own size, that falls between pixels is resampled alike in
// every frame; from its second frame the resampled copy (its edges' partial cover included) is
// kept and blitted at a whole pixel, which gives the same pixels for a fraction of the work. Any
// other picture, or the first frame of one, is drawn directly (false).
bool drawShifted(Canvas& canvas, const Affine& toCanvas, const Affine& toPicture, Texture* texture,
                 const PictureStyle& style, const Rect& shown, const BlendPlan& plan) {
    if (plan.count != 1 || plan.passes[0].op != CAIRO_OPERATOR_OVER ||
        plan.passes[0].source != BlendSource::Picture || style.opacity != 255)
        return false;
    if (std::abs(toPicture.a) != 1 || std::abs(toPicture.d) != 1 || toPicture.b != 0 || toPicture.c != 0)
        return false;
    double fx = toPicture.tx - std::floor(toPicture.tx), fy = toPicture.ty - std::floor(toPicture.ty);
    if (fx == 0 && fy == 0) return false;  // already on whole pixels: the direct draw is a blit
    // The quad's corners on the canvas, worked out as the drawing context works them out.
    double qa = toCanvas.a, qd = toCanvas.d, qx = toCanvas.tx, qy = toCanvas.ty;
    double ox = shown.origin.x, oy = shown.origin.y, ow = shown.size.width, oh = shown.size.height;
    double xa = qa * ox + qx, xb = qa * (ox + ow) + qx, ya = qd * oy + qy, yb = qd * (oy + oh) + qy;
    double bx = std::floor(std::min(xa, xb)), by = std::floor(std::min(ya, yb));
    int w = static_cast<int>(std::ceil(std::max(xa, xb)) - bx) + 1;
    int h = static_cast<int>(std::ceil(std::max(ya, yb)) - by) + 1;
    if (w <= 1 || h <= 1 || w > 4096 || h > 4096) return false;
    uint32_t colour = (uint32_t(style.tint.r) << 16) | (uint32_t(style.tint.g) << 8) | style.tint.b;
    TintCache::ShiftKey key{texture,
                            colour,
                            style.aliased,
                            {toPicture.a, toPicture.d, toPicture.tx - bx, toPicture.ty - by, qa, qd, qx - bx,
                             qy - by, ox, oy, ow, oh},
                            w,
                            h};
    cairo_surface_t* copy = TintCache::instance().shifted(texture, style.tint, key);
    if (!copy) return false;
    cairo_t* cr = canvas.context();
    cairo_save(cr);
    cairo_matrix_t at = {1, 0, 0, 1, bx, by};
    cairo_set_matrix(cr, &at);
    cairo_set_source_surface(cr, copy, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_paint(cr);
    cairo_restore(cr);
    return true;
}

}  // namespace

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

    cairo_t* cr = canvas.context();
    bool whole = shown.origin.x == 0 && shown.origin.y == 0 && shown.size.width == size.width &&
                 shown.size.height == size.height;
    bool turned = toCanvas.b != 0 || toCanvas.c != 0;
    // Content space is y up over `size`; the picture's rows run top down over its pixel size.
    float sx = size.width / tex.width, sy = size.height / tex.height;
    Affine toPicture =
        toCanvas *
        Affine{style.flipX ? -sx : sx,         0, 0, style.flipY ? sy : -sy, style.flipX ? size.width : 0.f,
               style.flipY ? 0.f : size.height};
    if (!turned && drawShifted(canvas, toCanvas, toPicture, texture, style, shown, *plan)) return true;

    cairo_save(cr);
    cairo_matrix_t quad = {toCanvas.a, toCanvas.b, toCanvas.c, toCanvas.d, toCanvas.tx, toCanvas.ty};
    cairo_set_matrix(cr, &quad);
    // A turned whole picture blended over needs no clip: with no extension beyond its edges the
    // picture itself bounds what it changes, and the clip's mask is the dearest part of its drawing.
    bool over = plan->count == 1 && plan->passes[0].op == CAIRO_OPERATOR_OVER;
    bool unclipped = whole && turned && over;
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
