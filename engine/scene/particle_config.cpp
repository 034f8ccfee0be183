#include "engine/scene/particle_config.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <map>

#include "engine/base/format.h"

namespace engine {
namespace {

// One value of the dictionary: numbers keep their text too, so a key written as <string>12</string>
// still reads as a number.
struct PlistValue {
    std::string text;
    bool isBool = false;
    bool boolValue = false;
};

class PlistDict {
public:
    explicit PlistDict(std::map<std::string, PlistValue> values) : values_(std::move(values)) {}

    bool has(const char* key) const { return values_.count(key) != 0; }

    float number(const char* key, float fallback) const {
        auto it = values_.find(key);
        if (it == values_.end()) return fallback;
        if (it->second.isBool) return it->second.boolValue ? 1.f : 0.f;
        const char* s = it->second.text.c_str();
        char* end = nullptr;
        double v = std::strtod(s, &end);
        return end == s ? fallback : static_cast<float>(v);
    }
    // The first of several spellings that the file holds.
    float number(std::initializer_list<const char*> keys, float fallback) const {
        for (const char* k : keys)
            if (has(k)) return number(k, fallback);
        return fallback;
    }
    // A number kept within [lo, hi]; one out of range, or not finite, is clamped (or falls back) and
    // noted, so the effect can say once what it changed.
    float bounded(const char* key, float fallback, float lo, float hi) {
        float v = number(key, fallback);
        if (!std::isfinite(v)) {
            note(key, v, fallback);
            return fallback;
        }
        float c = std::clamp(v, lo, hi);
        if (c != v) note(key, v, c);
        return c;
    }
    float bounded(std::initializer_list<const char*> keys, float fallback, float lo, float hi) {
        for (const char* k : keys)
            if (has(k)) return bounded(k, fallback, lo, hi);
        return fallback;
    }
    // A whole-number code (an emitter type, a blend factor): anything out of int's reach reads as
    // the fallback.
    int code(const char* key, int fallback) const {
        float v = number(key, static_cast<float>(fallback));
        return std::isfinite(v) && std::fabs(v) < 1e9f ? static_cast<int>(v) : fallback;
    }
    Color4F boundedColour(const std::string& prefix, Color4F fallback, float lo) {
        return {bounded((prefix + "Red").c_str(), fallback.r, lo, 1),
                bounded((prefix + "Green").c_str(), fallback.g, lo, 1),
                bounded((prefix + "Blue").c_str(), fallback.b, lo, 1),
                bounded((prefix + "Alpha").c_str(), fallback.a, lo, 1)};
    }
    const std::string& clamped() const { return clamped_; }
    void note(const char* key, float from, float to) {
        if (!clamped_.empty()) clamped_ += ", ";
        clamped_ += format("%s %g to %g", key, from, to);
    }

