#include "engine/render/blend_plan.h"

#include <cairo.h>

namespace engine {
namespace {

using F = BlendFactor;

BlendPlan one(cairo_operator_t op, BlendSource s = BlendSource::Picture) {
    BlendPlan p;
    p.passes[0] = {op, s};
    p.count = 1;
    return p;
}

BlendPlan two(cairo_operator_t op1, BlendSource s1, cairo_operator_t op2, BlendSource s2) {
    BlendPlan p;
    p.passes[0] = {op1, s1};
    p.passes[1] = {op2, s2};
    p.count = 2;
    return p;
}

}  // namespace

std::optional<BlendPlan> planBlend(BlendFunc f, int opacity) {
    const bool partial = opacity < 255;
    // cairo's SOURCE (and CLEAR) interpolate between destination and source by the paint's alpha
    // instead of scaling the source, so a translucent copy is a clear followed by an add.
    switch (f.src) {
        case F::One:
            switch (f.dst) {
                case F::OneMinusSrcAlpha:
                    return one(CAIRO_OPERATOR_OVER);
                case F::One:
                    return one(CAIRO_OPERATOR_ADD);
                case F::Zero:
                    if (partial)
                        return two(CAIRO_OPERATOR_CLEAR, BlendSource::Opaque, CAIRO_OPERATOR_ADD,
                                   BlendSource::Picture);
                    return one(CAIRO_OPERATOR_SOURCE);
                default:
                    return std::nullopt;
            }
        case F::Zero:
            switch (f.dst) {
                case F::One:
                    return BlendPlan{};  // leaves the destination as it is
                case F::Zero:
                    return one(CAIRO_OPERATOR_CLEAR, BlendSource::Opaque);
                case F::OneMinusSrcAlpha:
                    return one(CAIRO_OPERATOR_DEST_OUT);
                case F::SrcAlpha:
                    return one(CAIRO_OPERATOR_DEST_IN);
                default:
                    return std::nullopt;
            }
        case F::DstAlpha:
            switch (f.dst) {
                case F::Zero:
                    return one(CAIRO_OPERATOR_IN);
                case F::OneMinusSrcAlpha:
                    return one(CAIRO_OPERATOR_ATOP);
                default:
                    return std::nullopt;
            }
        case F::OneMinusDstAlpha:
            switch (f.dst) {
                case F::Zero:
                    return one(CAIRO_OPERATOR_OUT);
                case F::One:
                    return one(CAIRO_OPERATOR_DEST_OVER);
                case F::SrcAlpha:
                    return one(CAIRO_OPERATOR_DEST_ATOP);
                case F::OneMinusSrcAlpha:
                    return one(CAIRO_OPERATOR_XOR);
                default:
                    return std::nullopt;
            }
        case F::SrcAlpha:
            // src * a: the alpha-scaled copy. With (1 - a) on the destination the two factors use
            // different alphas, so the destination is scaled first (DEST_OUT with the plain
            // picture) and the scaled picture added.
            switch (f.dst) {
                case F::OneMinusSrcAlpha:
                    return two(CAIRO_OPERATOR_DEST_OUT, BlendSource::Picture, CAIRO_OPERATOR_ADD,
                               BlendSource::AlphaScaled);
                case F::One:
                    return one(CAIRO_OPERATOR_ADD, BlendSource::AlphaScaled);
                case F::Zero:
                    return two(CAIRO_OPERATOR_CLEAR, BlendSource::Opaque, CAIRO_OPERATOR_ADD,
                               BlendSource::AlphaScaled);
                default:
                    return std::nullopt;
            }
        default:
            return std::nullopt;
    }
}

bool isBlendSupported(BlendFunc f) {
    return planBlend(f).has_value();
}

const char* blendFactorName(BlendFactor f) {
    switch (f) {
        case F::Zero:
            return "ZERO";
        case F::One:
            return "ONE";
        case F::SrcColor:
            return "SRC_COLOR";
        case F::OneMinusSrcColor:
            return "ONE_MINUS_SRC_COLOR";
        case F::SrcAlpha:
            return "SRC_ALPHA";
        case F::OneMinusSrcAlpha:
            return "ONE_MINUS_SRC_ALPHA";
        case F::DstAlpha:
            return "DST_ALPHA";
        case F::OneMinusDstAlpha:
            return "ONE_MINUS_DST_ALPHA";
        case F::DstColor:
            return "DST_COLOR";
        case F::OneMinusDstColor:
            return "ONE_MINUS_DST_COLOR";
    }
    return "?";
}

std::string describeBlend(BlendFunc f) {
    return std::string("(") + blendFactorName(f.src) + ", " + blendFactorName(f.dst) + ")";
}

}  // namespace engine
