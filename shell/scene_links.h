// The links the shell hands down at start-up: the layers below it open scenes they cannot name
// (the coin panel's exit pop-up and between-level loader, the purchase detour's shops and payment
// screen). Called once before the first scene runs; calling it again changes nothing.
#pragma once

void linkScenes();
