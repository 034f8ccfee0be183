// A particle effect node: an emitter that runs a designer effect file (see particle_config.h) and
// draws its particles as tinted, scaled, turned copies of one small picture. It is updated by its
// own per-frame update, so it stops with a pause and under a pushed scene like everything else, and
// every variance comes from the engine's seeded random generator, so runs repeat exactly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_config.h"

typedef struct _cairo_pattern cairo_pattern_t;

namespace engine {

class ParticleSystem : public Node {
public:
    // From an effect file on the asset path. A missing or unreadable file logs once per name and
    // gives the default burst, so something still shows. Starts emitting at once.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithConfig(const ParticleConfig& config);
    // Forgets the effect files read so far (and which missing ones were reported).
    static void clearCache();

    ParticleSystem();
    ~ParticleSystem() override;

    // ---- emission --------------------------------------------------------------------------
    // Starts again from nothing: living particles go, the duration counts from now.
    void resetSystem();
    void start() { resetSystem(); }
    // Stops emitting; living particles finish their lives.
    void stopSystem();
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return particles_.size(); }
    // When set, the node leaves its parent once it has stopped emitting and its last particle died.
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void setDuration(float seconds) { config_.duration = seconds; }
    float getDuration() const { return config_.duration; }
    // Particles alive at most; the emission rate is kept.
    void setTotalParticles(int n);
    int getTotalParticles() const { return totalParticles_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    float getEmissionRate() const { return emissionRate_; }
    void setPositionType(ParticlePositionType t) { config_.positionType = t; }
    ParticlePositionType getPositionType() const { return config_.positionType; }

    // ---- the effect's settings (read at each particle's birth) --------------------------------
    const ParticleConfig& config() const { return config_; }
    ParticleConfig& config() { return config_; }
    EmitterMode getEmitterMode() const { return config_.mode; }
    float getLife() const { return config_.life; }
    float getAngle() const { return config_.angle; }
    float getSpeed() const { return config_.speed; }
    Vec2 getGravity() const { return config_.gravity; }
    Vec2 getSourcePosition() const { return config_.sourcePosition; }
    Vec2 getPosVar() const { return config_.posVar; }
    float getStartSize() const { return config_.startSize; }
    float getEndSize() const { return config_.endSize; }
    float getStartRadius() const { return config_.maxRadius; }
    float getEndRadius() const { return config_.minRadius; }
    float getRotatePerSecond() const { return config_.rotatePerSecond; }
    void setStartColor(Color4F c) { config_.startColor = c; }
    Color4F getStartColor() const { return config_.startColor; }
    void setStartColorVar(Color4F c) { config_.startColorVar = c; }
    void setEndColor(Color4F c) { config_.endColor = c; }
    Color4F getEndColor() const { return config_.endColor; }
    void setEndColorVar(Color4F c) { config_.endColorVar = c; }
    void setBlendFunc(BlendFunc f) { config_.blend = f; }
    BlendFunc getBlendFunc() const { return config_.blend; }
    // The picture every particle is drawn with (the soft dot when none was found).
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }

    // ---- what is alive, for tests and tools ---------------------------------------------------
    // Each living particle's centre in this node's space, as it would be drawn now.
    std::vector<Vec2> particlePositions() const;

    void onEnter() override;
    void update(float dt) override;
    void draw(Canvas& canvas, const Affine& toCanvas) override;
    std::string pictureName() const override { return file_; }

private:
    struct Particle {
        Vec2 pos;     // offset from the emitter's origin at birth, in this node's units
        Vec2 origin;  // the emitter's origin at birth: in the world (free) or the parent (relative)
        Color4F color, deltaColor;
        float size, deltaSize;
        float rotation, deltaRotation;
        float timeToLive;
        // Gravity mode.
        Vec2 dir;
        float radialAccel, tangentialAccel;
        // Radius mode.
        Vec2 base;
        float angle, degreesPerSecond, radius, deltaRadius;
    };

    void applyConfig(const ParticleConfig& config, Texture* texture, const std::string& file);
    void addParticle();
    void advance(Particle& p, float dt) const;
    // Maps a particle's birth origin into this node's space as it stands now.
    Affine originToNode() const;
    cairo_pattern_t* tintedPattern(float r, float g, float b);
    void dropPatterns();

    ParticleConfig config_;
    std::string file_;
    std::vector<Particle> particles_;
    int totalParticles_ = 0;
    float emissionRate_ = 0;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
    bool autoRemove_ = false;

    RefPtr<Texture> texture_;
    bool whiteTexture_ = true;  // white with alpha only: tinting is a solid colour through its alpha
    cairo_pattern_t* pattern_ = nullptr;
    // Tinted copies of a coloured picture, keyed by the quantised tint.
    struct Tinted {
        uint16_t key;
        cairo_pattern_t* pattern;
    };
    std::vector<Tinted> tinted_;
};

}  // namespace engine
