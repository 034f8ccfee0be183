#include "engine/base/geometry.h"

#include <gtest/gtest.h>

using engine::Rect;

TEST(Rect, EdgesCount) {
    Rect a(0, 0, 10, 10);
    EXPECT_TRUE(a.containsPoint({10, 10}));
    EXPECT_TRUE(a.intersectsRect(Rect(10, 10, 5, 5)));
    EXPECT_FALSE(a.intersectsRect(Rect(10.01f, 0, 5, 5)));
}
