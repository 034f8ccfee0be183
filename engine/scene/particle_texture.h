// The pictures particles are drawn with: a PNG embedded in an effect file (base64 of gzip data, as
// the effect designer writes it) decoded into a texture, and the soft round dot used when an effect
// names no picture that can be found.
#pragma once

#include <string>

#include "engine/render/texture.h"

namespace engine {

// Standard base64 (whitespace ignored). False on any other character or a bad length.
bool decodeBase64(const std::string& text, std::string& out);
// The most an embedded picture may inflate to; a larger one is refused (a tiny file can inflate to
// gigabytes).
inline constexpr size_t kMaxInflatedBytes = 32u << 20;
// Inflates gzip or zlib data; data that is already a PNG is passed through as it is. False for data
// that inflates to more than kMaxInflatedBytes.
bool inflateParticleData(const std::string& data, std::string& out);
// A new texture (reference owned by the caller) from textureImageData, or null when it does not
// decode; `error` says at which step.
Texture* textureFromEmbeddedData(const std::string& base64, const std::string& name,
                                 std::string* error = nullptr);
// The shared soft white dot (32 x 32, alpha falling off to the edge). Never null.
Texture* softDotTexture();

}  // namespace engine
