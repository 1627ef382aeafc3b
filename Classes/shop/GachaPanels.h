#pragma once
// Every recruit screen's header at once, for the shell's services and the
// recruit handler, which name them all; each panel has its own file pair.
#include "GachaEnd.h"
#include "GachaList.h"
#include "GachaPanel.h"
#include "GachaQueRen.h"
#include "gachaHintCash.h"
#include "gachaHintFull.h"
#include "gachaHintYuxi.h"
#include "gachaSoulGet.h"
