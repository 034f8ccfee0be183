/*
 * Runs the payment as a chain of timed entries and touches. init() takes the level's bill, turns
 * it into note sprites and schedules the items' and the notes' flights; after that the player's
 * touches drive the screen. Two tags hold most of the state: a note's tag is its value until it
 * lies in the drawer, and the drawer's tag is the step it has reached. Each drop raises a count
 * per value, and when the counts match the notes dealt the drawer may be closed, which brings Next
 * and then the pop. Waits that must block picking run as actions on the background.
 */
#include "rooms/shop/money_give.h"

#include <algorithm>

#include "engine/action/actions.h"
#include "engine/audio/audio.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "rooms/shop/note_change.h"
#include "rooms/shop/shop_parts.h"
#include "services/coin_panel.h"
#include "services/game_state.h"
#include "services/hand_indication.h"
#include "services/levels.h"
#include "services/place.h"
#include "services/sound_action.h"

using namespace engine;
using room::kEntrySound;
using room::kParked;
using room::kTapSound;

namespace {

// ---- what each level bills --------------------------------------------------------------------

using LevelBill = levels::Bill;
// Build_Bill copies up to row.items entries into arrays sized by kMaxItems, so the level table
// must not be able to bill more than those arrays hold.
static_assert(levels::kMaxBilled == Money_Give::kMaxItems);

// Holds only until Build_Bill puts the row's own item count in its place.
constexpr int kItemsBeforeLevelRow = 3;   // No_Of_Item_Purchase_By_User before the level's row
constexpr float kItemStartOffsetX = 500;  // items wait this far right of their spot

// Table spots, note n resting on spot n (index 0 unused). Level 1 uses five, level 3 all nine.
constexpr Vec2 kTableSpotPoints[Money_Give::kTableSpots + 1] = {
    {0, 0},
    {411.44f, 455.68f},
    {539.63f, 451.58f},
    {410.67f, 421.89f},
    {540.4f, 416.77f},
    {461.34f, 391.17f},
    {402.23f, 339.97f},
    {427.56f, 309.25f},
    {559.59f, 325.63f},
    {560.36f, 287.44f},
};

// ---- drawer compartments ----------------------------------------------------------------------

// Where the k-th note put into a compartment rests (index 0 unused). Slots 1 to 5 are the
// artwork's; 6 to 9 are spread inside the compartment so that even level 3's seven 50 notes each
// have a place of their own.
constexpr Vec2 kTenSlots[Money_Give::kDrawerSlots] = {
    {0, 0},
    {291.69f, 173.06f},
    {321.63f, 166.91f},
    {280.18f, 150.53f},
    {313.19f, 142.34f},
    {282.48f, 138.07f},
    {300.5f, 160.4f},
    {327.8f, 151.2f},
    {262.9f, 160.0f},
    {340.6f, 136.3f},
};
constexpr Vec2 kTwentySlots[Money_Give::kDrawerSlots] = {
    {0, 0},
    {477.46f, 180.22f},
    {560.36f, 163.84f},
    {475.15f, 143.36f},
    {561.13f, 139.17f},
    {524.28f, 138.1f},
    {518.7f, 170.5f},
    {489.2f, 160.1f},
    {548.9f, 151.7f},
    {502.3f, 147.8f},
};
constexpr Vec2 kFiftySlots[Money_Give::kDrawerSlots] = {
    {0, 0},         {714.65f, 177.15f}, {746.89f, 158.72f}, {719.26f, 147.46f}, {763.01f, 139.26f},
    {723.86f, 138}, {736.5f, 166.0f},   {752.8f, 150.3f},   {696.2f, 160.4f},   {741.4f, 137.9f},
};

}  // namespace

// Defined at file scope because the header only declares it. All places are in the screen's own
// coordinates, the same space as the notes' bounding boxes.
struct Money_Give::Compartment {
    int value;
    Rect drop;      // a held note whose box meets it goes in
    Vec2 particle;  // where the small burst shows when a note lands
    Vec2 arrow;     // where the arrow points while a note of this value is held
};

