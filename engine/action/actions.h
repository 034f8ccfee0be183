// Every action the game uses, in one include.
#pragma once

#include "engine/action/action.h"
#include "engine/action/animate.h"
#include "engine/action/appearance_actions.h"
#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/easing.h"
#include "engine/action/instant_actions.h"
#include "engine/action/transform_actions.h"
