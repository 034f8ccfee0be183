// Draws a picture (a texture) the way a sprite shows it: its content space is the picture's size
// with y up, mapped onto the canvas by `toCanvas`, with the node's own opacity, a tint, flips,
// nearest or smooth sampling and a blend function. Every pass is clipped to the drawn quad (or the
// part of it a progress bar shows), so no pixel outside it changes whatever the operator.
#pragma once

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/render/blend.h"

namespace engine {

class Canvas;
class Texture;

struct PictureStyle {
    uint8_t opacity = 255;
    Color3B tint = Color3B::white();
    bool flipX = false, flipY = false;
    bool aliased = false;
    BlendFunc blend;
};

// Draws `texture` over the content rectangle (0, 0, size) of a node, `size` being normally the
// texture's size, and shows only `visible` (in the same content space; the whole quad when
// empty). False when the blend function cannot be computed (nothing is drawn then).
bool drawPicture(Canvas& canvas, const Affine& toCanvas, Texture* texture, Size size,
                 const PictureStyle& style, const Rect& visible = Rect());

}  // namespace engine
