#pragma once
// The square item icon (layout "SingleItemIcon"): picture, quality frame,
// count, the crack badge of fragment types and a treasure's forge badge,
// filled from a bag item or from an item id and a count; with long touch on,
// a long press opens the item's tips. It claims no touch. Main thread.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class SingleItemIcon : public CCBIPanel {
    ZOV_PANEL(SingleItemIcon, CCBIPanel)

  public:
    SingleItemIcon();
    ~SingleItemIcon() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void refreshView() override {}
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }

    virtual unsigned getItemId() const { return _itemId; }
    virtual void setItemId(unsigned itemId) { _itemId = itemId; }

    // From a bag item; nothing changes when the bag lacks it.
    void updateBaseInfo(uint64_t thisId);
    // From an item id and a count.
    void updateBaseInfo(unsigned itemId, int count);
    void setLongTouch(bool on);
    bool getLongTouch() const { return _longTouch; }
    void clickLong();

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void fill(unsigned itemId, int64_t count, bool fromBag);
    void clickLong(engine::Ref* sender, unsigned event);

    unsigned _itemId = 0;
    bool _longTouch = false;
    engine::Node* _qualityFrame = nullptr;
    engine::Node* _itemIcon = nullptr;
    engine::Node* _crackle = nullptr;
    engine::Node* _forgeLevel = nullptr;
    engine::Node* _hasNum = nullptr;
    engine::Node* _longTouchBtn = nullptr;
    ui::PanelBinding _members;
};
