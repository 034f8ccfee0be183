#include "engine/scene/render_texture.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/canvas.h"
#include "engine/render/frame.h"
#include "engine/render/picture.h"
#include "engine/render/texture.h"
#include "engine/render/tint.h"
#include "engine/scene/sprite.h"

namespace engine {
namespace {

constexpr int kMaxSide = 8192;
constexpr int kShift[4] = {16, 8, 0, 24};  // r, g, b, a in a native ARGB32 word

}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    auto* rt = new (std::nothrow) RenderTexture();
    if (rt && rt->initWithSize(width, height)) {
        rt->autorelease();
        return rt;
    }
    delete rt;
    return nullptr;
}

RenderTexture::RenderTexture() = default;

RenderTexture::~RenderTexture() {
    canvas_.reset();
}

bool RenderTexture::initWithSize(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        logTagged(LogPriority::Error, "engine", "render texture of bad size %dx%d", width, height);
        return false;
    }
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        logTagged(LogPriority::Error, "engine", "cannot make a %dx%d render texture: %s", width, height,
                  cairo_status_to_string(cairo_surface_status(s)));
        cairo_surface_destroy(s);
        return false;
    }
    width_ = width;
    height_ = height;
    surface_ = s;
    auto* t = new Texture("<render texture>", s, false);
    texture_ = t;
    t->release();
    // Design y up is pixel row y: the first row is the bottom one.
    designToPixels_ = Affine::identity();
    setContentSize({static_cast<float>(width), static_cast<float>(height)});
    return true;
}

void RenderTexture::openCanvas() {
    canvas_ = std::make_unique<Canvas>(
        surface_, Size(static_cast<float>(width_), static_cast<float>(height_)), designToPixels_);
}

void RenderTexture::begin() {
    if (isOpen()) {
        logTagged(LogPriority::Warn, "engine", "render texture begun twice; the second begin is ignored");
        return;
    }
    openCanvas();
    if (!maskAll()) snapshotForMask();
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void RenderTexture::clear(float r, float g, float b, float a) {
    bool wasOpen = isOpen();
    if (!wasOpen) begin();
    canvas_->clear(std::clamp(r, 0.f, 1.f), std::clamp(g, 0.f, 1.f), std::clamp(b, 0.f, 1.f),
                   std::clamp(a, 0.f, 1.f));
    if (!wasOpen) end();
}

void RenderTexture::visitInto(Node* node) {
    if (!node) return;
    bool wasOpen = isOpen();
    if (!wasOpen) begin();
    node->visit(*canvas_, designToPixels_);
    canvas_->drawRaised();
    if (!wasOpen) end();
}

void RenderTexture::end() {
    if (!isOpen()) {
        logTagged(LogPriority::Warn, "engine", "render texture ended without a begin");
        return;
    }
    if (haveSnapshot_) applyMask();
    canvas_.reset();
    // Tinted copies of the old pixels are stale now, and so is what is known of their opacity.
    TintCache::instance().forget(texture_.get());
    texture_->pixelsChanged();
}

void RenderTexture::setColorMask(bool r, bool g, bool b, bool a) {
    if (haveSnapshot_) applyMask();
    mask_[0] = r;
    mask_[1] = g;
    mask_[2] = b;
    mask_[3] = a;
    if (isOpen() && !maskAll()) snapshotForMask();
}

void RenderTexture::snapshotForMask() {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    beforeMask_.resize(static_cast<size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y)
        std::memcpy(&beforeMask_[static_cast<size_t>(y) * width_], data + static_cast<size_t>(y) * stride,
                    static_cast<size_t>(width_) * 4);
    haveSnapshot_ = true;
}

void RenderTexture::applyMask() {
    haveSnapshot_ = false;
    uint32_t keep = 0;  // bits that come back from before the drawing
    for (int c = 0; c < 4; ++c)
        if (!mask_[c]) keep |= 0xFFu << kShift[c];
    if (keep == 0) return;
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        const uint32_t* before = &beforeMask_[static_cast<size_t>(y) * width_];
        for (int x = 0; x < width_; ++x) {
            uint32_t p = (row[x] & ~keep) | (before[x] & keep);
            uint32_t a = p >> 24;
            uint32_t r = std::min((p >> 16) & 0xFF, a), g = std::min((p >> 8) & 0xFF, a),
                     b = std::min(p & 0xFF, a);
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface_);
}

Sprite* RenderTexture::getSprite() {
    if (!sprite_) {
        sprite_ = Sprite::createWithTexture(texture_.get());
        if (sprite_) sprite_->setFlippedY(true);
    }
    return sprite_.get();
}

bool RenderTexture::readPixels(int x, int y, int width, int height, uint8_t* out) const {
    if (width <= 0 || height <= 0 || !out) return false;
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            uint8_t* o = out + (static_cast<size_t>(j) * width + i) * 4;
            int px = x + i, py = y + j;
            if (px < 0 || py < 0 || px >= width_ || py >= height_) {
                std::memset(o, 0, 4);
                continue;
            }
            uint32_t p = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(py) * stride)[px];
            for (int c = 0; c < 4; ++c)
                o[c] = static_cast<uint8_t>(p >> kShift[c]);
        }
    }
    return true;
}

std::vector<uint8_t> RenderTexture::readPixels(int x, int y, int width, int height) const {
    if (width <= 0 || height <= 0) return {};
    std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4);
    readPixels(x, y, width, height, out.data());
    return out;
}

void RenderTexture::unpremultiply(uint8_t* rgba, size_t pixelCount) {
    for (size_t i = 0; i < pixelCount; ++i) {
        uint8_t* p = rgba + i * 4;
        unsigned a = p[3];
        if (a == 0) {
            p[0] = p[1] = p[2] = 0;
            continue;
        }
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<uint8_t>(std::min(255u, (p[c] * 255u + a / 2) / a));
    }
}

bool RenderTexture::saveToFile(const std::string& name, bool withAlpha) {
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos) {
        logTagged(LogPriority::Error, "engine", "render texture not saved: bad file name \"%s\"",
                  name.c_str());
        return false;
    }
    cairo_surface_flush(surface_);
    cairo_surface_t* upright =
        cairo_image_surface_create(withAlpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width_, height_);
    cairo_surface_flush(upright);
    const unsigned char* from = cairo_image_surface_get_data(surface_);
    unsigned char* to = cairo_image_surface_get_data(upright);
    int fromStride = cairo_image_surface_get_stride(surface_),
        toStride = cairo_image_surface_get_stride(upright);
    if (!from || !to) {
        logTagged(LogPriority::Error, "engine", "render texture not saved: out of memory for %s",
                  name.c_str());
        cairo_surface_destroy(upright);
        return false;
    }
    for (int y = 0; y < height_; ++y)
        std::memcpy(to + static_cast<size_t>(height_ - 1 - y) * toStride,
                    from + static_cast<size_t>(y) * fromStride, static_cast<size_t>(width_) * 4);
    cairo_surface_mark_dirty(upright);
    bool ok = writePng(upright, FileUtils::instance().getWritablePath() + name);
    cairo_surface_destroy(upright);
    return ok;
}

void RenderTexture::draw(Canvas& canvas, const Affine& toCanvas) {
    PictureStyle style;
    style.opacity = getOpacity();
    style.tint = getColor();
    style.flipY = true;  // rows are bottom up
    drawPicture(canvas, toCanvas, texture_.get(), getContentSize(), style);
}

}  // namespace engine