    std::string text(const char* key) const {
        auto it = values_.find(key);
        return it == values_.end() ? std::string() : it->second.text;
    }

private:
    std::map<std::string, PlistValue> values_;
    std::string clamped_;
};

// What an effect may ask for. Real effects stay far inside these; a file beyond them would take the
// memory or the time of the whole game (a million particles), or throw particles so far that they
// cannot be drawn.
constexpr float kMaxParticles = 5000;
constexpr float kMaxSeconds = 3600;    // an emission's duration
constexpr float kMaxLife = 60;         // one particle's life
constexpr float kMaxDistance = 10000;  // positions, variances, radii (design units)
constexpr float kMaxSize = 2048;
constexpr float kMaxSpeed = 5000;     // units a second
constexpr float kMaxAccel = 10000;    // units a second squared
constexpr float kMaxDegrees = 36000;  // angles, spins, turns a second
// And the effect as a whole: each particle paints about its size squared, so all of them together
// may cover at most this much in a frame (sixteen whole frames' worth of the design's 1024 x 768,
// a few milliseconds of drawing), however each value is set.
constexpr float kMaxEffectArea = 16 * 1024 * 768;

void fail(std::string* error, const char* why) {
    if (error) *error = why;
}

}  // namespace

BlendFactor blendFactorFromGL(int value, BlendFactor fallback) {
    switch (value) {
        case 0:
            return BlendFactor::Zero;
        case 1:
            return BlendFactor::One;
        case 0x300:
            return BlendFactor::SrcColor;
        case 0x301:
            return BlendFactor::OneMinusSrcColor;
        case 0x302:
            return BlendFactor::SrcAlpha;
        case 0x303:
            return BlendFactor::OneMinusSrcAlpha;
        case 0x304:
            return BlendFactor::DstAlpha;
        case 0x305:
            return BlendFactor::OneMinusDstAlpha;
        case 0x306:
            return BlendFactor::DstColor;
        case 0x307:
            return BlendFactor::OneMinusDstColor;
        default:
            return fallback;
    }
}

bool parseParticlePlist(const std::string& xml, ParticleConfig& out, std::string* error,
                        std::string* clamped) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        fail(error, "not well-formed XML");
        return false;
    }
    const tinyxml2::XMLElement* dict = doc.FirstChildElement("plist");
    dict = dict ? dict->FirstChildElement("dict") : doc.FirstChildElement("dict");
    if (!dict) {
        fail(error, "no <plist><dict>");
        return false;
    }
    std::map<std::string, PlistValue> values;
    for (const tinyxml2::XMLElement* e = dict->FirstChildElement("key"); e;
         e = e->NextSiblingElement("key")) {
        const tinyxml2::XMLElement* v = e->NextSiblingElement();
        if (!v || !e->GetText()) continue;
        PlistValue pv;
        std::string kind = v->Name();
        if (kind == "true" || kind == "false") {
            pv.isBool = true;
            pv.boolValue = kind == "true";
        } else if (v->GetText()) {
            pv.text = v->GetText();
        }
        values[e->GetText()] = std::move(pv);
    }
    PlistDict d(std::move(values));
    if (!d.has("maxParticles") || !d.has("particleLifespan")) {
        fail(error, "no maxParticles or particleLifespan");
        return false;
    }

    ParticleConfig c;
    c.mode = d.code("emitterType", 0) == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    c.duration = d.bounded("duration", -1, -1, kMaxSeconds);
    c.maxParticles = static_cast<int>(d.bounded("maxParticles", 0, 0, kMaxParticles));
    c.life = d.bounded("particleLifespan", 0, 0, kMaxLife);
    c.lifeVar = d.bounded("particleLifespanVariance", 0, -kMaxLife, kMaxLife);
    c.angle = d.bounded("angle", 0, -kMaxDegrees, kMaxDegrees);
    c.angleVar = d.bounded("angleVariance", 0, -kMaxDegrees, kMaxDegrees);
    c.sourcePosition = {d.bounded("sourcePositionx", 0, -kMaxDistance, kMaxDistance),
                        d.bounded("sourcePositiony", 0, -kMaxDistance, kMaxDistance)};
    c.posVar = {d.bounded("sourcePositionVariancex", 0, -kMaxDistance, kMaxDistance),
                d.bounded("sourcePositionVariancey", 0, -kMaxDistance, kMaxDistance)};
    c.startColor = d.boundedColour("startColor", {1, 1, 1, 1}, 0);
    c.startColorVar = d.boundedColour("startColorVariance", {0, 0, 0, 0}, -1);
    c.endColor = d.boundedColour("finishColor", {1, 1, 1, 1}, 0);
    c.endColorVar = d.boundedColour("finishColorVariance", {0, 0, 0, 0}, -1);
    c.startSize = d.bounded("startParticleSize", 0, -kMaxSize, kMaxSize);
    c.startSizeVar = d.bounded("startParticleSizeVariance", 0, -kMaxSize, kMaxSize);
    c.endSize = d.bounded("finishParticleSize", -1, -kMaxSize, kMaxSize);
    c.endSizeVar = d.bounded("finishParticleSizeVariance", 0, -kMaxSize, kMaxSize);
    float biggest = std::max(std::fabs(c.startSize) + std::fabs(c.startSizeVar),
                             std::fabs(c.endSize) + std::fabs(c.endSizeVar));
    if (biggest > 0 && c.maxParticles * biggest * biggest > kMaxEffectArea) {
        int most = std::max(1, static_cast<int>(kMaxEffectArea / (biggest * biggest)));
        d.note("maxParticles", static_cast<float>(c.maxParticles), static_cast<float>(most));
        c.maxParticles = most;
    }
    c.startSpin = d.bounded("rotationStart", 0, -kMaxDegrees, kMaxDegrees);
    c.startSpinVar = d.bounded("rotationStartVariance", 0, -kMaxDegrees, kMaxDegrees);
    c.endSpin = d.bounded("rotationEnd", 0, -kMaxDegrees, kMaxDegrees);
    c.endSpinVar = d.bounded("rotationEndVariance", 0, -kMaxDegrees, kMaxDegrees);

    c.speed = d.bounded("speed", 0, -kMaxSpeed, kMaxSpeed);
    c.speedVar = d.bounded("speedVariance", 0, -kMaxSpeed, kMaxSpeed);
    c.gravity = {d.bounded("gravityx", 0, -kMaxAccel, kMaxAccel),
                 d.bounded("gravityy", 0, -kMaxAccel, kMaxAccel)};
    c.radialAccel = d.bounded("radialAcceleration", 0, -kMaxAccel, kMaxAccel);
    c.radialAccelVar =
        d.bounded({"radialAccelVariance", "radialAccelerationVariance"}, 0, -kMaxAccel, kMaxAccel);
    c.tangentialAccel = d.bounded("tangentialAcceleration", 0, -kMaxAccel, kMaxAccel);
    c.tangentialAccelVar =
        d.bounded({"tangentialAccelVariance", "tangentialAccelerationVariance"}, 0, -kMaxAccel, kMaxAccel);

    c.maxRadius = d.bounded("maxRadius", 0, -kMaxDistance, kMaxDistance);
    c.maxRadiusVar = d.bounded("maxRadiusVariance", 0, -kMaxDistance, kMaxDistance);
    c.minRadius = d.bounded("minRadius", 0, -kMaxDistance, kMaxDistance);
    c.minRadiusVar = d.bounded("minRadiusVariance", 0, -kMaxDistance, kMaxDistance);
    c.rotatePerSecond = d.bounded("rotatePerSecond", 0, -kMaxDegrees, kMaxDegrees);
    c.rotatePerSecondVar = d.bounded("rotatePerSecondVariance", 0, -kMaxDegrees, kMaxDegrees);

    switch (d.code("positionType", 0)) {
        case 1:
            c.positionType = ParticlePositionType::Relative;
            break;
        case 2:
            c.positionType = ParticlePositionType::Grouped;
            break;
        default:
            c.positionType = ParticlePositionType::Free;
            break;
    }
    c.blend.src = blendFactorFromGL(d.code("blendFuncSource", 0x302), BlendFactor::SrcAlpha);
    c.blend.dst = blendFactorFromGL(d.code("blendFuncDestination", 0x303), BlendFactor::OneMinusSrcAlpha);
    c.textureFileName = d.text("textureFileName");
    c.textureImageData = d.text("textureImageData");
    if (clamped) *clamped = d.clamped();
    out = std::move(c);
    return true;
}

ParticleConfig defaultParticleBurst() {
    ParticleConfig c;
    c.mode = EmitterMode::Gravity;
    c.duration = 0.4f;
    c.maxParticles = 40;  // 80 a second for 0.4 s: about 32 particles
    c.life = 0.5f;
    c.lifeVar = 0.2f;
    c.angle = 90;
    c.angleVar = 180;
    c.speed = 140;
    c.speedVar = 50;
    c.gravity = {0, -150};
    c.posVar = {6, 6};
    c.startColor = {1, 0.9f, 0.5f, 1};
    c.startColorVar = {0, 0.1f, 0.3f, 0};
    c.endColor = {1, 0.6f, 0.3f, 0};
    c.startSize = 18;
    c.startSizeVar = 6;
    c.endSize = 4;
    c.blend = {BlendFactor::SrcAlpha, BlendFactor::One};
    return c;
}

}  // namespace engine