namespace {

// Pictures.
constexpr const char* kFirstBackground = "SS_Bg_1.png";
constexpr const char* kTableFrontPicture = "SS_Table_1.png";
constexpr const char* kTableBackPicture = "SS_Table_2.png";
constexpr const char* kDrawerClosedPicture = "SS_Drawer_Close.png";
constexpr const char* kDrawerOpenPicture = "SS_Drawer_Open.png";
constexpr const char* kBookPicture = "SS_book.png";
constexpr const char* kCalendarPicture = "SS_Calender.png";
constexpr const char* kNextPicture = "Next_Btn.png";
constexpr const char* kFiftyPicture = "SS_Note_1.png";
constexpr const char* kTwentyPicture = "SS_Note_2.png";
constexpr const char* kTenPicture = "SS_Note_3.png";
// The ghost looks like a 50 note. Notes are dealt fifties first, so table spot 1, where the ghost
// starts, holds a 50 whenever the bill has one, and kGhostTarget is the arrow point of the 50
// compartment. These three belong together.
constexpr const char* kGhostPicture = "SS_Note_1.png";

// Places, design units.
constexpr Vec2 kCentre{512, 384};
constexpr Vec2 kTableFrontAt{512, 144};
constexpr Vec2 kDrawerAt{503, 156};
constexpr Vec2 kTableBackAt{512, 376};
constexpr Vec2 kBookStart{-200, 448.51f};
constexpr Vec2 kBookAt{122.05f, 448.51f};
constexpr Vec2 kCalendarStart{-300, 346.11f};
constexpr Vec2 kCalendarAt{103.63f, 346.11f};
constexpr Vec2 kNoteStack{273, 687};
constexpr Vec2 kGhostTarget{726.16f, 164.86f};
// The drop test uses the lifted note, so a note goes in while the finger is still 60 below its
// centre.
constexpr float kHeldLift = 60;       // a held note rides this far above the finger
constexpr float kFullArrowDrop = 80;  // the close arrow sits this far below the drawer

// Depths.
constexpr int kBackgroundZ = 1;
constexpr int kPropZ = 2;
constexpr int kItemZ = 3;
// Below kPropZ, so a note leaves the stack behind the props and is raised to kNoteTableZ during
// its flight.
constexpr int kNoteStackZ = 1;
constexpr int kNoteTableZ = 3;
constexpr int kNoteHeldZ = 20;
constexpr int kGhostZ = 4;
constexpr int kNextZ = 100;

// Looks.
constexpr uint8_t kGhostOpacity = 200;

// Timings, seconds.
constexpr float kItemsAfter = 1.5f;
// Enter_Note also subtracts this from its wait for the drawer, so changing it moves the notes but
// leaves the drawer's offer where it was for bills of more notes than this many seconds.
constexpr float kNotesAfter = 3.0f;
constexpr float kBookDelay = 0.5f;
constexpr float kCalendarDelay = 1.0f;
constexpr float kPropSlide = 0.5f;
constexpr float kItemStep = 0.26f;
constexpr float kItemSlide = 0.26f;
// Equal to the flight time, so each note leaves the stack as the one before it lands.
constexpr float kNoteStep = 0.5f;
constexpr float kNoteFlight = 0.5f;
// A whole turn, so the note lands upright; any other angle would leave it tilted on the table.
constexpr float kNoteTurn = 360;
constexpr float kNoteOnTableAfter = 0.1f;  // into the table's depth this long after it shows
constexpr float kPickGuard = 0.2f;
constexpr float kDrawerParticleDelay = 0.5f;
constexpr float kHintAfterOpening = 0.5f;
constexpr float kGhostFlight = 2.0f;
constexpr float kGhostRest = 0.1f;
constexpr float kNoteParticleDelay = 0.2f;
constexpr float kFullAfter = 0.2f;
constexpr float kNextAfterClosing = 0.5f;
constexpr float kCheerAfter = 1.0f;
constexpr float kPopAfter = 4.0f;

// Sounds and the lengths their sound actions run.
constexpr float kEntrySoundLength = 0.26f;
constexpr const char* kMoneyFlySound = "SS_Money_Fly.mp3";
constexpr float kMoneyFlySoundLength = 0.55f;
constexpr const char* kDrawerSound = "CM_door_open.mp3";
constexpr const char* kPutSound = "put_sfx.mp3";
constexpr const char* kCheerSound = "cheer.mp3";
constexpr float kCheerSoundLength = 3.35f;

// The three compartments of the drawer.
const Money_Give::Compartment kCompartments[] = {
    {10, Rect(234, 121, 140, 53), {299, 147}, {287.86f, 154.62f}},
    {20, Rect(423, 121, 176, 37), {509.7f, 147}, {501.25f, 154.62f}},
    {50, Rect(676, 132, 99, 40), {724, 147}, {726.16f, 164.86f}},
};

// The level's bill, from the level table.
const LevelBill& billFor(int level) {
    // An unknown level falls back to level 1, whose row is then used without a test, so the level
    // table must always have a level 1.
    const levels::Level* row = levels::level(level);
    if (!row) {
        log("Money_Give: no bill for level %d, billing level 1", level);
        row = levels::level(1);
    }
    return row->bill;
}

}  // namespace

