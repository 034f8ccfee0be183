#include "shell/view_scale.h"

#include "engine/action/actions.h"
#include "engine/scene/node.h"
#include "shell/app_delegate.h"

void viewScale(engine::Node* node) {
    if (!node) return;
    AppDelegate::GetBannerHeight(node);
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(1.0f),
                                 engine::CallFunc::create([node] { AppDelegate::GetBannerHeight(node); }))));
}
