#include "rooms/common/decorate_stage.h"

#include <algorithm>

#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/format.h"
#include "rooms/common/room_scene.h"
#include "services/coin_panel.h"
#include "services/hand_indication.h"
#include "services/pixel_collision.h"
#include "services/sound_action.h"

using namespace engine;

namespace room {

namespace {

constexpr float kThumbStagger = 0.2f;
constexpr float kThumbFlight = 0.26f;
constexpr float kPulseStep = 0.2f;
constexpr float kChosenPulse = 1.05f;
constexpr float kParticleDelay = 0.5f;
constexpr float kCloseDelay = 0.5f;
constexpr const char* kHintKey = "decor:Show_Change_Item_Hint";

}  // namespace

void DecorateStage::Setup(RoomScene* room, const DecorTables& tables, std::vector<Sprite*> items, Node* busy,
                          int thumbZ) {
    room_ = room;
    busy_ = busy ? busy : room->busyTimer();
    tables_ = tables;
    items_ = std::move(items);
    changed_.assign(items_.size(), false);
    for (int j = 1; j <= tables_.thumbs; ++j) {
        Sprite* t = Sprite::create(tables_.firstThumb);
        t->setPosition(kParked);
        room_->addChild(t, thumbZ);
        thumbs_.push_back(t);
    }
}

bool DecorateStage::allChanged() const {
    for (bool c : changed_)
        if (!c) return false;
    return !changed_.empty();
}

bool DecorateStage::complete() const {
    if (completeWith_ <= 0) return allChanged();
    for (int k = 1; k <= completeWith_ && k <= int(changed_.size()); ++k)
        if (!changed_[k - 1]) return false;
    return true;
}

bool DecorateStage::isBusy() const {
    return busy_ && busy_->getNumberOfRunningActions() > 0;
}

void DecorateStage::Show_Change_Item_Hint() {
    const std::vector<Sprite*>& tapped = openers_.empty() ? items_ : openers_;
    for (int k = 1; k <= int(tapped.size()); ++k) {
        tapped[k - 1]->setTag(kTagFree);
        if (!changed_[k - 1] && k <= int(tables_.arrows.size()))
            room_->hand()->Arrow2Indi(tables_.arrows[k - 1], tables_.arrowDelay, 1.0f, -1, k);
    }
}

bool DecorateStage::Item_Tap(Vec2 p) {
    const std::vector<Sprite*>& tapped = openers_.empty() ? items_ : openers_;
    for (int k = 1; k <= int(tapped.size()); ++k) {
        Sprite* it = tapped[k - 1];
        // The cheap conditions first: the pixel test draws the item.
        if (isBusy() || k == open_ || it->getTag() != kTagFree || decorTapsEnabled != 1) continue;
        bool hit = tables_.pixelExact ? PixelCollision::getInstance()->collidesWithPoint(it, p)
                                      : it->getBoundingBox().containsPoint(p);
        if (!hit) continue;
        audio().playEffect(kTapSound);
        open_ = k;
        if (tables_.hideAllArrows) {
            room_->hand()->HideAllArrow2(int(items_.size()));
        } else {
            for (int a = 1; a <= int(tables_.arrows.size()); ++a)
                room_->hand()->HideArrow2(a);
        }
        if (onOpened) onOpened(k);
        Open_Change_Thumb();
        return true;
    }
    return false;
}

void DecorateStage::Open_Change_Thumb() {
    int k = open_;
    if (k < 1) return;
    for (int j = 1; j <= flown(); ++j) {
        Sprite* t = thumbs_[j - 1];
        t->stopAllActions();
        t->setScale(1);
        t->setPosition(kParked);
        t->setTexture(format(tables_.thumbFormat, k, j));
        t->runAction(
            Sequence::create(DelayTime::create(kThumbStagger * j), Place::create(place(k)),
                             Spawn::create(EaseBounceOut::create(MoveTo::create(kThumbFlight, fan(k, j))),
                                           SoundAction::create(kEntrySound, kThumbFlight))));
    }
    busy_->runAction(DelayTime::create(tables_.busyOpen));
}

bool DecorateStage::Thumb_Tap(Vec2 p) {
    if (open_ < 1) return false;
    for (int j = 1; j <= flown(); ++j) {
        Sprite* t = thumbs_[j - 1];
        if (t->getBoundingBox().containsPoint(p) && !isBusy() && t->getNumberOfRunningActions() == 0 &&
            t->getTag() == kTagFree) {
            choose(j);
            return true;
        }
    }
    return false;
}

void DecorateStage::choose(int j) {
    int k = open_;
    changed_[k - 1] = true;
    audio().playEffect(kTapSound);
    for (int f = 1; f <= flown(); ++f) {
        thumbs_[f - 1]->setScale(1);
        thumbs_[f - 1]->stopAllActions();
    }
    thumbs_[j - 1]->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(kPulseStep, kChosenPulse), ScaleTo::create(kPulseStep, 1.0f))));
    if (k <= int(defaults_.size()) && defaults_[k - 1]) defaults_[k - 1]->setVisible(false);
    Sprite* it = items_[k - 1];
    it->setTexture(format(tables_.useFormat, k, j));
    it->setVisible(true);
    if (onChosen) onChosen(k, j);
    busy_->runAction(DelayTime::create(tables_.busyChoose));
    if (tables_.praise) room_->hand()->Particle(place(k), kParticleDelay, false);
    if (closeAfterChoice_) Hide_Change_Thumb(kCloseDelay);
    if (complete() && !nextShown_) {
        nextShown_ = true;
        if (onAllChanged) {
            onAllChanged();
        } else {
            room_->coins()->Enter_Next_Btn();
        }
    }
}

void DecorateStage::Hide_Change_Thumb(float d) {
    for (int f = 1; f <= flown(); ++f) {
        thumbs_[f - 1]->runAction(Sequence::create(DelayTime::create(d), CallFuncN::create([this](Node* n) {
                                                       n->stopAllActions();
                                                       n->setPosition(kParked);
                                                       open_ = 0;
                                                   })));
    }
    room_->scheduleOnce([this](float) { Show_Change_Item_Hint(); }, kHintKey, d);
}

}  // namespace room
