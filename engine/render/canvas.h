// The surface a frame is drawn onto: a cairo image surface in window pixels, with the design frame
// mapped onto it by exact fit (y up in design units, y down in pixels).
#pragma once

#include <vector>

#include "engine/base/geometry.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace engine {

class Node;

// Whether cairo can draw through a node-to-canvas map: finite, invertible and within reach. A map
// that is not (a scale of nearly zero, a node a billion units away) would put the canvas, or the
// surface behind it, into an error state that no later drawing recovers from.
bool drawableTransform(const Affine& t);

class Canvas {
public:
    // Draws onto `surface` (ARGB32), whose size is the window's; `design` is the design frame.
    Canvas(cairo_surface_t* surface, Size design);
    // Draws onto `surface` (ARGB32 or A8) through an explicit design-to-pixels map: render
    // textures keep their rows bottom up, and stencils are drawn with the map of the canvas they
    // clip.
    Canvas(cairo_surface_t* surface, Size design, const Affine& designToPixels);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The drawing context; a clear kept back (clearUnlessCovered) is done first.
    cairo_t* context() {
        if (clearPending_) applyPendingClear();
        return cr_;
    }
    cairo_surface_t* surface() const { return surface_; }
    // Design frame (y up) to surface pixels (y down).
    const Affine& designToPixels() const { return designToPixels_; }
    Size designSize() const { return design_; }
    int pixelWidth() const;
    int pixelHeight() const;

    void clear(float r, float g, float b, float a);
    // A clear kept back until something draws: when the first thing drawn covers every pixel with
    // opaque ones (a scene's full-screen background), it says so (skipPendingClear) and the clear,
    // which it would hide entirely, is never done. Otherwise the first drawing clears first.
    void clearUnlessCovered(float r, float g, float b, float a);
    bool clearPending() const { return clearPending_; }
    void skipPendingClear() { clearPending_ = false; }
    // Whether the content rectangle (0, 0, size), drawn through an unturned `toCanvas`, covers
    // every pixel of the surface.
    bool coversSurface(const Affine& toCanvas, Size size) const;
    // Visits the node's tree onto the canvas, then the nodes raised above it.
    void drawTree(Node* root);
    // A node with a global z above 0 is drawn over the whole tree, after it, lower global z first
    // (equal ones in the order they were met). Called by a node's visit: true when the node is put
    // aside for that pass, false while the pass itself draws it.
    bool raise(Node* node, const Affine& parentToCanvas);
    // Draws what was raised since the last pass.
    void drawRaised();
    // After a node has drawn: if that left the drawing context in an error state, says so once and
    // starts a fresh context on the same surface, so only that node is lost.
    void recoverAfter(const Node* node);

private:
    void applyPendingClear();

    struct Raised {
        Node* node;
        Affine parentToCanvas;
    };

    cairo_surface_t* surface_;
    std::vector<Raised> raised_;
    bool drawingRaised_ = false;
    cairo_t* cr_;
    Affine designToPixels_;
    Size design_;
    bool clearPending_ = false;
    float clearColour_[4] = {0, 0, 0, 0};
};

}  // namespace engine
