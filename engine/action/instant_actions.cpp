#include "engine/action/instant_actions.h"

#include "engine/action/action_support.h"
#include "engine/base/ref.h"
#include "engine/scene/node.h"

namespace engine {

Place* Place::create(Vec2 position) {
    return makeAction<Place>(position);
}
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

Show* Show::create() {
    return makeAction<Show>();
}
void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    return makeAction<Hide>();
}
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return makeAction<RemoveSelf>(cleanup);
}
void RemoveSelf::update(float) {
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    return makeAction<CallFunc>(std::move(fn));
}
void CallFunc::update(float) {
    if (!fn_) return;
    // The call may stop the action that holds this one and so release this one: stay alive until
    // the closure has returned.
    RefPtr<CallFunc> keep(this);
    fn_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    return makeAction<CallFuncN>(std::move(fn));
}
void CallFuncN::update(float) {
    if (!fn_) return;
    RefPtr<CallFuncN> keep(this);
    fn_(target_);
}

}  // namespace engine
