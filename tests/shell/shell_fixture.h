// A fresh game for each shell test (see game_fixture.h), and a look-up by picture that must succeed.
#pragma once

#include "app/game_entry.h"
#include "game_fixture.h"

class ShellTest : public game_test::GameTest {
protected:
    engine::Node* picture(const char* name) {
        engine::Node* n = h.findByPicture(name);
        EXPECT_NE(n, nullptr) << name;
        return n;
    }
};