// ---- creation -------------------------------------------------------------------------------------

Scene* Money_Give::createScene() {
    return Wrap<Money_Give>("Money_Give");
}

Money_Give* Money_Give::create() {
    return createAutoreleased<Money_Give>();
}

Money_Give::~Money_Give() = default;

bool Money_Give::init() {
    if (!Layer::init()) return false;
    No_Of_Item_Purchase_By_User = kItemsBeforeLevelRow;

    // Comes before the parts are built; a failure here ends init(), and createScene() then gives
    // its caller no scene.
    if (!Build_Services(Hand_Money_Give, &coin_Money_Give)) return false;

    const LevelBill& row = billFor(LEVELNO);

    // The background is also the screen's busy timer.
    Build_Background(kFirstBackground, kBackgroundZ)->setTexture(row.background);

    girl_ = shop::Build_Girl(this, shop::kPaymentGirl);
    // Build_Bill must run before Build_Notes, which splits the bill_ it has added up.
    Build_Props();
    Build_Bill(row);
    Build_Notes();

    next_ = Add_Sprite(this, kNextPicture, shop::kNextStart, kNextZ);

    Finish_Setup();
    Entry_Effect();
    // Three items are in place 3 * 0.26 + 0.26 = 1.04 seconds after this fires, about 2.5 seconds
    // after the start, and so before the first note moves at 3.
    scheduleOnce(&Money_Give::Enter_Purchased_Item, kItemsAfter);
    scheduleOnce(&Money_Give::Enter_Note, kNotesAfter);
    return true;
}

void Money_Give::Build_Props() {
    tableFront_ = Add_Sprite(this, kTableFrontPicture, kTableFrontAt, kPropZ);
    // No tag is set here: Offer_Drawer counts on a new sprite carrying kDrawerIdle, -1.
    drawer_ = Add_Sprite(this, kDrawerClosedPicture, kDrawerAt, kPropZ);
    tableBack_ = Add_Sprite(this, kTableBackPicture, kTableBackAt, kPropZ);
    book_ = Add_Sprite(this, kBookPicture, kBookStart, kPropZ);
    calendar_ = Add_Sprite(this, kCalendarPicture, kCalendarStart, kPropZ);
}

void Money_Give::Build_Bill(const levels::Bill& row) {
    // The level's row: what is billed and where it rests.
    No_Of_Item_Purchase_By_User = row.items;
    itemCount_ = row.items;
    // The row's items count from 0 and the screen's arrays from 1, hence the i - 1. Final_Price
    // and No_Of_Item_Purchase_By_User are shared game state and not members, so what is written
    // here outlives the screen.
    for (int i = 1; i <= itemCount_; ++i) {
        itemPictures_[i] = row.item[i - 1].picture;
        itemSpots_[i] = row.item[i - 1].spot;
        Final_Price[i] = row.item[i - 1].price;
    }
    for (int n = 1; n <= kTableSpots; ++n)
        tableSpots_[n] = kTableSpotPoints[n];
    bill_ = 0;
    // With three items at 120, 60 and 50, bill_ becomes 230. It starts from 0 above, so only this
    // level's items count.
    for (int i = 1; i <= No_Of_Item_Purchase_By_User; ++i)
        bill_ += Final_Price[i];

    for (int i = 1; i <= itemCount_; ++i) {
        Sprite* item = Add_Sprite(this, itemPictures_[i],
                                  {itemSpots_[i].x + kItemStartOffsetX, itemSpots_[i].y}, kItemZ);
        items_[i] = item;
        Label* label = shop::Add_Price_Tag(item, Final_Price[i]);
        // The tag is reached through its label, so Add_Price_Tag must hang the label directly on a
        // Sprite for this cast to hold.
        priceTags_[i] = static_cast<Sprite*>(label->getParent());
        priceLabels_[i] = label;
    }
}

