#include "rooms/shop/dress_up.h"

#include <span>

#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/particle_system.h"
#include "rooms/shop/dress_up_tables.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/place.h"

using namespace engine;

using namespace dress_up;

Scene* DressUp::createScene() {
    return createRoomScene<DressUp>("DressUp");
}

DressUp* DressUp::create() {
    return createAutoreleased<DressUp>();
}

DressUp::~DressUp() = default;

bool DressUp::init() {
    if (!RoomScene::init()) return false;
    // The room never tells its instruction story: the story it opens is the money story.
    MoneyStoryVar = 1;
    if (!Build_Services({&Hand_Activity_Room2, &coin_Activity_Room2})) return false;
    runAction(Sequence::create(DelayTime::create(kMoneyStoryAfter), CallFunc::create([this] {
                                   is_purchse_screen_open = true;
                                   is_shoping_screen_open = true;
                                   coins()->Story_Call();
                                   Start_Payment_Wait();
                               })));

    Build_Backdrop(room::Layout{kBackground, kBackground});
    Add_Sprite(this, kBackHair.picture, kBackHair.at, kBackHair.z);
    Add_Sprite(this, kGirl.picture, kGirl.at, kGirl.z);
    eye_ = Add_Sprite(this, kEyeBlink.picture, kEyeBlink.at, kEyeBlink.z);
    eye_->setVisible(false);
    eye_->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(kBlinkPause), Blink::create(kBlink, 1))));
    expression_ = Add_Sprite(this, kExpression.picture, kExpression.at, kExpression.z);
    Add_Sprite(this, kUpHand.picture, kUpHand.at, kUpHand.z);
    for (const Worn& w : kWorn)
        worn_[w.category] = Add_Sprite(this, w.part.picture, w.part.at, w.part.z);

    for (int k = 1; k <= kCategories; ++k) {
        buttons_[k] = Sprite::create(format(kButtonFormat, k));
        buttons_[k]->setPosition(kButtonAt[k - 1]);
        addChild(buttons_[k], kButtonZ);
        buttons_[k]->setTag(room::kTagFree);
    }

    room::DecorTables tables{};
    tables.thumbFormat = kThumbFormat;
    tables.useFormat = kUseFormat;
    tables.firstThumb = kFirstThumb;
    tables.items = kCategories;
    tables.thumbs = kVariants;
    tables.places = kButtonAt;
    tables.fans = kFans;
    tables.arrows = kButtonAt;
    tables.arrowDelay = kArrowDelay;
    tables.busyOpen = kBusyOpen;
    tables.busyChoose = kBusyChoose;
    tables.praise = false;
    decor().Setup(this, tables, {worn_.begin() + 1, worn_.end()});
    decor().Complete_With(kNeeded);
    decor().Set_Openers({buttons_.begin() + 1, buttons_.end()});
    decor().onChosen = [this](int k, int j) { Dressed(k, j); };

    Finish_Setup();
    Show_Change_Item_Hint();
    return true;
}

// ---- touches ----------------------------------------------------------------------------------

void DressUp::Touch_Began(Touch*) {
    // A button that opens its panel leaves the thumbs to find the busy timer running.
    decor().Item_Tap(touchPoint());
    decor().Thumb_Tap(touchPoint());
}

void DressUp::Dressed(int k, int j) {
    expression_->runAction(Sequence::create(
        CallFunc::create([this] { expression_->setTexture(kHappyFace); }), DelayTime::create(kSmile),
        CallFunc::create([this] { expression_->setTexture(kNormalFace); })));
    scheduleOnce(&DressUp::laugh, kLaughAfter);

    // A sparkle flies from the chosen thumb to the worn piece and goes once it has arrived.
    Sprite* piece = worn_[k];
    if (ParticleSystem* sparkle = ParticleSystem::create(kSparkle)) {
        sparkle->setDuration(-1);
        addChild(sparkle, kParticleZ);
        sparkle->setPosition(changeThumb(j)->getPosition());
        sparkle->runAction(Sequence::create(MoveTo::create(kSparkleFlight, piece->getPosition()),
                                            Hide::create(), RemoveSelf::create()));
    }
    // The category's burst ends by itself and goes once its last particle has.
    if (ParticleSystem* burst = ParticleSystem::create(kBurst[k - 1].plist)) {
        burst->setScale(kBurst[k - 1].scale);
        burst->setDuration(kBurstLength);
        burst->setAutoRemoveOnFinish(true);
        addChild(burst, kParticleZ);
        burst->setPosition(piece->getPosition());
    }
    Play(kChoiceSound);
}

void DressUp::laugh(float) {
    const uint32_t r = static_cast<uint32_t>(Random::next());
    Play(kLaughs[r & 3]);
}

// ---- the payment wait -------------------------------------------------------------------------

void DressUp::Reveal_Wish_Item() {
    // Nothing to reveal: the buttons are armed again and point at what is still undone.
    Show_Change_Item_Hint();
}
