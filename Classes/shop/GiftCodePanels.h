#pragma once
// Every gift-code panel's header at once, for the chat handler, which names
// them so; each panel has its own file pair.
#include "HintEnterCode.h"
#include "HintEnterCodeOk.h"
#include "RewardCode.h"
