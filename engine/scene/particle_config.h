// What a particle effect is made of, as an effect designer writes it: one emitter's settings read
// from a property-list file (<plist><dict> of <key>/<real>/<integer>/<string> pairs). The game's
// effects are such files, so the keys and their meanings follow the designer format; a system node
// copies a config and runs it.
#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/render/blend.h"

namespace engine {

// Gravity mode moves particles by speed, gravity and accelerations; radius mode turns them about the
// emitter while the radius shrinks or grows.
enum class EmitterMode { Gravity = 0, Radius = 1 };

// Where living particles are kept when the emitter (or what holds it) moves.
enum class ParticlePositionType {
    Free,      // in the world: a moving emitter leaves a trail
    Relative,  // in the emitter's parent: they follow the parent, not the emitter's own moves
    Grouped,   // in the emitter: they move with it
};

struct ParticleConfig {
    EmitterMode mode = EmitterMode::Gravity;
    float duration = -1;  // seconds of emission; negative: endless
    int maxParticles = 0;
    float life = 0, lifeVar = 0;
    float angle = 0, angleVar = 0;  // degrees, counter-clockwise from +x
    Vec2 sourcePosition, posVar;
    Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 1}, endColorVar{0, 0, 0, 0};
    float startSize = 0, startSizeVar = 0;
    float endSize = -1, endSizeVar = 0;  // endSize -1: the start size throughout
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;  // degrees, clockwise

    // Gravity mode.
    float speed = 0, speedVar = 0;
    Vec2 gravity;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;

    // Radius mode: particles start at maxRadius and end at minRadius.
    float maxRadius = 0, maxRadiusVar = 0, minRadius = 0, minRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;  // degrees a second

    ParticlePositionType positionType = ParticlePositionType::Free;
    BlendFunc blend{BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
    std::string textureFileName;
    std::string textureImageData;  // base64 of a gzip-compressed PNG, as the file holds it

    // Particles born per second: every particle's place is taken again as it dies.
    float emissionRate() const { return life > 0 ? maxParticles / life : 0; }
};

// Reads a designer plist. False with a one-line reason when the text is not one. Values beyond what
// any effect needs are clamped to sane bounds; `clamped` lists those ("maxParticles 2e+09 to 5000").
bool parseParticlePlist(const std::string& xml, ParticleConfig& out, std::string* error = nullptr,
                        std::string* clamped = nullptr);

// A short finite burst of a few dozen soft particles: what a missing effect file shows instead.
ParticleConfig defaultParticleBurst();

// A GL blend-factor number (0, 1, 0x300..0x307) as a factor; unknown numbers give `fallback`.
BlendFactor blendFactorFromGL(int value, BlendFactor fallback);

}  // namespace engine
