// Where a finger goes in the shelf shop: a point on a shelf item that no item tested before it
// covers, and the point that lowers a held item into the basket. The shelf shop's tests and the
// playthroughs of the levels that shop there share them.
#pragma once

#include "engine/base/geometry.h"
#include "engine/testing/harness.h"
#include "rooms/shop/purchase_screen.h"

namespace shop_test {

// The finger's point for the dragged thing (held `lift` above it) to meet the basket's mouth.
inline engine::Vec2 basketDrop(float lift) {
    return {446, 170 - lift};
}

// A point on item k that no item tested before it covers (the bath items overlap), on screen.
inline engine::Vec2 shelfSpot(const Purchase_Screen* s, int k) {
    engine::Rect box = s->item(k)->getBoundingBox();
    const float steps[] = {0.5f, 0.3f, 0.7f, 0.1f, 0.9f, 0.03f, 0.97f};
    for (float fy : steps)
        for (float fx : steps) {
            engine::Vec2 p{box.minX() + fx * box.size.width, box.minY() + fy * box.size.height};
            bool covered = false;
            for (int i = 1; i < k; ++i)
                covered = covered || s->item(i)->getBoundingBox().containsPoint(p);
            if (!covered) return s->convertToWorldSpace(p);
        }
    return engine::test::Harness::worldCentre(s->item(k));
}

}  // namespace shop_test
