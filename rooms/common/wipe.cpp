/*
 * Works out what one touch move of a held tool does to the dirt under the hit marker, and keeps
 * the tool's sounds in step with it. Progress is stored in the dirt sprites themselves, as opacity
 * and, in the flight rooms, rotation, so the same sprites are tested again on the next move. The
 * skeleton rooms' step counts clears in the room's count_ and ends the stage itself, while the
 * flight rooms' step only reports clears to its caller. Rub sounds are spaced by a delay running
 * on a node, and WorkSound instead holds one loop that is paused and resumed.
 */
#include "rooms/common/wipe.h"

#include <algorithm>

#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "rooms/common/flight_room.h"
#include "rooms/common/room_scene.h"
#include "services/hand_indication.h"

using namespace engine;

namespace room {

namespace {

// The burst over a dirt that has just been cleared.
constexpr float kClearBurst = 0.5f;

}  // namespace

// ---- the work sound -------------------------------------------------------------------------------

void WorkSound::Start() {
    // The old loop is stopped first, because the next line overwrites id_ and nothing here could
    // reach that loop afterwards.
    audio().stopEffect(id_);
    id_ = audio().playEffect(file_, true);
    audio().pauseEffect(id_);
}

void WorkSound::Resume() {
    audio().resumeEffect(id_);
}

void WorkSound::Pause() {
    audio().pauseEffect(id_);
}

void WorkSound::Stop() {
    audio().stopEffect(id_);
}

// ---- wipe stage -------------------------------------------------------------------------------

WipeOutcome RoomScene::Wipe_Step(WipeStage& s, const RubEveryDirt* every) {
    const bool everyDirt = every != nullptr;
    Rect marker = hitMarker_->getBoundingBox();
    WipeOutcome out;
    bool clearedOne = false;
    for (Sprite* d : s.dirts) {
        if (!d->getBoundingBox().intersectsRect(marker)) continue;
        // Read before the opacity drops, so the clear test for RubEveryDirt sees the state from
        // before this move.
        bool live = s.live(d);
        if (!live && !everyDirt) continue;
        hand()->HideArrow1();
        if (live) {
            // Worked out as an int and floored at 0, since the cast would wrap: opacity 3 with a
            // step of 5 gives 0, not 254.
            d->setOpacity(uint8_t(std::max(0, int(d->getOpacity()) - s.step)));
            bar_->setPercentage(bar_->getPercentage() + s.barIncrement);
            if (!everyDirt) {
                ++wipeCounter_;
                log("temp_cnt %d", wipeCounter_);
            }
        }
        Rub_Guard(s, every);
        out.dirt = d;
        // A dirt clears on the move that takes it to its clear value; rubbing every overlapped dirt,
        // on the first move after it has stopped being live.
        bool clears = everyDirt ? !live && !s.cleared(d) : s.cleared(d);
        if (clears) {
            s.markCleared(d);
            hand()->Particle(d->getPosition(), everyDirt ? every->clearDelay : kClearBurst, false);
            ++count_;
            if (!everyDirt) show_arrow_hint();
            clearedOne = true;
        }
        // Otherwise a move works on one dirt only, the first live one in list order, and the bar
        // rises by at most one increment.
        if (!everyDirt) break;
    }
    if (!out.dirt) return {};
    out.result = clearedOne ? WipeResult::Cleared : WipeResult::Rubbed;
    // The end is tested only on a move that cleared something, so rubbing clean dirt can't
    // complete the stage again.
    if (!clearedOne || count_ < s.total) return out;

    hand()->HideArrow1();
    if (!everyDirt) {
        hitMarker_->setScale(1);
        audio().stopEffect(rubId_);
    }
    if (!everyDirt) bar_->setPercentage(100);
    Stop_Particle(s.particle);
    count_ = 0;
    Let_Go();
    out.result = WipeResult::Completed;
    return out;
}

// The guard is a bare delay: while it runs the node has a running action and no new sound starts.
// Any other action on that node holds the sound back too.
void RoomScene::Rub_Guard(WipeStage& s, const RubEveryDirt* every) {
    // The rub sound starts again only once its guard has run out.
    Node* guardOn = every ? every->guardOn : nullptr;
    const float particleGuard = every ? every->particleGuard : 0;
    Node* guard = guardOn ? guardOn : background();
    if (guard->getNumberOfRunningActions() == 0) {
        rubId_ = audio().playEffect(s.rubSound);
        guard->runAction(DelayTime::create(s.guard));
        if (s.particle && particleGuard <= 0) {
            s.particle->resetSystem();
            s.particle->setVisible(true);
        }
    }
    // A particle with a guard of its own restarts on that guard's rhythm.
    if (s.particle && particleGuard > 0 && s.particle->getNumberOfRunningActions() == 0) {
        s.particle->resetSystem();
        s.particle->setVisible(true);
        s.particle->runAction(DelayTime::create(particleGuard));
    }
}

// ---- the wipe -------------------------------------------------------------------------------------

int FlightRoom::Wipe_Step(Wipe& wipe) {
    int clearedNow = 0;
    Rect marker = hitMarker_->getBoundingBox();
    for (int i = 1; i <= int(wipe.dirts.size()); ++i) {
        Sprite* d = wipe.dirts[i - 1];
        Sprite* box = wipe.boxes.empty() ? d : wipe.boxes[i - 1];
        // Rotation doubles as the done mark, so a dirt must start at rotation 0 to be wiped at
        // all.
        if (d->getRotation() != 0 || !marker.intersectsRect(box->getBoundingBox())) continue;
        Sprite* over = wipe.arrows.empty() ? arrow(i) : wipe.arrows[i - 1];
        if (wipe.sound) wipe.sound->Resume();
        if (over) over->setVisible(false);
        int level = d->getOpacity();
        // With the default step -2 and clearAt 4, level 6 drops to 4 on one move, and the next
        // move that meets the dirt clears it.
        bool working = wipe.step < 0 ? level > wipe.clearAt : level < wipe.clearAt;
        if (working) {
            if (wipe.particle) wipe.particle->setVisible(true);
            d->setOpacity(uint8_t(level + wipe.step));
            bar_->setPercentage(bar_->getPercentage() + wipe.barIncrement);
            if (wipe.onWork) wipe.onWork(i);
            continue;
        }
        if (wipe.sound) wipe.sound->Pause();
        d->setRotation(kDoneRotation);
        if (wipe.particle) wipe.particle->setVisible(false);
        ++wipe.cleared;
        ++clearedNow;
        if (wipe.onClear) {
            wipe.onClear(i);
            continue;
        }
        Vec2 at = wipe.burstOnArrow && over ? over->getPosition() : d->getPosition();
        Praise(wipe.burstType, at);
    }
    // Only this move's clears are returned; wipe.cleared holds the running total.
    return clearedNow;
}

}  // namespace room
