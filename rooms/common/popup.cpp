/*
 * Builds the opening and closing of both popup looks out of timed actions run on the popup's node.
 * A BackdropPopup needs Build before Open or Close_Action, since both use the sprites made there.
 * Its backdrop fades through an action of its own, so the layer's sequence never waits for the
 * fade.
 */
#include "rooms/common/popup.h"

#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

using namespace engine;

namespace room {

namespace {

// The skeleton rooms' popup.
constexpr float kPopupMove = 0.5f;

// The flight rooms' popup.
constexpr const char* kPopUpOpenSound = "pop_up_open.mp3";
constexpr float kPopupFirstDelay = 0.1f;
constexpr float kBackdropFade = 0.5f;
constexpr float kPopupGrowDelay = 0.4f;
constexpr float kPopupScaleTime = 0.7f;
constexpr float kPopupSettle = 0.5f;

}  // namespace

void Open_Popup(Node* popup, const char* sound) {
    audio().playEffect(sound);
    popup->runAction(Spawn::create(EaseBackIn::create(MoveTo::create(kPopupMove, {0, 0})),
                                   ScaleTo::create(kPopupMove, 1.0f)));
}

// With a delay of 1 s the sound starts at 1 s and `then` runs at 1.5 s, once the shrink is over.
void Close_Popup(Node* popup, float delay, std::function<void()> then) {
    popup->runAction(Sequence::create(DelayTime::create(delay),
                                      CallFunc::create([] { audio().playEffect(kPopupCloseSound); }),
                                      Spawn::create(EaseBackOut::create(MoveTo::create(kPopupMove, {0, 0})),
                                                    ScaleTo::create(kPopupMove, 0.0f)),
                                      CallFunc::create(std::move(then))));
}

Node* BackdropPopup::Build(Node* room, const char* backdrop) {
    backdrop_ = Sprite::create(backdrop);
    backdrop_->setPosition(512, 384);
    backdrop_->setOpacity(0);
    room->addChild(backdrop_);
    layer_ = Layer::create();
    layer_->setPosition(kPopupParked);
    layer_->setScale(0);
    room->addChild(layer_);
    return layer_;
}

// Timeline: the fade starts at 0.1 s, growth and sound at 0.5 s, full size comes at 1.2 s and
// `then` runs at 1.7 s.
void BackdropPopup::Open(std::function<void()> then) {
    // The jump from the parking place does not show, because the layer is still at scale 0.
    layer_->setPosition(0, 0);
    Sprite* backdrop = backdrop_;
    layer_->runAction(Sequence::create(
        DelayTime::create(kPopupFirstDelay),
        CallFunc::create([backdrop] { backdrop->runAction(FadeTo::create(kBackdropFade, 255)); }),
        DelayTime::create(kPopupGrowDelay),
        Spawn::create(ScaleTo::create(kPopupScaleTime, 1),
                      CallFunc::create([] { audio().playEffect(kPopUpOpenSound); })),
        DelayTime::create(kPopupSettle), CallFunc::create(std::move(then))));
}

// The caller must run the result on layer(), as the scaling acts on whichever node runs it. It
// finishes when the fade begins, 0.5 s before the backdrop is clear.
FiniteTimeAction* BackdropPopup::Close_Action() {
    Sprite* backdrop = backdrop_;
    return Sequence::create(
        Spawn::create(ScaleTo::create(kPopupScaleTime, 0),
                      CallFunc::create([] { audio().playEffect(kPopupCloseSound); })),
        CallFunc::create([backdrop] { backdrop->runAction(FadeTo::create(kBackdropFade, 0)); }));
}

}  // namespace room
