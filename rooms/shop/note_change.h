// How the payment screen turns a bill into banknotes: as many 50 notes as fit while leaving at
// least 1 for the smaller notes, then 20 notes the same way, then 10 notes. A rest under 10 is not
// paid. Kept apart from the screen so the rule can be checked on its own.
#pragma once

struct Note_Change {
    int fifty = 0;   // 50 notes
    int twenty = 0;  // 20 notes
    int ten = 0;     // 10 notes
    int total = 0;   // all notes
    int rest = 0;    // what is left unpaid (under 10)

    bool operator==(const Note_Change&) const = default;
};

// The notes that pay `bill`. A bill of 0 or less gives no notes.
Note_Change Split_Into_Notes(int bill);