void Money_Give::Build_Notes() {
    log("Total_Rs_Given %d", bill_);
    log("value=%d,value1=%d", bill_ / 10, bill_ % 10);
    Note_Change change = Split_Into_Notes(bill_);
    rest_ = change.rest;
    fiftyCount_ = change.fifty;
    twentyCount_ = change.twenty;
    tenCount_ = change.ten;
    noteCount_ = change.total;
    log("Total_Note %d", noteCount_);
    log("Total_note_Of_50_Rs %d", fiftyCount_);
    log("Total_note_Of_20_Rs %d", twentyCount_);
    log("Total_note_Of_10_Rs %d", tenCount_);
    // The counts must shrink along with the total, because allNotesPlaced() compares them with the
    // notes dropped: a note counted but not dealt would keep the drawer from ever filling.
    if (noteCount_ > kTableSpots) {
        // The table has room for nine notes; the level bills never need more.
        log("Money_Give: %d notes do not fit on the table, dealing %d", noteCount_, kTableSpots);
        noteCount_ = kTableSpots;
        // Tens give way first, then twenties, then fifties, so this order of lines matters: each
        // uses the larger counts still untrimmed. With 7 fifties, 3 twenties and 1 ten, the tens
        // become max(0, min(1, 9 - 7 - 3)) = 0, the twenties min(3, 9 - 7) = 2 and the fifties
        // stay 7, nine in all.
        tenCount_ = std::max(0, std::min(tenCount_, noteCount_ - fiftyCount_ - twentyCount_));
        twentyCount_ = std::max(0, std::min(twentyCount_, noteCount_ - fiftyCount_));
        fiftyCount_ = std::min(fiftyCount_, noteCount_);
    }

    for (int n = 1; n <= noteCount_; ++n) {
        Sprite* note = Sprite::create();
        note->setPosition(kNoteStack);
        note->setVisible(false);
        addChild(note, kNoteStackZ);
        notes_[n] = note;
    }
    // Values go out in blocks, fifties first. With 3 fifties, 1 twenty and 1 ten, notes 1 to 3 are
    // 50, note 4 is 20 and note 5 is 10. The tag is the note's value, which compartmentFor() looks
    // up, until Money_Goes_To_Drawer replaces it.
    for (int n = 1; n <= noteCount_; ++n) {
        if (n <= fiftyCount_) {
            notes_[n]->setTexture(kFiftyPicture);
            notes_[n]->setTag(50);
        } else if (n <= fiftyCount_ + twentyCount_) {
            notes_[n]->setTexture(kTwentyPicture);
            notes_[n]->setTag(20);
        } else {
            notes_[n]->setTexture(kTenPicture);
            notes_[n]->setTag(10);
        }
    }

    ghost_ = Add_Sprite(this, kGhostPicture, kParked, kGhostZ, true, kGhostOpacity);

    for (int k = 0; k < kDrawerSlots; ++k) {
        tenSlots_[k] = kTenSlots[k];
        twentySlots_[k] = kTwentySlots[k];
        fiftySlots_[k] = kFiftySlots[k];
    }
}

// ---- entry of the props, the items and the notes --------------------------------------------------

void Money_Give::Entry_Effect() {
    // Builds a new action for each call, since the book and the calendar each need their own. The
    // book's slide ends at 0.5 + 0.5 = 1 second, just when the calendar's begins.
    auto slideIn = [](float delay, Vec2 to) {
        return Sequence::create(DelayTime::create(delay),
                                Spawn::create(EaseBackOut::create(MoveTo::create(kPropSlide, to)),
                                              SoundAction::create(kEntrySound, kEntrySoundLength)));
    };
    book_->runAction(slideIn(kBookDelay, kBookAt));
    calendar_->runAction(slideIn(kCalendarDelay, kCalendarAt));
}

