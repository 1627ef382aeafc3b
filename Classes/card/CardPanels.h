#pragma once
// The card screens the card handler's replies reach, gathered for the
// handler, the shell and the scripting facade; each lives in its own files.
#include <cstdint>
#include <vector>

#include "CCBIPanel.h"
#include "CardData.h"
#include "ChangeHero.h"
#include "LieutenantGenerals.h"
#include "MonDeveMainPanel.h"
#include "MonEvoMainPanel.h"
#include "MonEvoMaterialGetPanel.h"
#include "MonEvoSmallAni.h"
#include "MonsterBag.h"
#include "OrgTeams.h"
#include "Signal.h"
#include "TeamEdit.h"
#include "card.pb.h"
