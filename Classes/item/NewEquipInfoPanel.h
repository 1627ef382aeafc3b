#pragma once
// The tips of one new-equipment piece (layout "NewEquipInfoTips"): its head,
// name, main stat, strengthening level, description, refine star and the set
// bonuses of two, three and four pieces, with take off, change, strengthen
// and refine. It shows a piece of the bag by unique id, or a piece of another
// player's hero handed in as an item object (no buttons, no refine node, the
// level without a cap, the name uncoloured). It listens for nothing: it
// shows the state it was filled with; take off and change close it. Main
// thread only.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class Sprite;
}

class HeroHeader;
class zObject;

// The set bonus of a passed-in piece for the piece count and stat (1 attack,
// 2 defence, 3 life): the itemlistNewEquipGroup row of its set x 1000 +
// pieces; 0 without an object or for any other stat.
int32_t getSuitPropCooki(const zObject* object, int32_t pieces, int32_t stat);

class NewEquipInfoPanel : public CCBIPanel {
    ZOV_PANEL(NewEquipInfoPanel, CCBIPanel)

  public:
    static constexpr int kSetRows = 3;
    static constexpr int kHeadZOrder = 10;

    NewEquipInfoPanel();
    ~NewEquipInfoPanel() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;

    virtual uint64_t getThisId() const { return _thisId; }
    virtual void setThisId(uint64_t id) { _thisId = id; }
    // A piece of the bag (the id set before).
    void updateBaseInfo();
    // A piece another player's hero wears; null changes nothing.
    void updateBaseInfo(const zObject* object);
    void updateSuitInfo();
    void updateSuitInfo(const zObject* object, int32_t active);

    void clickClose();
    void clickDown();
    void clickChange();
    void clickStrength();
    void clickRefine();

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void clickClose(engine::Ref* sender, unsigned event);
    void clickDown(engine::Ref* sender, unsigned event);
    void clickChange(engine::Ref* sender, unsigned event);
    void clickStrength(engine::Ref* sender, unsigned event);
    void clickRefine(engine::Ref* sender, unsigned event);
    void showHead(uint32_t itemId);
    void showStar(uint32_t star);
    void showMainStat(uint32_t itemId, int32_t value);
    void setButtons(bool worn);
    void colourSetRows(int32_t active);

    uint64_t _thisId = 0;
    HeroHeader* _head = nullptr;  // retained
    engine::Sprite* _icon = nullptr;
    engine::Node* _name = nullptr;
    engine::Node* _prop = nullptr;
    engine::Node* _propNum = nullptr;
    engine::Node* _level = nullptr;
    engine::Node* _desc = nullptr;
    engine::Node* _setRows[kSetRows][4] = {};  // num, attack, defend, blood
    engine::Node* _downBtn = nullptr;
    engine::Node* _changeBtn = nullptr;
    engine::Node* _strengthBtn = nullptr;
    engine::Node* _downLabel = nullptr;
    engine::Node* _changeLabel = nullptr;
    engine::Node* _strengthLabel = nullptr;
    engine::Node* _starnode = nullptr;
    engine::Node* _starlevel = nullptr;
    engine::Node* _refineNode = nullptr;
    ui::PanelBinding _members;  // the layout members above (retained), by name
};