void Money_Give::Enter_Purchased_Item(float) {
    // Starting at 0.26 * i with a slide of 0.26, each item sets off as the one before it arrives.
    for (int i = 1; i <= itemCount_; ++i) {
        items_[i]->runAction(
            Sequence::create(DelayTime::create(kItemStep * i),
                             Spawn::create(MoveTo::create(kItemSlide, itemSpots_[i]),
                                           SoundAction::create(kEntrySound, kEntrySoundLength))));
    }
}

void Money_Give::Enter_Note(float) {
    // Note n shows 0.5 * n seconds after this call and lands half a second later, so note 3 lands
    // at 2.0. The drawer's wait below is the note count less 3: five notes give 2 seconds, when
    // notes 4 and 5 are still to land, which is why landed_ is checked besides the busy timer.
    // With three notes or fewer the wait is 0.
    for (int n = 1; n <= noteCount_; ++n) {
        Sprite* note = notes_[n];
        // The note counts as on the table the moment its flight ends; only then can it be picked.
        auto flight = Sequence::create(Spawn::create(MoveTo::create(kNoteFlight, tableSpots_[n]),
                                                     RotateBy::create(kNoteFlight, kNoteTurn)),
                                       CallFunc::create([this, n] { landed_[n] = true; }));
        // The landing mark ends the inner flight sequence and not the whole Spawn, whose sound
        // lasts 0.55 seconds against a flight of 0.5. Placed after the Spawn, it would come late
        // by the difference.
        note->runAction(Sequence::create(
            DelayTime::create(kNoteStep * n), Show::create(),
            Spawn::create(flight, SoundAction::create(kMoneyFlySound, kMoneyFlySoundLength))));
        // A second action beside the first, because the change of depth falls 0.1 seconds into the
        // flight. The sprite belongs to this screen, so the captured pointer lasts as long as the
        // action on it.
        note->runAction(Sequence::create(DelayTime::create(kNoteStep * n),
                                         DelayTime::create(kNoteOnTableAfter),
                                         CallFunc::create([note] { note->setLocalZOrder(kNoteTableZ); })));
    }
    // The drawer is offered note-count seconds after the screen opened. The wait runs on the
    // background, the screen's busy timer, so no note can be picked before the offer.
    background()->runAction(
        Sequence::create(DelayTime::create(std::max(0.0f, static_cast<float>(noteCount_) - kNotesAfter)),
                         CallFunc::create([this] { Offer_Drawer(); })));
}

void Money_Give::Offer_Drawer() {
    // An offer never takes back a drawer that is further on (full or closed).
    if (drawer_->getTag() != kDrawerIdle) return;
    // From here on a tap on the drawer opens it; before this the idle drawer ignores taps.
    drawer_->setTag(kDrawerOffered);
    hand()->Arrow1Indi(drawer_->getPosition(), 0, 1.0f, -1);
}

void Money_Give::Show_Hint_To_Put_Money(float) {
    if (drawer_->getTag() == kDrawerClosed) return;
    // Ends an earlier loop, so that two of them cannot pull the ghost at once. Place puts it back
    // on spot 1 at the start of each round.
    ghost_->stopAllActions();
    ghost_->runAction(RepeatForever::create(Sequence::create(Show::create(), Place::create(tableSpots_[1]),
                                                             MoveTo::create(kGhostFlight, kGhostTarget),
                                                             DelayTime::create(kGhostRest), Hide::create())));
}

void Money_Give::stopGhost() {
    ghost_->stopAllActions();
    // The loop may be cut between its Show and its Hide, so the ghost must be hidden by hand or it
    // would stay frozen in mid-flight.
    ghost_->setVisible(false);
}

// ---- touches --------------------------------------------------------------------------------------

