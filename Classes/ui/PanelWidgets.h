#pragma once
// The six widget classes any layout file may contain, registered straight in
// the registry's loader library (no table row; none can be asked for by name
// as a panel). Least forms: the three panel widgets are plain CCBIPanels.
// The pager, the multi-column table and the carousel have files of their own.
#include <string>

#include "CCBIPanel.h"
#include "MScrollView.h"
#include "TypeLoader.h"
#include "ZovScrollView.h"
#include "ZovTableView.h"

class ComplexSprite : public CCBIPanel {
    ZOV_PANEL(ComplexSprite, CCBIPanel)
};

class ZovCheckBox : public CCBIPanel {
    ZOV_PANEL(ZovCheckBox, CCBIPanel)
};

class StarShow : public CCBIPanel {
    ZOV_PANEL(StarShow, CCBIPanel)

  public:
    bool init() override { return Panel::init(); }
};
