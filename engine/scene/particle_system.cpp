#include "engine/scene/particle_system.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/platform/file_utils.h"
#include "engine/render/canvas.h"
#include "engine/render/drawings.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/particle_texture.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRadians = kPi / 180.f;

// An effect file as read once: the game makes a new system from the same file for every burst.
struct LoadedEffect {
    bool ok = false;
    ParticleConfig config;
    RefPtr<Texture> texture;
};

std::map<std::string, LoadedEffect>& effectCache() {
    static std::map<std::string, LoadedEffect> cache;
    return cache;
}

// Names already reported, so a missing file says so once however often it is asked for.
std::set<std::string>& reported() {
    static std::set<std::string> names;
    return names;
}

void reportOnce(const std::string& name, const std::string& what) {
    if (reported().insert(name).second)
        logTagged(LogPriority::Warn, "engine", "particles: %s %s", name.c_str(), what.c_str());
}

float rnd() {
    return Random::minus1to1();
}
float clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

Color4F clampColour(Color4F c) {
    return {clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)};
}

Color4F vary(Color4F base, Color4F var) {
    return clampColour(
        {base.r + var.r * rnd(), base.g + var.g * rnd(), base.b + var.b * rnd(), base.a + var.a * rnd()});
}

std::string directoryOf(const std::string& path) {
    size_t cut = path.rfind('/');
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// The effect's picture: a file on the asset path or one of our drawings, else a file beside the
// effect file, else the embedded PNG, else the soft dot.
RefPtr<Texture> effectTexture(const ParticleConfig& c, const std::string& effectPath,
                              const std::string& file) {
    const std::string& name = c.textureFileName;
    bool outside = !name.empty() && !FileUtils::staysInAssetFolders(name);
    if (outside) reportOnce(file, "names the picture " + name + ", outside the asset folders; not read");
    if (!name.empty() && !outside) {
        if (FileUtils::instance().isFileExist(name) || Drawings::instance().find(name))
            return RefPtr<Texture>(TextureCache::instance().get(name));
        std::string beside = directoryOf(effectPath) + name;
        if (FileUtils::fileExists(beside)) {
            cairo_surface_t* s = cairo_image_surface_create_from_png(beside.c_str());
            if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS &&
                cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32) {
                Texture* t = new Texture(name, s, false);
                RefPtr<Texture> held(t);
                t->release();
                return held;
            }
            cairo_surface_destroy(s);
        }
    }
    if (!c.textureImageData.empty()) {
        std::string error;
        Texture* t = textureFromEmbeddedData(c.textureImageData, name.empty() ? file : name, &error);
        if (t) {
            RefPtr<Texture> held(t);
            t->release();
            return held;
        }
        reportOnce(file, error + "; drawing soft dots");
        return RefPtr<Texture>(softDotTexture());
    }
    if (!name.empty() && !outside)
        reportOnce(file, "names the picture " + name + ", which is missing; drawing soft dots");
    return RefPtr<Texture>(softDotTexture());
}

const LoadedEffect& loadEffect(const std::string& path, const std::string& file) {
    auto it = effectCache().find(path);
    if (it != effectCache().end()) return it->second;
    LoadedEffect& e = effectCache()[path];
    bool read = false;
    std::string text = FileUtils::readFile(path, &read);
    std::string error = "cannot be read";
    std::string clamped;
    if (read && parseParticlePlist(text, e.config, &error, &clamped)) {
        e.ok = true;
        if (!clamped.empty()) reportOnce(file, "asks for more than an effect can have; clamped " + clamped);
        e.texture = effectTexture(e.config, path, file);
    } else {
        reportOnce(file, "is not an effect file (" + error + "); showing the default burst");
    }
    return e;
}

}  // namespace

// ---- making ---------------------------------------------------------------------------------

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* ps = createAutoreleased<ParticleSystem>();
    if (!ps) return nullptr;
    std::string path = FileUtils::instance().fullPathForFilename(plistFile);
    if (path.empty()) {
        reportOnce(plistFile, "not found; showing the default burst");
    } else {
        const LoadedEffect& e = loadEffect(path, plistFile);
        if (e.ok) {
            ps->applyConfig(e.config, e.texture.get(), plistFile);
            return ps;
        }
    }
    ps->applyConfig(defaultParticleBurst(), softDotTexture(), plistFile);
    return ps;
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    auto* ps = createAutoreleased<ParticleSystem>();
    if (ps) ps->applyConfig(config, softDotTexture(), std::string());
    return ps;
}

void ParticleSystem::clearCache() {
    effectCache().clear();
    reported().clear();
}

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() {
    dropPatterns();
}

void ParticleSystem::applyConfig(const ParticleConfig& config, Texture* texture, const std::string& file) {
    config_ = config;
    file_ = file;
    totalParticles_ = std::max(0, config.maxParticles);
    emissionRate_ = config.emissionRate();
    // The designer's emitter position is where the effect stands until the game places it.
    setPosition(config.sourcePosition);
    particles_.clear();
    particles_.reserve(static_cast<size_t>(totalParticles_));
    setTexture(texture);
    resetSystem();
}