void Money_Give::Touch_Began(Touch*) {
    // One touch runs through all three tests below. Picking a note leaves only the note loop, so
    // the same touch can still reach the drawer and Next.
    const Vec2 p = touchPoint();

    // 1. The notes, in number order; the first that may be picked is picked.
    for (int n = 1; n <= noteCount_; ++n) {
        Sprite* note = notes_[n];
        if (!note->getBoundingBox().containsPoint(p)) continue;
        // Busy covers both the wait for the drawer's offer and the short guard after a pick; held
        // keeps a second touch from taking another note.
        if (isHeld() || isBusy()) continue;
        // A note in the drawer stays there: its tag bars it from being picked again.
        if (note->getTag() == kNoteInDrawer || !landed_[n]) continue;
        pickNote(n, p);
        break;
    }

    // 2. The cash drawer.
    if (drawer_->getBoundingBox().containsPoint(p)) {
        // The drawer moves idle, offered, open, full, closed. A tap acts only in the offered and
        // full states and changes the tag at once, so one tap takes one step and a repeated tap
        // finds nothing to do. Full is set by Check_Done and not by a tap.
        if (drawer_->getTag() == kDrawerOffered) {
            audio().playEffect(kTapSound);
            drawer_->setTag(kDrawerOpen);
            hand()->HideArrow1();
            hand()->Particle(drawer_->getPosition(), kDrawerParticleDelay, false);
            drawer_->setTexture(kDrawerOpenPicture);
            audio().playEffect(kDrawerSound);
            scheduleOnce(&Money_Give::Show_Hint_To_Put_Money, kHintAfterOpening);
        } else if (drawer_->getTag() == kDrawerFull) {
            audio().playEffect(kTapSound);
            // The last state. The placement hint and the delayed step in Check_Done both test for
            // it, so neither can act on a drawer that has been closed.
            drawer_->setTag(kDrawerClosed);
            hand()->HideArrow1();
            hand()->Particle(drawer_->getPosition(), kDrawerParticleDelay, false);
            drawer_->setTexture(kDrawerClosedPicture);
            audio().playEffect(kDrawerSound);
            Enter_Money_Give_Next_Btn(kNextAfterClosing);
            for (int n = 1; n <= noteCount_; ++n)
                notes_[n]->setVisible(false);
            // The placement hint has nothing left to show.
            unschedule(&Money_Give::Show_Hint_To_Put_Money);
            // Unscheduling stops a hint that has not begun; this ends one already flying. Both are
            // needed.
            stopGhost();
        }
    }

    // 3. The Next button, once.
    shop::Tap_Next(next_, p, [this] { Finish_Payment(); });
}

void Money_Give::pickNote(int n, Vec2 at) {
    Sprite* note = notes_[n];
    // Keeps the busy timer running for 0.2 seconds, so no other note can be picked straight after
    // this one.
    Busy_For(kPickGuard);
    audio().playEffect(kTapSound);
    Hold();
    // The number stays set after the note is let go; isHeld() tells whether it is still in the
    // hand. Zero therefore means that no note has been picked yet.
    heldNote_ = n;
    // Whatever the note was still doing ends here, so nothing can carry it off the finger or out
    // of the drawer later.
    note->stopAllActions();
    // The note first jumps to the finger itself; the lift of 60 comes with the first move.
    note->setPosition(at);
    note->setLocalZOrder(kNoteHeldZ);
    stopGhost();
    // The tag is still the value at this point, so a 20 note brings the arrow to the 20
    // compartment.
    if (const Compartment* c = compartmentFor(note->getTag())) hand()->Arrow1Indi(c->arrow, 0, 1.0f, -1);
}

void Money_Give::Held_Moved(Touch*) {
    if (heldNote_ == 0) return;
    const Vec2 p = touchPoint();
    // The lift must be applied before the drop test, which reads the note's new box. The test runs
    // on every move, so a note goes in as soon as it meets its compartment, without waiting for
    // the finger to lift.
    notes_[heldNote_]->setPosition(p.x, p.y + kHeldLift);
    Money_Goes_To_Drawer();
}

void Money_Give::Held_Released(Touch*) {
    if (heldNote_ == 0) return;
    Sprite* note = notes_[heldNote_];
    // The jump is immediate, and both place and depth go back to what they were before the pick,
    // so the note can be picked again.
    note->setPosition(tableSpots_[heldNote_]);
    note->setLocalZOrder(kNoteTableZ);
    hand()->HideArrow1();
}

// ---- the drawer -----------------------------------------------------------------------------------

const Money_Give::Compartment* Money_Give::compartmentFor(int value) const {
    // Gives null for any value without a compartment, including kNoteInDrawer. The pointer is into
    // a constant table, so it stays valid for the whole run.
    for (const Compartment& c : kCompartments)
        if (c.value == value) return &c;
    return nullptr;
}

