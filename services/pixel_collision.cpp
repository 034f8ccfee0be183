#include "services/pixel_collision.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/core/director.h"

using namespace engine;

namespace {

// A pixel is drawn when its alpha is above this.
constexpr uint8_t kDrawnAlpha = 0;
// The pair test wants the two sprites' summed alpha above this where both draw.
constexpr int kPairAlpha = 50;

Affine toScreen(const Node* node) {
    const Node* parent = node->getParent();
    return parent ? parent->getNodeToWorldTransform() : Affine::identity();
}

}  // namespace

// ---- the reader -------------------------------------------------------------------------------------

PixelCollision::PixelReaderNode* PixelCollision::PixelReaderNode::create(Vec2 readPoint) {
    auto* node = new (std::nothrow) PixelReaderNode();
    if (node && node->initWithPoint(readPoint)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool PixelCollision::PixelReaderNode::initWithPoint(Vec2 readPoint) {
    if (!Node::init()) return false;
    readPoint_ = readPoint;
    setReadSize({1, 1});
    return true;
}

void PixelCollision::PixelReaderNode::setReadSize(Size s) {
    readSize_ = {std::max(1.0f, std::floor(s.width)), std::max(1.0f, std::floor(s.height))};
    size_t bytes = static_cast<size_t>(readSize_.width) * static_cast<size_t>(readSize_.height) * 4;
    if (bytes > buffer_.size()) buffer_.assign(bytes, 0);
}

void PixelCollision::PixelReaderNode::clearBuffer() {
    std::fill(buffer_.begin(), buffer_.end(), 0);
}

void PixelCollision::PixelReaderNode::readFrom(const RenderTexture& picture) {
    int w = static_cast<int>(readSize_.width), h = static_cast<int>(readSize_.height);
    picture.readPixels(static_cast<int>(std::floor(readPoint_.x)), static_cast<int>(std::floor(readPoint_.y)),
                       w, h, buffer_.data());
    RenderTexture::unpremultiply(buffer_.data(), static_cast<size_t>(w) * h);
}

// ---- the singleton ------------------------------------------------------------------------------------

PixelCollision* PixelCollision::s_instance = nullptr;

PixelCollision* PixelCollision::getInstance() {
    if (!s_instance) s_instance = new PixelCollision();
    return s_instance;
}

void PixelCollision::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

PixelCollision::PixelCollision() : reader_(PixelReaderNode::create({0, 0})) {
    target();
}

PixelCollision::~PixelCollision() = default;

RenderTexture* PixelCollision::target() {
    Director& d = Director::instance();
    Size screen = d.getWinSize();
    float scale = d.getContentScaleFactor();
    int w = static_cast<int>(screen.width * scale), h = static_cast<int>(screen.height * scale);
    if (!picture_ || picture_->pixelsWide() != w || picture_->pixelsHigh() != h) {
        picture_ = RenderTexture::create(w, h);
        if (!picture_) log("PixelCollision: no off-screen picture of %dx%d", w, h);
    }
    return picture_.get();
}

Vec2 PixelCollision::screenToPixels(Vec2 screen) {
    float scale = Director::instance().getContentScaleFactor();
    return {screen.x * scale, screen.y * scale};
}

void PixelCollision::drawAlone(Node* node) {
    RenderTexture* rt = target();
    if (!rt) return;
    float scale = Director::instance().getContentScaleFactor();
    rt->beginWithClear(0, 0, 0, 0);
    // Drawn as it shows: the parent chain's transform, then the content scale to pixels. The node
    // itself is not moved.
    node->visit(*rt->canvas(), rt->designToPixels() * Affine::scaling(scale, scale) * toScreen(node));
    rt->end();
}

bool PixelCollision::collidesWithPoint(Sprite* sprite, Vec2 point) {
    if (!sprite) return false;
    RenderTexture* rt = target();
    if (!rt) return false;
    drawAlone(sprite);
    reader_->setReadPoint(screenToPixels(toScreen(sprite).apply(point)));
    reader_->setReadSize({1, 1});
    reader_->readFrom(*rt);
    return reader_->buffer()[3] > kDrawnAlpha;
}

bool PixelCollision::collidesWithSprite(Sprite* a, Sprite* b, bool pixelPerfect) {
    if (!a || !b) return false;
    Rect ra = toScreen(a).applyRect(a->getBoundingBox());
    Rect rb = toScreen(b).applyRect(b->getBoundingBox());
    if (!ra.intersectsRect(rb)) return false;
    if (!pixelPerfect) return true;
    RenderTexture* rt = target();
    if (!rt) return false;

    // Where the two boxes overlap, in the picture's pixels.
    Vec2 lo = screenToPixels({std::max(ra.minX(), rb.minX()), std::max(ra.minY(), rb.minY())});
    Vec2 hi = screenToPixels({std::min(ra.maxX(), rb.maxX()), std::min(ra.maxY(), rb.maxY())});
    Vec2 origin{std::floor(lo.x), std::floor(lo.y)};
    Size size{std::floor(hi.x) - origin.x + 1, std::floor(hi.y) - origin.y + 1};
    reader_->setReadPoint(origin);
    reader_->setReadSize(size);
    size_t pixels = static_cast<size_t>(reader_->getReadSize().width) *
                    static_cast<size_t>(reader_->getReadSize().height);

    drawAlone(a);
    reader_->clearBuffer();
    reader_->readFrom(*rt);
    std::vector<uint8_t> alphaA(pixels);
    for (size_t i = 0; i < pixels; ++i)
        alphaA[i] = reader_->buffer()[i * 4 + 3];

    drawAlone(b);
    reader_->clearBuffer();
    reader_->readFrom(*rt);
    for (size_t i = 0; i < pixels; ++i) {
        int alphaB = reader_->buffer()[i * 4 + 3];
        if (alphaA[i] > 0 && alphaB > 0 && alphaA[i] + alphaB > kPairAlpha) return true;
    }
    return false;
}
