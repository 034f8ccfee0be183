#include "services/story_view.h"

#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "services/game_state.h"
#include "services/levels.h"
#include "services/shared_constants.h"
#include "services/sound_action.h"

using namespace engine;
using shared::kEntrySound;
using shared::kEntrySoundLength;
using shared::kKeysDelay;
using shared::kTapSound;

namespace {

constexpr const char* kInstructionVoice = "instruction_sound_%d.mp3";
constexpr const char* kMoneyVoice = "Minstruction_sound_%d.mp3";

// Pictures, files and the label's look.
constexpr const char* kBackdropPicture = "Black_Bg.png";
constexpr const char* kGirlJson = "girl.json";
constexpr const char* kGirlAtlas = "girl.atlas";
constexpr const char* kBubblePicture = "SS_Ch_Popup.png";
constexpr const char* kWishDefault = "SS_Use_Toy_1.png";
constexpr float kWishDefaultScale = 0.7f;
constexpr const char* kPanelPicture = "SV_Txt_Panal.png";
constexpr const char* kButtonPicture = "SV_Skip.png";
constexpr const char* kFont = "GROBOLD.ttf";
constexpr float kFontSize = 36;
constexpr Size kLabelBox{670, 160};
constexpr Color3B kTextColour{177, 60, 19};
constexpr Color3B kLetterColour{106, 165, 65};

// Places, design units.
constexpr Vec2 kBackdropAt{512, 384};
constexpr Vec2 kGirlStart{-500, 530};
constexpr Vec2 kGirlAt{16, 530};
constexpr Vec2 kBubbleAt{330, 478};
constexpr Vec2 kBubbleAnchor{0.2f, 0.1f};
constexpr float kWishRaise = 20;  // above the bubble's centre
constexpr Vec2 kPanelAt{492, 70};
constexpr Vec2 kLabelAt{507, 25};
constexpr Vec2 kButtonStart{850, -500};
constexpr Vec2 kButtonAt{850, 124};

// Looks.
constexpr float kGirlScale = 0.5f;
constexpr float kGirlTimeScale = 0.4f;
constexpr uint8_t kButtonWaiting = 150;
constexpr uint8_t kButtonReady = 255;
constexpr int kBubbleZ = 3;
constexpr const char* kHappyAnimation = "happy_animation";
constexpr const char* kNormalAnimation = "normal_animation";

// Timings, seconds.
constexpr float kGirlSlide = 0.5f;
constexpr float kPanelUnroll = 0.5f;
constexpr float kButtonWait = 0.5f;
constexpr float kButtonRise = 0.5f;
constexpr float kTextAfter = 1.0f;
constexpr float kBubbleAfter = 1.0f;
constexpr float kBubbleGrow = 0.5f;
constexpr float kTypeTick = 0.1f;

// The level's stories and wish, from the level table.
const levels::Level* storyFor(int level) {
    return levels::level(level);
}

// The scenes a detour pushes live above the services; each registers its maker at start-up.
story_view::Scene_Maker gDetourMakers[] = {nullptr, nullptr, nullptr, nullptr};

}  // namespace

story_view* story_view::create() {
    return createAutoreleased<story_view>();
}

std::string story_view::Sentence_For(int level, int moneyStory) {
    const levels::Level* s = storyFor(level);
    if (!s) return {};
    return moneyStory == 0 ? s->instruction : s->money;
}

std::string story_view::Voice_For(int level, int moneyStory) {
    return moneyStory == 0 ? format(kInstructionVoice, level) : format(kMoneyVoice, level);
}

story_view::Purchase_Detour story_view::Detour_For(bool purchasePending, bool shopping, int level) {
    if (!purchasePending) return Purchase_Detour::None;
    const levels::Level* row = levels::level(level);
    if (shopping && row && row->shop == levels::Shop::DressUp) return Purchase_Detour::DressUpPurchase;
    if (shopping) return Purchase_Detour::Purchase_Screen;
    return Purchase_Detour::Money_Give;
}

const char* story_view::Detour_Name(Purchase_Detour detour) {
    switch (detour) {
        case Purchase_Detour::DressUpPurchase:
            return "DressUpPurchase";
        case Purchase_Detour::Purchase_Screen:
            return "Purchase_Screen";
        case Purchase_Detour::Money_Give:
            return "Money_Give";
        case Purchase_Detour::None:
            break;
    }
    return "none";
}

story_view::Scene_Maker& story_view::Detour_Scene_Maker(Purchase_Detour detour) {
    return gDetourMakers[static_cast<int>(detour)];
}

void story_view::registerDetour(Purchase_Detour detour, Scene_Maker make) {
    if (detour != Purchase_Detour::None) Detour_Scene_Maker(detour) = make;
}

