// The story pop-up through which a room talks to the player: a girl slides in, the level's
// sentence is typed letter by letter under her while a voice reads it, and a button lets the
// player go on once the sentence is complete. The instruction story opens a room (MoneyStoryVar 0);
// the money story (MoneyStoryVar 1) asks for the wish item, shows it in a bubble when the purchase
// is already pending, and its button starts the purchase detour: the clothes shop, the shelf shop or
// the payment screen is pushed over the room.
//
// Only coin_panal::Story_Call opens one, on the coin panel at z 100, so it lies above the room and
// the panel's buttons; its full-screen backdrop swallows every touch while it is open. Every story
// is a new pop-up, which removes itself when its button is tapped.
#pragma once

#include <array>
#include <string>

#include "engine/scene/button.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/skeleton_node.h"
#include "engine/scene/sprite.h"

class story_view : public engine::Layer {
public:
    // Where the money story's button leads.
    enum class Purchase_Detour { None, DressUpPurchase, Purchase_Screen, Money_Give };
    // Makes the scene a detour pushes; null while that scene is not in the game (the detour then
    // stays closed with one log line).
    using Scene_Maker = engine::Scene* (*)();

    static story_view* create();
    bool init() override;

    void Enter_Girl();
    // Grows the wish bubble with the level's picture after `delay` seconds.
    void Popup_Open(float delay);
    // Starts the typing and the voice.
    void Enter_Text_panel();
    // One typing tick: the next letter, or the end of the sentence.
    void type(float dt);
    // Shows the next sentence or closes the pop-up; every story holds one sentence, so it closes.
    void change_text(float dt);
    void OnButtonClick(engine::Ref* sender, engine::TouchEventType type);
    void EnabledKeyBack();

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onKeyReleased(engine::KeyCode) override {}

    // ---- what a story tells -----------------------------------------------------------------
    // The sentence for a level ("" outside 1 to 8).
    static std::string Sentence_For(int level, int moneyStory);
    static std::string Voice_For(int level, int moneyStory);
    // The purchase detour the flags and the level ask for.
    static Purchase_Detour Detour_For(bool purchasePending, bool shopping, int level);
    static const char* Detour_Name(Purchase_Detour detour);
    // The table entry that makes a detour's scene.
    static Scene_Maker& Detour_Scene_Maker(Purchase_Detour detour);
    // The shops and the payment screen live above the services: each registers the maker of its
    // scene here at start-up (see rooms/shop/shop_scenes.h).
    static void registerDetour(Purchase_Detour detour, Scene_Maker make);

    engine::Button* backdrop() const { return backdrop_; }
    engine::SkeletonNode* girl() const { return girl_; }
    engine::Sprite* wishBubble() const { return bubble_; }
    engine::Sprite* wishPicture() const { return wish_; }
    const std::string& wishPictureName() const { return wishName_; }
    engine::Sprite* textPanel() const { return panel_; }
    engine::Label* storyLabel() const { return label_; }
    engine::Button* storyButton() const { return button_; }
    int letterIndex() const { return letterIndex_; }
    int sentenceCounter() const { return sentenceCounter_; }

private:
    void startDetour();

    engine::Button* backdrop_ = nullptr;
    engine::SkeletonNode* girl_ = nullptr;
    engine::Sprite* bubble_ = nullptr;
    engine::Sprite* wish_ = nullptr;
    std::string wishName_;
    engine::Sprite* panel_ = nullptr;
    engine::Label* label_ = nullptr;
    engine::Button* button_ = nullptr;
    std::array<std::string, 10> sentences_;
    int sentenceCount_ = 1;
    int sentenceCounter_ = 1;
    int letterIndex_ = 0;
    engine::Sprite* currentLetter_ = nullptr;
    engine::Vec2 touchPoint_;
};