void ParticleSystem::setTexture(Texture* texture) {
    texture_ = texture && texture->surface() ? texture : softDotTexture();
    dropPatterns();
    cairo_surface_t* s = texture_->surface();
    cairo_surface_flush(s);
    // A white picture (every channel equal to alpha, premultiplied) tints exactly as a solid colour
    // painted through its alpha, which needs no tinted copies at all.
    whiteTexture_ = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
    const unsigned char* data = cairo_image_surface_get_data(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; whiteTexture_ && data && y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t px = row[x];
            int a = static_cast<int>(px >> 24), r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
            if (std::abs(r - a) > 2 || std::abs(g - a) > 2 || std::abs(b - a) > 2) {
                whiteTexture_ = false;
                break;
            }
        }
    }
    pattern_ = cairo_pattern_create_for_surface(s);
    cairo_pattern_set_filter(pattern_, CAIRO_FILTER_BILINEAR);
}

void ParticleSystem::dropPatterns() {
    if (pattern_) cairo_pattern_destroy(pattern_);
    pattern_ = nullptr;
    for (auto& t : tinted_)
        cairo_pattern_destroy(t.pattern);
    tinted_.clear();
}

// ---- emission -------------------------------------------------------------------------------

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

void ParticleSystem::setTotalParticles(int n) {
    totalParticles_ = std::max(0, n);
    if (particles_.size() > static_cast<size_t>(totalParticles_)) particles_.resize(totalParticles_);
    particles_.reserve(static_cast<size_t>(totalParticles_));
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

Affine ParticleSystem::originToNode() const {
    switch (config_.positionType) {
        case ParticlePositionType::Free:
            return getWorldToNodeTransform();
        case ParticlePositionType::Relative:
            return getNodeToParentTransform().inverse();
        case ParticlePositionType::Grouped:
            break;
    }
    return Affine::identity();
}

void ParticleSystem::addParticle() {
    const ParticleConfig& c = config_;
    Particle p{};
    p.timeToLive = std::max(0.f, c.life + c.lifeVar * rnd());
    float inv = p.timeToLive > 0 ? 1.f / p.timeToLive : 0.f;
    p.pos = {c.posVar.x * rnd(), c.posVar.y * rnd()};
    switch (c.positionType) {
        case ParticlePositionType::Free:
            p.origin = convertToWorldSpace({0, 0});
            break;
        case ParticlePositionType::Relative:
            p.origin = getNodeToParentTransform().apply({0, 0});
            break;
        case ParticlePositionType::Grouped:
            break;
    }

    Color4F start = vary(c.startColor, c.startColorVar);
    Color4F end = vary(c.endColor, c.endColorVar);
    p.color = start;
    p.deltaColor = {(end.r - start.r) * inv, (end.g - start.g) * inv, (end.b - start.b) * inv,
                    (end.a - start.a) * inv};

    float startSize = std::max(0.f, c.startSize + c.startSizeVar * rnd());
    float endSize = c.endSize == -1 ? startSize : std::max(0.f, c.endSize + c.endSizeVar * rnd());
    p.size = startSize;
    p.deltaSize = (endSize - startSize) * inv;

    float startSpin = c.startSpin + c.startSpinVar * rnd();
    float endSpin = c.endSpin + c.endSpinVar * rnd();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * inv;

    float angle = (c.angle + c.angleVar * rnd()) * kRadians;
    if (c.mode == EmitterMode::Gravity) {
        float speed = c.speed + c.speedVar * rnd();
        p.dir = Vec2{std::cos(angle), std::sin(angle)} * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVar * rnd();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * rnd();
    } else {
        float startRadius = c.maxRadius + c.maxRadiusVar * rnd();
        float endRadius = c.minRadius + c.minRadiusVar * rnd();
        p.base = p.pos;
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) * inv;
        p.angle = angle;
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVar * rnd()) * kRadians;
        p.pos = p.base + Vec2{-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    }
    particles_.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const {
    if (config_.mode == EmitterMode::Gravity) {
        Vec2 radial;
        float len = p.pos.length();
        if (len > 0) radial = p.pos * (1.f / len);
        Vec2 tangential{-radial.y, radial.x};
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
        p.dir += accel * dt;
        p.pos += p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = p.base + Vec2{-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
    if (active_ && emissionRate_ > 0) {
        float interval = 1.f / emissionRate_;
        size_t cap = static_cast<size_t>(totalParticles_);
        if (particles_.size() < cap) emitCounter_ += dt;
        while (particles_.size() < cap && emitCounter_ > interval) {
            addParticle();
            emitCounter_ -= interval;
        }
        elapsed_ += dt;
        if (config_.duration >= 0 && elapsed_ > config_.duration) stopSystem();
    } else if (active_) {
        elapsed_ += dt;
        if (config_.duration >= 0 && elapsed_ > config_.duration) stopSystem();
    }

    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            advance(p, dt);
            ++i;
        } else {
            // Order does not matter to the picture: the last one takes the dead one's place.
            p = particles_.back();
            particles_.pop_back();
        }
    }

    if (autoRemove_ && !active_ && particles_.empty() && getParent()) {
        unscheduleUpdate();
        removeFromParent();
    }
}

std::vector<Vec2> ParticleSystem::particlePositions() const {
    std::vector<Vec2> out;
    out.reserve(particles_.size());
    bool grouped = config_.positionType == ParticlePositionType::Grouped;
    Affine toNode = originToNode();
    for (const Particle& p : particles_)
        out.push_back(grouped ? p.pos : toNode.apply(p.origin) + p.pos);
    return out;
}

// ---- drawing --------------------------------------------------------------------------------

cairo_pattern_t* ParticleSystem::tintedPattern(float r, float g, float b) {
    // Sixteen steps a channel: close enough for a particle, and few enough copies to keep.
    auto q = [](float v) { return static_cast<uint16_t>(std::lround(clamp01(v) * 15.f)); };
    uint16_t key = static_cast<uint16_t>(q(r) << 8 | q(g) << 4 | q(b));
    if (key == 0xFFF) return pattern_;
    for (const Tinted& t : tinted_)
        if (t.key == key) return t.pattern;
    if (tinted_.size() >= 32) {
        for (auto& t : tinted_)
            cairo_pattern_destroy(t.pattern);
        tinted_.clear();
    }
    cairo_surface_t* src = texture_->surface();
    int w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(copy);
    unsigned char* data = cairo_image_surface_get_data(copy);
    int stride = cairo_image_surface_get_stride(copy);
    uint32_t f[3] = {static_cast<uint32_t>(key >> 8), static_cast<uint32_t>((key >> 4) & 15),
                     static_cast<uint32_t>(key & 15)};
    for (int y = 0; data && y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t px = row[x];
            uint32_t cr8 = ((px >> 16) & 0xFF) * f[0] / 15, cg8 = ((px >> 8) & 0xFF) * f[1] / 15,
                     cb8 = (px & 0xFF) * f[2] / 15;
            row[x] = (px & 0xFF000000u) | cr8 << 16 | cg8 << 8 | cb8;
        }
    }
    cairo_surface_mark_dirty(copy);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(copy);
    cairo_surface_destroy(copy);  // the pattern holds it
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
    tinted_.push_back({key, pattern});
    return pattern;
}