bool story_view::init() {
    if (!Layer::init()) return false;
    const levels::Level* story = storyFor(LEVELNO);

    backdrop_ = Button::create(kBackdropPicture);
    backdrop_->setZoomScale(0);
    backdrop_->setPosition(kBackdropAt);
    addChild(backdrop_, 0);

    girl_ = SkeletonNode::create(kGirlJson, kGirlAtlas, 1);
    girl_->setPosition(kGirlStart);
    girl_->setScale(kGirlScale);
    girl_->setTimeScale(kGirlTimeScale);
    addChild(girl_, 0);

    bubble_ = Sprite::create(kBubblePicture);
    bubble_->setAnchorPoint(kBubbleAnchor);
    bubble_->setScale(0);
    bubble_->setPosition(kBubbleAt);
    addChild(bubble_, kBubbleZ);

    wish_ = Sprite::create(kWishDefault);
    Size bubbleSize = bubble_->getContentSize();
    wish_->setPosition(bubbleSize.width * 0.5f, bubbleSize.height * 0.5f + kWishRaise);
    wish_->setScale(story ? story->wishScale : kWishDefaultScale);
    bubble_->addChild(wish_, 1);
    wishName_ = story ? story->wishPicture : kWishDefault;

    panel_ = Sprite::create(kPanelPicture);
    panel_->setScale(0, 1);
    panel_->setPosition(kPanelAt);
    addChild(panel_, 0);
    panel_->runAction(ScaleTo::create(kPanelUnroll, 1, 1));

    sentenceCount_ = 1;
    sentences_[1] = Sentence_For(LEVELNO, MoneyStoryVar);
    label_ = Label::createWithTTF(sentences_[1], kFont, kFontSize, kLabelBox, TextHAlignment::Left,
                                  TextVAlignment::Top);
    label_->setColor(kTextColour);
    label_->setOpacity(0);
    label_->setPosition(kLabelAt);
    addChild(label_, 0);

    button_ = Button::create(kButtonPicture);
    button_->setOpacity(kButtonWaiting);
    button_->setPosition(kButtonStart);
    button_->addTouchEventListener([this](Ref* sender, TouchEventType type) { OnButtonClick(sender, type); });
    addChild(button_, 0);
    button_->runAction(
        Sequence::create({DelayTime::create(kButtonWait), MoveTo::create(kButtonRise, kButtonAt)}));

    setTouchEnabled(true, false);
    scheduleOnce([this](float) { EnabledKeyBack(); }, "story_view:keys", kKeysDelay);
    scheduleOnce([this](float) { Enter_Text_panel(); }, "story_view:text", kTextAfter);

    Enter_Girl();
    if (is_purchse_screen_open) Popup_Open(kBubbleAfter);
    return true;
}

void story_view::Enter_Girl() {
    SkeletonNode* girl = girl_;
    girl_->runAction(Sequence::create({Spawn::create({MoveTo::create(kGirlSlide, kGirlAt),
                                                      SoundAction::create(kEntrySound, kEntrySoundLength)}),
                                       CallFunc::create([girl] {
                                           girl->addAnimation(0, kHappyAnimation, false, 0);
                                           girl->addAnimation(0, kNormalAnimation, true, 0);
                                       })}));
}

void story_view::Popup_Open(float delay) {
    bubble_->runAction(Sequence::create(
        {DelayTime::create(delay), Spawn::create({ScaleTo::create(kBubbleGrow, 1), CallFunc::create([] {
                                                      audio().playEffect(kEntrySound);
                                                  })})}));
    wish_->setTexture(wishName_);
}

void story_view::Enter_Text_panel() {
    schedule(&story_view::type, kTypeTick);
    // Read again now: the room may have changed the story's globals since the pop-up was made.
    audio().playEffect(Voice_For(LEVELNO, MoneyStoryVar));
}

void story_view::type(float) {
    log("label_count %d", letterIndex_);
    if (letterIndex_ >= label_->getStringLength()) {
        ++sentenceCounter_;
        log("string complete");
        button_->setOpacity(kButtonReady);
        letterIndex_ = 0;
        unschedule(&story_view::type);
        return;
    }
    if (Sprite* letter = label_->getLetter(letterIndex_)) {
        currentLetter_ = letter;
        letter->setColor(kLetterColour);
        letter->setOpacity(255);
    }
    ++letterIndex_;
}

void story_view::change_text(float) {
    log("counter %d", sentenceCounter_);
    log("Done All");
    removeFromParent();
}

void story_view::OnButtonClick(Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    if (button_->getOpacity() != kButtonReady) return;
    audio().playEffect(kTapSound);
    change_text(0);
    // The pop-up is detached now (it lives until the frame ends); from here on only the globals
    // and the scene stack are touched.
    startDetour();
    is_purchse_screen_open = false;
    is_shoping_screen_open = false;
}

void story_view::startDetour() {
    Purchase_Detour detour = Detour_For(is_purchse_screen_open, is_shoping_screen_open, LEVELNO);
    if (detour == Purchase_Detour::None) return;
    Scene_Maker make = Detour_Scene_Maker(detour);
    if (!make) {
        log("purchase detour: %s is not in the game yet", Detour_Name(detour));
        return;
    }
    if (Scene* scene = make()) Director::instance().pushScene(scene);
}

void story_view::EnabledKeyBack() {
    setKeyboardEnabled(true);
}

bool story_view::onTouchBegan(Touch* touch) {
    touchPoint_ = convertToNodeSpace(touch->getLocation());
    return true;
}

void story_view::onTouchMoved(Touch* touch) {
    touchPoint_ = convertToNodeSpace(touch->getLocation());
}

void story_view::onTouchEnded(Touch* touch) {
    touchPoint_ = convertToNodeSpace(touch->getLocation());
}
