// How a blend function is computed on premultiplied ARGB32 pixels: one or two cairo compositing
// passes. A GL-style pair result = src * Fs + dst * Fd maps to a Porter-Duff operator when both
// factors are of the form (0, 1, alpha, 1 - alpha); the SRC_ALPHA source factors need the picture
// scaled by its own alpha once more (a cached copy) and, with a ONE_MINUS_SRC_ALPHA destination,
// a first pass that scales the destination by (1 - source alpha). Pairs with colour factors
// (SRC_COLOR, DST_COLOR...) have no exact operator and are refused.
#pragma once

#include <optional>
#include <string>

#include "engine/render/blend.h"

namespace engine {

// Which picture a pass paints.
enum class BlendSource {
    Picture,      // the (tinted) picture at the node's opacity
    AlphaScaled,  // the picture with every channel multiplied by its alpha, at opacity squared
    Opaque,       // the operator ignores the source (CLEAR): painted at full strength
};

struct BlendPass {
    int op = 0;  // a cairo_operator_t
    BlendSource source = BlendSource::Picture;
};

struct BlendPlan {
    BlendPass passes[2];
    int count = 0;
};

// The passes for a pair at an opacity (0..255), or nothing when the pair cannot be computed
// exactly. Every pass is meant to run clipped to the drawn quad: several of the operators are
// unbounded and would otherwise change pixels outside the picture.
std::optional<BlendPlan> planBlend(BlendFunc f, int opacity = 255);
bool isBlendSupported(BlendFunc f);

const char* blendFactorName(BlendFactor f);
// "(SRC_ALPHA, ONE_MINUS_SRC_ALPHA)", for log lines.
std::string describeBlend(BlendFunc f);

}  // namespace engine
