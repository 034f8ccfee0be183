#include "engine/render/canvas.h"

#include <algorithm>

#include <cairo.h>

#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace engine {

bool drawableTransform(const Affine& t) {
    // Far inside the reach of cairo's fixed-point coordinates (about 8 million pixels).
    constexpr float kReach = 4e6f;
    for (float v : {t.a, t.b, t.c, t.d, t.tx, t.ty})
        if (!std::isfinite(v) || std::fabs(v) > kReach) return false;
    return std::fabs(t.determinant()) > 1e-9f;
}

Canvas::Canvas(cairo_surface_t* surface, Size design)
    : surface_(surface), cr_(cairo_create(surface)), design_(design) {
    float w = static_cast<float>(cairo_image_surface_get_width(surface));
    float h = static_cast<float>(cairo_image_surface_get_height(surface));
    float sx = design.width > 0 ? w / design.width : 1;
    float sy = design.height > 0 ? h / design.height : 1;
    designToPixels_ = {sx, 0, 0, -sy, 0, h};
}

Canvas::Canvas(cairo_surface_t* surface, Size design, const Affine& designToPixels)
    : surface_(surface), cr_(cairo_create(surface)), designToPixels_(designToPixels), design_(design) {}

int Canvas::pixelWidth() const {
    return cairo_image_surface_get_width(surface_);
}
int Canvas::pixelHeight() const {
    return cairo_image_surface_get_height(surface_);
}

Canvas::~Canvas() {
    if (clearPending_) applyPendingClear();
    cairo_destroy(cr_);
    cairo_surface_flush(surface_);
}

void Canvas::clear(float r, float g, float b, float a) {
    cairo_save(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr_, r, g, b, a);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void Canvas::clearUnlessCovered(float r, float g, float b, float a) {
    clearPending_ = true;
    clearColour_[0] = r;
    clearColour_[1] = g;
    clearColour_[2] = b;
    clearColour_[3] = a;
}

void Canvas::applyPendingClear() {
    clearPending_ = false;
    clear(clearColour_[0], clearColour_[1], clearColour_[2], clearColour_[3]);
}

bool Canvas::coversSurface(const Affine& toCanvas, Size size) const {
    if (toCanvas.b != 0 || toCanvas.c != 0) return false;
    float x0 = toCanvas.tx, x1 = toCanvas.tx + toCanvas.a * size.width;
    float y0 = toCanvas.ty, y1 = toCanvas.ty + toCanvas.d * size.height;
    // Within a ten-thousandth of a pixel of an edge is on it.
    constexpr float kSlack = 1e-4f;
    return std::min(x0, x1) <= kSlack && std::min(y0, y1) <= kSlack &&
           std::max(x0, x1) >= static_cast<float>(pixelWidth()) - kSlack &&
           std::max(y0, y1) >= static_cast<float>(pixelHeight()) - kSlack;
}

void Canvas::drawTree(Node* root) {
    if (root) root->visit(*this, designToPixels_);
    drawRaised();
}

bool Canvas::raise(Node* node, const Affine& parentToCanvas) {
    if (drawingRaised_) return false;
    raised_.push_back({node, parentToCanvas});
    return true;
}

void Canvas::drawRaised() {
    if (raised_.empty()) return;
    std::vector<Raised> pass;
    pass.swap(raised_);
    std::stable_sort(pass.begin(), pass.end(), [](const Raised& a, const Raised& b) {
        return a.node->getGlobalZOrder() < b.node->getGlobalZOrder();
    });
    drawingRaised_ = true;
    for (const Raised& r : pass)
        r.node->visit(*this, r.parentToCanvas);
    drawingRaised_ = false;
}

void Canvas::recoverAfter(const Node* node) {
    cairo_status_t st = cairo_status(cr_);
    if (st == CAIRO_STATUS_SUCCESS) return;
    static bool said = false;
    if (!said) {
        said = true;
        logTagged(LogPriority::Error, "engine", "drawing %s failed (%s); it is skipped",
                  node ? node->className().c_str() : "a node", cairo_status_to_string(st));
    }
    cairo_destroy(cr_);
    cr_ = cairo_create(surface_);
}

}  // namespace engine
