#include "rooms/shop/shop_parts.h"

#include "engine/action/actions.h"
#include "engine/base/format.h"
#include "rooms/common/motions.h"

using namespace engine;

namespace shop {

namespace {

constexpr const char* kGirlJson = "girl.json";
constexpr const char* kGirlAtlas = "girl.atlas";
constexpr const char* kHappyAnimation = "happy_animation";
constexpr const char* kNormalAnimation = "normal_animation";
constexpr float kGirlScale = 0.5f;

constexpr const char* kPriceTagPicture = "SS_Price_Tag.png";
constexpr const char* kPriceFont = "arial.ttf";
constexpr float kPriceFontSize = 30;
constexpr float kPriceRotation = 40;

}  // namespace

SkeletonNode* Build_Girl(Node* parent, const GirlPlace& place) {
    SkeletonNode* girl = SkeletonNode::create(kGirlJson, kGirlAtlas, 1);
    girl->setPosition(place.at);
    parent->addChild(girl, place.z);
    girl->setTimeScale(place.timeScale);
    girl->setScale(kGirlScale);
    girl->addAnimation(0, kHappyAnimation, false);
    girl->addAnimation(0, kNormalAnimation, true);
    return girl;
}

Label* Add_Price_Tag(Sprite* item, int price) {
    Sprite* tag = Sprite::create(kPriceTagPicture);
    tag->setPosition(item->getContentSize().width * 0.5f, 0);
    item->addChild(tag);
    Label* label = Label::createWithSystemFont("100", kPriceFont, kPriceFontSize);
    Size tagSize = tag->getContentSize();
    label->setPosition(tagSize.width / 2, tagSize.height / 2);
    tag->addChild(label);
    label->setColor(Color3B::black());
    label->setRotation(kPriceRotation);
    label->setString(format("%d", price));
    return label;
}

void Raise_Next(Sprite* next, float delay) {
    room::raiseNext(next, kNextAt, delay);
}

bool Tap_Next(Sprite* next, Vec2 p, std::function<void()> then) {
    return room::tapNext(next, p, std::move(then));
}

}  // namespace shop
