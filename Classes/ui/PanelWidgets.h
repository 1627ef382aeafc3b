#pragma once
// The six widget classes any layout file may contain, registered straight in
// the registry's loader library (no table row; none can be asked for by name
// as a panel). Each has a file of its own: the three panel widgets, the pager,
// the multi-column table and the carousel.
#include "ComplexSprite.h"
#include "MScrollView.h"
#include "StarShow.h"
#include "TypeLoader.h"
#include "ZovCheckBox.h"
#include "ZovScrollView.h"
#include "ZovTableView.h"
