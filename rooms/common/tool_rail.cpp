// The skeleton's tool rail: the thumbs that wait off-screen, slide to their tool homes as their stage
// opens and leave once used, the drag proxies, the pick of a tool from its thumb, the tool following
// the finger and its glide home.
#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "rooms/common/room_scene.h"
#include "services/hand_indication.h"

using namespace engine;

namespace room {

void RoomScene::Build_Tools(std::span<const Tool> tools) {
    tools_.assign(tools.begin(), tools.end());
    for (const Tool& t : tools_) {
        Sprite* thumb = Sprite::create(t.thumb);
        thumb->setPosition(t.inPlace ? t.home : Vec2{kThumbOffX, t.home.y});
        if (t.inPlace) thumb->setTag(kTagGone);
        addChild(thumb, plan_.layout.thumbZ);
        thumbs_.push_back(thumb);
        if (t.dragsItself) {
            proxies_.push_back(thumb);
            continue;
        }
        Sprite* proxy = Sprite::create(t.proxy);
        proxy->setPosition(kParked);
        proxy->setVisible(false);
        addChild(proxy, plan_.layout.proxyZ);
        proxies_.push_back(proxy);
    }
}

void RoomScene::Adopt_Tool(Sprite* tool, Vec2 home) {
    tools_.push_back({.thumb = "", .proxy = nullptr, .home = home, .dragsItself = true});
    thumbs_.push_back(tool);
    proxies_.push_back(tool);
}

void RoomScene::Enter_Tool(int i, float d) {
    Sprite* t = thumb(i);
    if (!t) return;
    On_Enter_Tool(i);
    if (tools_[i - 1].inPlace) {
        // It has stood at its home since the set-up: unlocked at once, d plays no part.
        t->setTag(kTagFree);
        On_Tool_Arrived(i);
        return;
    }
    Vec2 home = toolHome(i);
    t->runAction(Sequence::create(
        DelayTime::create(d),
        Spawn::create(ActionEase::create(MoveTo::create(kToolSlide, home), plan_.layout.toolEntryEase),
                      CallFunc::create([] { audio().playEffect(kEntrySound); })),
        CallFunc::create([this, i] { On_Tool_Arrived(i); })));
}

void RoomScene::On_Tool_Arrived(int i) {
    if (i == pickup_.binTool && !pickup_.pieces.empty()) {
        if (Sprite* bin = proxy(i)) {
            bin->setPosition(pickup_.binSpot);
            bin->setVisible(true);
        }
    }
    show_hand_hint(i);
}

void RoomScene::Exit_Tool(int i, float d) {
    Sprite* t = thumb(i);
    if (!t) return;
    Vec2 away{plan_.layout.thumbLeaveX, toolHome(i).y};
    t->runAction(Sequence::create(DelayTime::create(d),
                                  Spawn::create(EaseBackIn::create(MoveTo::create(kToolSlide, away)),
                                                CallFunc::create([] { audio().playEffect(kEntrySound); }))));
}

bool RoomScene::Thumb_Ready(int i) const {
    Sprite* t = thumb(i);
    return t && t->getBoundingBox().containsPoint(touchPoint()) && t->getTag() == kTagFree && !isBusy();
}

void RoomScene::Pick_Tool(int i, Vec2 proxyAt, bool withBar) {
    Play(kTapSound);
    stage_ = i;
    hand()->HideHand();
    Busy_For(kPickBusy);
    thumb(i)->setVisible(false);
    Sprite* p = proxy(i);
    // The glide home must not hide the proxy in the hand; a rub guard on a tool dragged itself
    // runs on.
    p->stopActionByTag(kReturnGlideTag);
    p->setScale(1);
    p->setVisible(true);
    p->setPosition(proxyAt);
    Hold();
    show_arrow_hint();
    if (withBar) Enter_Progress_Bar();
}

void RoomScene::Follow_Finger(int i, const ToolMotion& m) {
    Sprite* p = proxy(i);
    p->setPosition(touchPoint() + m.proxyOffset);
    if (m.particle) m.particle->setPosition(p->getPosition() + m.particleOffset);
    hitMarker_->setPosition(p->getPosition() + m.markerOffset);
}

void RoomScene::Return_Tool(int i) {
    Sprite* p = proxy(i);
    Sprite* t = thumb(i);
    Action* glide = p->runAction(Sequence::create(MoveTo::create(kReturnGlide, toolHome(i)), Hide::create(),
                                                  CallFunc::create([t] { t->setVisible(true); })));
    glide->setTag(kReturnGlideTag);
}

}  // namespace room