Rect Money_Give::Drop_Rect(int value) {
    // Searches the table itself because it is static and compartmentFor() needs an object.
    for (const Compartment& c : kCompartments)
        if (c.value == value) return c.drop;
    return {};
}

int Money_Give::noteCountOf(int value) const {
    // These are the notes dealt, after any trimming in Build_Notes, so they can be compared
    // directly with placedCountOf().
    switch (value) {
        case 50:
            return fiftyCount_;
        case 20:
            return twentyCount_;
        case 10:
            return tenCount_;
    }
    return 0;
}

int Money_Give::placedCountOf(int value) const {
    switch (value) {
        case 50:
            return placedFifties_;
        case 20:
            return placedTwenties_;
        case 10:
            return placedTens_;
    }
    return 0;
}

bool Money_Give::allNotesPlaced() const {
    // A value with no notes passes as 0 >= 0, so a bill paid in fifties alone needs nothing in the
    // other two compartments.
    return placedTens_ >= tenCount_ && placedTwenties_ >= twentyCount_ && placedFifties_ >= fiftyCount_;
}

void Money_Give::Money_Goes_To_Drawer() {
    Sprite* note = notes_[heldNote_];
    const Compartment* c = compartmentFor(note->getTag());
    // Only the compartment of the note's own value is tested: a 20 dragged over the 50 compartment
    // stays in the hand.
    if (!c || !note->getBoundingBox().intersectsRect(c->drop)) return;
    // A reference, so the increment below changes the member count itself.
    int& placed = c->value == 50 ? placedFifties_ : c->value == 20 ? placedTwenties_ : placedTens_;
    ++placed;
    audio().playEffect(kPutSound);
    const auto& slots = c->value == 50 ? fiftySlots_ : c->value == 20 ? twentySlots_ : tenSlots_;
    // The count was raised first, so it starts at slot 1 and skips the unused slot 0: the third 50
    // rests on slot 3, {719.26, 147.46}. Past nine notes the index stays at 9 and further notes
    // share that slot, which keeps it inside the array.
    note->setPosition(slots[std::min(placed, kDrawerSlots - 1)]);
    // Ends the hold here, while the finger may still be down, so that further moves do not drag
    // the note out of its slot.
    Let_Go();
    hand()->HideArrow1();
    hand()->Particle(c->particle, kNoteParticleDelay, false);
    // Overwrites the value, so the compartment and the count had to be settled first. It must also
    // come before the next pick, whose test relies on it.
    note->setTag(kNoteInDrawer);
    Check_Done();
}

void Money_Give::Check_Done() {
    // Called after each drop, so all but the last one end here.
    if (!allNotesPlaced()) return;
    background()->runAction(Sequence::create(
        DelayTime::create(kFullAfter), CallFunc::create([this] {
            // The state is read again when the 0.2 seconds are over, as a closed drawer must not
            // become full again.
            if (drawer_->getTag() == kDrawerClosed) return;
            drawer_->setTag(kDrawerFull);
            // The arrow points at {503, 156 - 80}, just under the open drawer, where it does not
            // cover the notes.
            hand()->Arrow1Indi({drawer_->getPositionX(), drawer_->getPositionY() - kFullArrowDrop}, 0, 1.0f,
                               -1);
        })));
    log("check complete");
}

// ---- Next and the end of the payment --------------------------------------------------------------

void Money_Give::Enter_Money_Give_Next_Btn(float delay) {
    shop::Raise_Next(next_, delay);
}

void Money_Give::Finish_Payment() {
    // The cheer waits a second while the burst below shows at once. Running on the background, it
    // also keeps the screen busy meanwhile.
    background()->runAction(Sequence::create(DelayTime::create(kCheerAfter),
                                             SoundAction::create(kCheerSound, kCheerSoundLength)));
    hand()->Particle(kCentre, 0, true);
    Pop_After(kPopAfter);
}

void Money_Give::Before_Pop() {
    // Set as the screen leaves and not when Next is tapped, so the flag turns true only once the
    // ending has played. It is shared state, because this screen is gone by the time the room
    // reads it.
    is_payment_done = true;
}
