// Blend functions as pairs of source and destination factors. The canvas maps each pair it can
// compute exactly to a compositing operator; other pairs are refused.
#pragma once

namespace engine {

enum class BlendFactor {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstAlpha,
    OneMinusDstAlpha,
    DstColor,
    OneMinusDstColor,
};

struct BlendFunc {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;
    // Premultiplied "over", the default for every sprite.
    static constexpr BlendFunc alphaPremultiplied() {
        return {BlendFactor::One, BlendFactor::OneMinusSrcAlpha};
    }
    static constexpr BlendFunc additive() { return {BlendFactor::One, BlendFactor::One}; }
};

}  // namespace engine
