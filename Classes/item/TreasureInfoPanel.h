#pragma once
// The details of one treasure (layout "TreasureInfo"): the bag treasure whose
// unique id the bag holds (`Package::getTreasureInfoId`), or a treasure by
// table id with the level, experience and main value its caller gives. Name
// with its strengthen level, experience bar, main attribute now and at the
// next level, second attribute, the star effects strengthening unlocks, the
// strengthen bonus, the heroes whose bonds name the treasure (a tip on
// touch), and close, change, strengthen and take-off. Back panel 9 shows it
// as a pop-up that only removes itself. Main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "FrameNeeds.h"
#include "Package.h"
#include "PanelBinding.h"
#include "engine/core/Geometry.h"

class HeroHeader;
namespace pb {
class equipmentdata_equipment;
}  // namespace pb
namespace engine {
class ControlButton;
class ProgressTimer;
}  // namespace engine

class TreasureInfoPanel : public CCBIPanel, public ui::FrameNeedsOwner {
    ZOV_PANEL(TreasureInfoPanel, CCBIPanel)

  public:
    // Whole screen while it is a feature of the main frame's host (a way back
    // to it comes back whole screen too); as a pop-up nothing.
    ui::FrameNeeds frameNeeds() const override;

  public:
    static constexpr int kStarRows = 4;
    static constexpr int kFriends = 8;
    static constexpr int kDownZ = 10;

    TreasureInfoPanel();
    ~TreasureInfoPanel() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void refreshView() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    virtual uint64_t getItemId() const { return _itemId; }
    virtual void setItemId(uint64_t id) { _itemId = id; }
    virtual uint64_t getCardId() const { return _cardId; }
    virtual void setCardId(uint64_t id) { _cardId = id; }
    virtual int getEquipPosition() const { return _equipPosition; }
    virtual void setEquipPosition(int position) { _equipPosition = position; }
    // Where the details return to (9: a pop-up that only removes itself).
    virtual int getBackPanel() const { return _backPanel; }
    virtual void setBackPanel(int target) { _backPanel = target; }
    virtual int getEquipPanelBackTo() const { return _equipPanelBackTo; }
    virtual void setEquipPanelBackTo(int target) { _equipPanelBackTo = target; }

    // Fills the panel: the bag treasure when byBaseId is false, else the
    // treasure of the table id at that level and experience (a main value not
    // above 0 is the table's).
    virtual void updateBaseInfoByBaseId(unsigned int baseId, bool byBaseId, int level, int exp,
                                        double mainValue, uint64_t ownerId);
    void updateFriendInfoByBaseId(unsigned int baseId);
    // need is the upgrade row's unsigned figure, never narrowed to int.
    void refreshExpBar(int cur, uint32_t need);
    void showFriendInfo(int index);
    // The first head rectangle holding the point (in the bond layer), or -1.
    int rectsContainsPoint(const engine::Vec2& point);

    void clickClose();
    void clickChange();
    void clickStrengthen();
    void clickDown();

    unsigned int getBaseId() const { return _baseId; }
    const std::vector<uint32_t>& getFriendIds() const { return _friendIds; }
    const std::vector<std::string>& getFriendTitles() const { return _friendTitles; }
    engine::ProgressTimer* getExpBar() const { return _progress; }
    HeroHeader* getItemHeader() const { return _header; }
    engine::Node* getFriendTip() const { return _friendTip; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void showStarEffects(unsigned baseId, int level);
    void showStrengthenBonus(const pb::equipmentdata_equipment& equip, int level);

    void button(engine::Ref* sender, unsigned event, void (TreasureInfoPanel::*action)());

    uint64_t _itemId = 0;
    uint64_t _cardId = 0;
    int _equipPosition = 0;
    int _backPanel = TURN_DEFAULT;
    int _equipPanelBackTo = TURN_DEFAULT;
    unsigned int _baseId = 0;
    engine::ProgressTimer* _progress = nullptr;  // retained once made
    HeroHeader* _header = nullptr;               // retained once made
    engine::Node* _friendTip = nullptr;          // retained once made
    std::vector<uint32_t> _friendIds;
    std::vector<std::string> _friendTitles;
    std::vector<std::string> _friendNames;
    std::vector<std::string> _friendDescs;
    int _friendCount = 0;
    std::vector<engine::Rect> _friendRects;
    bool _rectsMade = false;

    engine::Node* _icon = nullptr;
    engine::Node* _name = nullptr;
    engine::Node* _curExp = nullptr;
    engine::Node* _slash = nullptr;
    engine::Node* _needExp = nullptr;
    engine::Node* _expBar = nullptr;
    engine::Node* _expBg = nullptr;
    engine::Node* _curProperty = nullptr;
    engine::Node* _nextProperty = nullptr;
    engine::Node* _extraProp = nullptr;
    engine::Node* _activateProp[kStarRows] = {};
    engine::Node* _activiteNum[kStarRows] = {};
    engine::Node* _noProp[kStarRows] = {};
    engine::Node* _strengthenDesc = nullptr;
    engine::Node* _strengthenPro = nullptr;
    engine::Node* _strongImg = nullptr;
    engine::Node* _limitImg = nullptr;
    engine::Node* _noAddNature = nullptr;
    engine::Node* _friendLayer = nullptr;
    engine::Node* _friend[kFriends] = {};
    engine::Node* _line[kFriends] = {};
    engine::Node* _friendWriting = nullptr;
    engine::Node* _hasNoFriend = nullptr;
    engine::ControlButton* _changeBtn = nullptr;
    engine::ControlButton* _downBtn = nullptr;
    engine::ControlButton* _strengthBtn = nullptr;
    ui::PanelBinding _members;
};
