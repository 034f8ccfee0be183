#include "rooms/shop/note_change.h"

namespace {

// A value is used only while the rest is at least its threshold, and a rest of exactly 50 (or 20)
// is left to the smaller notes: 150 is paid 50 + 50 + 20 + 20 + 10.
constexpr int kFiftyFrom = 51;
constexpr int kTwentyFrom = 21;
constexpr int kTenFrom = 10;

}  // namespace

Note_Change Split_Into_Notes(int bill) {
    Note_Change c;
    int rest = bill > 0 ? bill : 0;
    if (rest >= kFiftyFrom) {
        int n = (rest - kFiftyFrom) / 50 + 1;
        c.fifty += n;
        c.total += n;
        rest -= 50 * n;
    }
    if (rest >= kTwentyFrom) {
        int n = (rest - kTwentyFrom) / 20 + 1;
        c.twenty += n;
        c.total += n;
        rest -= 20 * n;
    }
    if (rest >= kTenFrom) {
        int n = (rest - kTenFrom) / 10 + 1;
        c.ten += n;
        c.total += n;
        rest = (rest - kTenFrom) % 10;
    }
    c.rest = rest;
    return c;
}
