/*
 * Turns a drop into actions that run by themselves on the piece and its container, so both
 * functions return at once and keep no state. Fall_Into chains everything into one sequence, while
 * Drop_Into runs spin and hop side by side.
 */
#include "rooms/common/drop.h"

#include "engine/action/actions.h"
#include "rooms/common/constants.h"
#include "rooms/common/flight_room.h"
#include "rooms/common/motions.h"

using namespace engine;

namespace room {

namespace {

// The flight rooms' drop.
constexpr float kDropSpinTime = 0.3f;
constexpr float kDropHopDelay = 0.2f;
constexpr float kDropHopTime = 0.3f;
constexpr float kContainerPulseTime = 0.3f;
constexpr float kContainerPulse = 1.1f;

}  // namespace

void Fall_Into(Sprite* piece, FiniteTimeAction* rise, int z, FiniteTimeAction* fall, float time, float scale,
               std::vector<FiniteTimeAction*> tail) {
    // The depth changes between the two moves, so the piece rises at its old depth and falls at z.
    // `time` covers the spin and the scaling; `fall` brings its own duration.
    std::vector<FiniteTimeAction*> steps{
        rise, CallFunc::create([piece, z] { piece->setLocalZOrder(z); }),
        withSound({fall, RotateTo::create(time, kDropSpin), ScaleTo::create(time, scale)}, kBinCatchSound,
                  kBinCatchLength)};
    steps.insert(steps.end(), tail.begin(), tail.end());
    piece->runAction(Sequence::create(steps));
}

void Drop_Into(Sprite* piece, Vec2 at, float hopHeight, const std::vector<Node*>& container, Vec2 parkAt) {
    piece->setRotation(kDoneRotation);
    piece->setPosition(at);
    piece->setOpacity(kDone);
    piece->runAction(RotateTo::create(kDropSpinTime, kDropSpin));
    // The spin ends at 0.3 s and the hop runs from 0.2 to 0.5 s, so the piece is hidden and parked
    // while the container's 0.6 s pulse still runs.
    piece->runAction(Sequence::create(DelayTime::create(kDropHopDelay),
                                      JumpTo::create(kDropHopTime, at, hopHeight, 1), Hide::create(),
                                      Place::create(parkAt)));
    for (Node* part : container)
        part->runAction(Sequence::create(ScaleTo::create(kContainerPulseTime, kContainerPulse),
                                         ScaleTo::create(kContainerPulseTime, 1)));
}

}  // namespace room
