#pragma once
// Using some of a bag stack (layout "BagUse"): the item, its description or
// treasure attributes, the count held and the count to use (kept in the bag
// store's `useNum`, 1 on every entry, within 1 and the stack's `num`), and
// the use request; the rename item opens the rename panel instead. A gone
// item makes every action only close. Main thread.
#include <cstdint>
#include <string>

#include "ItemCountPopup.h"
#include "engine/core/Color.h"

class UseItemPanel : public ItemCountPopup {
    ZOV_PANEL(UseItemPanel, ItemCountPopup)

  public:
    static constexpr unsigned kRenameItem = 9985;

    UseItemPanel();
    ~UseItemPanel() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    void onEnter() override;
    void refreshView() override;

    static engine::Color3B getColorByNum(int grade);

    void clickSure() override;

    engine::Node* getMember(const std::string& name) const;

  protected:
    int count() const override;
    void setCount(int count) override;
    void showCounts() override { updateCounts(); }

  private:
    void fill();
    void updateCounts();

    engine::Node* _itemDesc = nullptr;
    engine::Node* _useNum = nullptr;
    engine::Node* _forgeLevel = nullptr;
    ui::PanelBinding _members;
};
