#include "engine/scene/particle_config.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <map>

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
    std::string text(const char* key) const {
        auto it = values_.find(key);
        return it == values_.end() ? std::string() : it->second.text;
    }
    Color4F colour(const std::string& prefix, Color4F fallback) const {
        return {number((prefix + "Red").c_str(), fallback.r), number((prefix + "Green").c_str(), fallback.g),
                number((prefix + "Blue").c_str(), fallback.b),
                number((prefix + "Alpha").c_str(), fallback.a)};
    }

private:
    std::map<std::string, PlistValue> values_;
};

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

bool parseParticlePlist(const std::string& xml, ParticleConfig& out, std::string* error) {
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
    c.mode = d.number("emitterType", 0) == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    c.duration = d.number("duration", -1);
    c.maxParticles = std::max(0, static_cast<int>(d.number("maxParticles", 0)));
    c.life = std::max(0.f, d.number("particleLifespan", 0));
    c.lifeVar = d.number("particleLifespanVariance", 0);
    c.angle = d.number("angle", 0);
    c.angleVar = d.number("angleVariance", 0);
    c.sourcePosition = {d.number("sourcePositionx", 0), d.number("sourcePositiony", 0)};
    c.posVar = {d.number("sourcePositionVariancex", 0), d.number("sourcePositionVariancey", 0)};
    c.startColor = d.colour("startColor", {1, 1, 1, 1});
    c.startColorVar = d.colour("startColorVariance", {0, 0, 0, 0});
    c.endColor = d.colour("finishColor", {1, 1, 1, 1});
    c.endColorVar = d.colour("finishColorVariance", {0, 0, 0, 0});
    c.startSize = d.number("startParticleSize", 0);
    c.startSizeVar = d.number("startParticleSizeVariance", 0);
    c.endSize = d.number("finishParticleSize", -1);
    c.endSizeVar = d.number("finishParticleSizeVariance", 0);
    c.startSpin = d.number("rotationStart", 0);
    c.startSpinVar = d.number("rotationStartVariance", 0);
    c.endSpin = d.number("rotationEnd", 0);
    c.endSpinVar = d.number("rotationEndVariance", 0);

    c.speed = d.number("speed", 0);
    c.speedVar = d.number("speedVariance", 0);
    c.gravity = {d.number("gravityx", 0), d.number("gravityy", 0)};
    c.radialAccel = d.number("radialAcceleration", 0);
    c.radialAccelVar = d.number({"radialAccelVariance", "radialAccelerationVariance"}, 0);
    c.tangentialAccel = d.number("tangentialAcceleration", 0);
    c.tangentialAccelVar = d.number({"tangentialAccelVariance", "tangentialAccelerationVariance"}, 0);

    c.maxRadius = d.number("maxRadius", 0);
    c.maxRadiusVar = d.number("maxRadiusVariance", 0);
    c.minRadius = d.number("minRadius", 0);
    c.minRadiusVar = d.number("minRadiusVariance", 0);
    c.rotatePerSecond = d.number("rotatePerSecond", 0);
    c.rotatePerSecondVar = d.number("rotatePerSecondVariance", 0);

    switch (static_cast<int>(d.number("positionType", 0))) {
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
    c.blend.src =
        blendFactorFromGL(static_cast<int>(d.number("blendFuncSource", 0x302)), BlendFactor::SrcAlpha);
    c.blend.dst = blendFactorFromGL(static_cast<int>(d.number("blendFuncDestination", 0x303)),
                                    BlendFactor::OneMinusSrcAlpha);
    c.textureFileName = d.text("textureFileName");
    c.textureImageData = d.text("textureImageData");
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
