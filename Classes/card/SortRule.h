#pragma once
// The sort chooser of a card list (layout "cardpaixu"): five buttons tagged
// 1-5 pick the sort type one less than their tag and apply it at once; the
// confirm button applies the choice (0 when none was made); close sorts
// nothing. The orders and their memory per bag function are the card store's.
#include "CCBIPanel.h"

class MonsterBagLayer;

class SortRule : public CCBIPanel {
    ZOV_PANEL(SortRule, CCBIPanel)

  public:
    static constexpr unsigned kLockedMode = 32;

    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void refreshView() override;

    void chooseSortRule(engine::Ref* sender, unsigned event);
    void clickSure(engine::Ref* sender, unsigned event);
    void clickCloseBtn(engine::Ref* sender, unsigned event);

    void setMbLayer(MonsterBagLayer* layer) { MbLayer = layer; }
    MonsterBagLayer* getMbLayer() const { return MbLayer; }
    void setSelectTag(int tag) { SelectTag = tag; }
    int getSelectTag() const { return SelectTag; }

  private:
    MonsterBagLayer* MbLayer = nullptr;  // not owned
    int SelectTag = 0;
};
