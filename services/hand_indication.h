// The hint layer every room and sub-scene lays over itself: a pointing hand that moves, blinks or
// taps over the next target, a second hand that carries a tool's picture, bobbing arrows and ring
// markers, particle bursts with their sound, and the praise voices that follow a finished task in
// a fixed rotation. It takes no input; the scenes drive it from their own handlers. Every position
// is in design units in the layer's space, which is the screen (the layer sits at the origin).
//
// Repeat counts are unsigned: the scenes pass -1 to repeat until the hint is hidden. Arrows are
// numbered 1 to 15 and ring markers 1 to 20; any other index is logged and ignored.
#pragma once

#include <array>

#include "engine/base/geometry.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

class Hand_Indication : public engine::Layer {
public:
    static constexpr int kArrowCount = 15;
    static constexpr int kRingCount = 20;

    static Hand_Indication* create();
    // A plain scene holding one hint layer.
    static engine::Scene* createScene();
    bool init() override;

    // ---- hand hints -------------------------------------------------------------------------
    // The hand from `from` to `to`, once a cycle, fading out at the end; parked after n cycles.
    void OneWayMove(engine::Vec2 from, engine::Vec2 to, int rotation, float delay, float scale, int n);
    // The hand to `to` and back, n times.
    void TowWayMove(engine::Vec2 from, engine::Vec2 to, int rotation, float delay, float scale, int n);
    // The hand along p0 -> p1 -> p2, n times.
    void TwoMove(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2, int rotation, float delay, float scale,
                 int n);
    // Replaces whatever the hand does with n blinks at `pos`.
    void Blink(engine::Vec2 pos, int rotation, float delay, float scale, int n);
    // n presses at `pos`; the hand stays where it is afterwards.
    void TapEffect(engine::Vec2 pos, float delay, float scale, int n, int rotation);
    // The tool hand (give it the tool's picture first) carried to `to`: with a shake, plainly, or
    // with a turn.
    void OneWayMove_MoveTool(engine::Vec2 from, engine::Vec2 to, int rotation, float delay, float scale,
                             int n);
    void OneWayMove_Blink(engine::Vec2 from, engine::Vec2 to, int rotation, float delay, float scale, int n);
    void OneWayMove_Rotate(engine::Vec2 from, engine::Vec2 to, int rotation, float delay, float scale, int n);
    // Stops both hands, makes them transparent and parks them.
    void HideHand();

    // ---- arrows and ring markers -------------------------------------------------------------
    void Arrow1Indi(engine::Vec2 pos, float delay, float scale, int n);
    void HideArrow1();
    void Arrow2Indi(engine::Vec2 pos, float delay, float scale, int n, int index);
    // Leaves the arrow visible at opacity 0 (the next Arrow2Indi makes it opaque again).
    void HideArrow2(int index);
    // Arrows 1 to n become invisible.
    void HideAllArrow2(int n);
    void Round1Indi1(engine::Vec2 pos, float delay, float scale, int n, int index, int spare);
    void HideRound1(int index);
    void HideAllRound1(int n);

    // ---- celebration ---------------------------------------------------------------------------
    // A burst at `pos` after `delay`: the small one with the completion sound and a praise voice,
    // the big one with the full-screen sound. A second call of one kind within the delay makes both
    // call-backs restart the second system.
    void Particle(engine::Vec2 pos, float delay, bool big);
    // The same with its own pair of slots and its own big effect.
    void Particle1(engine::Vec2 pos, float delay, bool big);
    // The next praise voice, at most one per 1.6 s; app_cnt holds the one played last.
    void Appriciation();
    // Praise voice `index` (0 to 9) of the rotation; null outside it.
    static const char* Praise_Voice(int index);
    static constexpr int kPraiseVoiceCount = 10;

    // The hand that carries a tool's picture; the scene sets its texture before a tool hint.
    engine::Sprite* toolHand() const { return toolHand_; }
    engine::Sprite* hand() const { return hand_; }
    engine::Sprite* guardTimer() const { return guard_; }
    engine::Sprite* singleArrow() const { return arrow1_; }
    // Arrow or ring marker by its number; null outside the range.
    engine::Sprite* arrow(int index) const;
    engine::Sprite* ring(int index) const;

private:
    struct ParticleSlots {
        engine::ParticleSystem* small = nullptr;
        engine::ParticleSystem* big = nullptr;
    };
    void burst(ParticleSlots& slots, const char* bigPlist, const char* bigSound, engine::Vec2 pos,
               float delay, bool big);
    void placeHand(engine::Sprite* s, engine::Vec2 at, int rotation, float scale);
    void runArrow(engine::Sprite* arrow, engine::Vec2 pos, float delay, float scale, int n);
    static void park(engine::Sprite* s);

    engine::Sprite* guard_ = nullptr;
    engine::Sprite* hand_ = nullptr;
    engine::Sprite* toolHand_ = nullptr;
    engine::Sprite* arrow1_ = nullptr;
    std::array<engine::Sprite*, kArrowCount + 1> arrows_{};  // [0] unused
    std::array<engine::Sprite*, kRingCount + 1> rings_{};    // [0] unused
    ParticleSlots particle_;
    ParticleSlots particle1_;
};
