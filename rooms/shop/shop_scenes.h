// The scenes of the purchase detour: the payment screen every level pays on and, where a level has
// one, its shop. The story pop-up pushes them but lives below the rooms, so the shell calls this
// once at start-up to hand it their makers.
#pragma once

void registerShopScenes();