void ParticleSystem::draw(Canvas& canvas, const Affine& toCanvas) {
    if (particles_.empty() || !pattern_) return;
    Size ts = texture_->getContentSize();
    if (ts.width <= 0 || ts.height <= 0) return;
    cairo_t* cr = canvas.context();
    cairo_save(cr);
    BlendFunc b = config_.blend;
    bool additive =
        b.dst == BlendFactor::One && (b.src == BlendFactor::One || b.src == BlendFactor::SrcAlpha);
    cairo_set_operator(cr, additive ? CAIRO_OPERATOR_ADD : CAIRO_OPERATOR_OVER);
    float opacity = getOpacity() / 255.f;
    bool grouped = config_.positionType == ParticlePositionType::Grouped;
    Affine toNode = originToNode();
    for (const Particle& p : particles_) {
        float alpha = clamp01(p.color.a) * opacity;
        if (alpha < 1.f / 512 || p.size <= 0) continue;
        Vec2 c = grouped ? p.pos : toNode.apply(p.origin) + p.pos;
        // The picture's rows run top down; it is centred on the particle, scaled so its width is the
        // particle's size, and turned clockwise by the particle's rotation.
        float k = p.size / ts.width;
        float cs = std::cos(p.rotation * kRadians), sn = std::sin(p.rotation * kRadians);
        float hw = ts.width / 2, hh = ts.height / 2;
        Affine local{k * cs,
                     -k * sn,
                     -k * sn,
                     -k * cs,
                     c.x - k * cs * hw + k * sn * hh,
                     c.y + k * sn * hw + k * cs * hh};
        Affine m = toCanvas * local;
        // A matrix cairo cannot invert would put the whole canvas in an error state.
        if (!(std::fabs(m.determinant()) > 1e-6f) || !drawableTransform(m)) continue;
        cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
        cairo_set_matrix(cr, &cm);
        float r = clamp01(p.color.r), g = clamp01(p.color.g), bl = clamp01(p.color.b);
        if (whiteTexture_) {
            cairo_set_source_rgba(cr, r, g, bl, alpha);
            cairo_mask(cr, pattern_);
        } else {
            cairo_set_source(cr, tintedPattern(r, g, bl));
            cairo_paint_with_alpha(cr, alpha);
        }
    }
    cairo_restore(cr);
}

}  // namespace engine
