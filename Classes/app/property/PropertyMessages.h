#pragma once
// The generated message types of every package the player-property handler's
// rows come from, for `init` and the group files.
#include "activity.pb.h"
#include "activitynew.pb.h"
#include "battle.pb.h"
#include "card.pb.h"
#include "massive.pb.h"
#include "message.pb.h"
#include "newmassive.pb.h"
