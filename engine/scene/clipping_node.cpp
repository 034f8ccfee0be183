#include "engine/scene/clipping_node.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/canvas.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    return createAutoreleased<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* c = create();
    if (c) c->setStencil(stencil);
    return c;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil_.get() == stencil) return;
    if (stencil_ && isRunning() && ownsStencilLife()) stencil_->onExit();
    stencil_ = stencil;
    if (stencil_ && isRunning() && ownsStencilLife()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (ownsStencilLife() && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (ownsStencilLife() && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (ownsStencilLife()) stencil_->cleanup();
    Node::cleanup();
}

bool ClippingNode::passes(uint8_t alpha, float threshold) {
    if (threshold >= 1) return alpha > 0;
    return static_cast<float>(alpha) > threshold * 255.0f;
}

void ClippingNode::visit(Canvas& canvas, const Affine& parentToCanvas) {
    if (!isVisible() || getNodeToParentTransform().determinant() == 0) return;
    const Affine t = parentToCanvas * getNodeToParentTransform();
    cairo_t* cr = canvas.context();

    // Only the part of the target the current clip allows can change: the stencil is drawn there.
    cairo_save(cr);
    cairo_identity_matrix(cr);
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    cairo_restore(cr);
    int x0 = std::max(0, static_cast<int>(std::floor(x1)));
    int y0 = std::max(0, static_cast<int>(std::floor(y1)));
    int xe = std::min(canvas.pixelWidth(), static_cast<int>(std::ceil(x2)));
    int ye = std::min(canvas.pixelHeight(), static_cast<int>(std::ceil(y2)));
    // Not inverted, only the stencil's own picture can pass: the mask need not be larger.
    if (stencil_ && !inverted_ && stencil_->getChildrenCount() == 0) {
        const Affine s = t * stencil_->getNodeToParentTransform();
        const Size size = stencil_->getContentSize();
        float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
        for (Vec2 corner :
             {Vec2{0, 0}, Vec2{size.width, 0}, Vec2{0, size.height}, Vec2{size.width, size.height}}) {
            Vec2 p = s.apply(corner);
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        x0 = std::max(x0, static_cast<int>(std::floor(minX)) - 1);
        y0 = std::max(y0, static_cast<int>(std::floor(minY)) - 1);
        xe = std::min(xe, static_cast<int>(std::ceil(maxX)) + 1);
        ye = std::min(ye, static_cast<int>(std::ceil(maxY)) + 1);
    }
    if (xe <= x0 || ye <= y0) return;
    int w = xe - x0, h = ye - y0;

    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    if (stencil_) {
        cairo_surface_set_device_offset(mask, -x0, -y0);
        Canvas stencilCanvas(mask, canvas.designSize(), canvas.designToPixels());
        // The stencil is drawn in the clipping node's space, whatever its own parent is.
        stencil_->visit(stencilCanvas, t);
    }
    cairo_surface_flush(mask);
    const unsigned char* bits = cairo_image_surface_get_data(mask);
    int stride = cairo_image_surface_get_stride(mask);

    // The passing pixels as rectangles, one run per row, runs that repeat on the next row merged
    // into taller rectangles; pixel-aligned rectangles make an exact region clip.
    struct Run {
        int x0, x1, y0;
    };
    std::vector<Run> open, next;
    cairo_save(cr);  // holds the clip while the children draw
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    bool any = false;
    auto emit = [&](const Run& r, int yEnd) {
        cairo_rectangle(cr, x0 + r.x0, y0 + r.y0, r.x1 - r.x0, yEnd - r.y0);
        any = true;
    };
    for (int y = 0; y <= h; ++y) {
        next.clear();
        if (y < h) {
            const unsigned char* row = bits + static_cast<size_t>(y) * stride;
            int x = 0;
            while (x < w) {
                while (x < w && passes(row[x], threshold_) == inverted_)
                    ++x;
                if (x >= w) break;
                int start = x;
                while (x < w && passes(row[x], threshold_) != inverted_)
                    ++x;
                next.push_back({start, x, y});
            }
        }
        // Runs of the previous row that continue unchanged keep growing; the others end here.
        size_t j = 0;
        for (const Run& r : open) {
            while (j < next.size() && next[j].x0 < r.x0)
                ++j;
            if (j < next.size() && next[j].x0 == r.x0 && next[j].x1 == r.x1)
                next[j].y0 = r.y0;
            else
                emit(r, y);
        }
        std::swap(open, next);
    }
    cairo_surface_destroy(mask);
    if (any) {
        cairo_clip(cr);
        cairo_set_matrix(cr, &saved);
        const auto& kids = getChildren();
        size_t i = 0;
        for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i)
            kids[i]->visit(canvas, t);
        if (isDrawable()) draw(canvas, t);
        for (; i < kids.size(); ++i)
            kids[i]->visit(canvas, t);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
}

}  // namespace engine
