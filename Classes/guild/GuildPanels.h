#pragma once
// The guild-dungeon panels the guild replies open or hand something to: the
// publish list and its confirmation, the reward distribution and the
// treasure-found popup, with the dungeon screen they serve.
#include "LegionBattleLayer.h"
#include "LegionPublishComfirmLayer.h"
#include "LegionPublishLayer.h"
#include "LegionRewardLayer.h"
#include "LegionTreasureFindLayer.h"
