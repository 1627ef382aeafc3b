#pragma once
// Strengthening one bag treasure (layout "TreasureForge"), the one whose
// unique id the bag holds as its strengthen id, with up to five chosen
// materials (`Package::getSelectedMaterials`, chosen in the equipment list):
// level and cap now and after feeding, main attribute now and after, the
// experience bar, the experience the materials give, the star effects the
// new level unlocks and the five material slots. Strengthening sends
// `msg::EquipEnhance` and locks the buttons until the effect's end, at most
// 3 s of server time. While on screen a strengthened treasure clears the
// materials, redraws and plays the effect ("UI_forge"). Main thread.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "FrameNeeds.h"
#include "HeroHeader.h"
#include "Package.h"
#include "PanelBinding.h"
#include "Signal.h"

class AnimateNode;
class zObject;
namespace pb {
class equipmentdata_equipment;
}  // namespace pb
namespace engine {
class ControlButton;
class ProgressTimer;
}  // namespace engine

class TreasureStrengthenPanel : public CCBIPanel, public ui::FrameNeedsOwner, public HeroHeaderDelegate {
    ZOV_PANEL(TreasureStrengthenPanel, CCBIPanel)

  public:
    // Whole screen while it is a feature of the main frame's host (a way back
    // to it comes back whole screen too); as a pop-up nothing.
    ui::FrameNeeds frameNeeds() const override;

  public:
    static constexpr int kSlots = 5;
    static constexpr uint64_t kLockMs = 3000;
    static constexpr int kTongMingZ = 10001;
    static constexpr int kEffectZ = 10;

    TreasureStrengthenPanel();
    ~TreasureStrengthenPanel() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override;

    virtual uint64_t getCardId() const { return _cardId; }
    virtual void setCardId(uint64_t id) { _cardId = id; }
    virtual int getBackPanel() const { return _backPanel; }
    virtual void setBackPanel(int screen) { _backPanel = screen; }
    virtual int getrecordForInfoPanel() const { return _recordForInfoPanel; }
    virtual void setrecordForInfoPanel(int screen) { _recordForInfoPanel = screen; }
    virtual int getEquipPosition() const { return _equipPosition; }
    virtual void setEquipPosition(int position) { _equipPosition = position; }
    virtual bool getNeedJudge() const { return _needJudge; }
    virtual void setNeedJudge(bool on) { _needJudge = on; }
    virtual bool getIsLocked() const { return _isLocked; }
    virtual void setIsLocked(bool on) { _isLocked = on; }
    virtual uint64_t getLockTime() const { return _lockTime; }
    virtual void setLockTime(uint64_t ms) { _lockTime = ms; }

    virtual void updateBaseInfo();
    virtual void playStrengthAni();
    // True while a request is pending: locked and the server time within
    // 3,000 ms after the lock (a time earlier than the lock ends it).
    bool isLockOtherBtn() const;
    // The bar at cur x 100 / need percent (0 when need is 0); both are the
    // item's and the upgrade row's unsigned figures, never narrowed to int.
    void refreshExpBar(uint32_t cur, uint32_t need);
    void heroHeaderWithIdx(int id, const std::string& text) override;

    void clickStr();
    void oneKeyAdd();
    void clickClose();

    HeroHeader* getItemHeader() const { return _header; }
    engine::ProgressTimer* getExpBar() const { return _progress; }
    HeroHeader* getMaterialHeader(int slot) const {
        return slot >= 0 && slot < kSlots ? _materialHeads[static_cast<size_t>(slot)] : nullptr;
    }
    AnimateNode* getMaterialEffect(int slot) const {
        return slot >= 0 && slot < kSlots ? _effects[static_cast<size_t>(slot)] : nullptr;
    }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void showHeadAndMarks(const zObject& item, const pb::equipmentdata_equipment& equip, int level);
    void showStarEffects(unsigned equipId, int level, int level2);
    void showLayers(int level, int cap, int levelMax);
    void showMaterials(const std::vector<uint64_t>& chosen, unsigned equipId);

    uint64_t _cardId = 0;
    int _backPanel = TURN_DEFAULT;
    int _recordForInfoPanel = TURN_DEFAULT;
    int _equipPosition = 0;
    bool _needJudge = true;
    bool _isLocked = false;
    uint64_t _lockTime = 0;
    HeroHeader* _header = nullptr;               // retained once made
    engine::ProgressTimer* _progress = nullptr;  // retained once made
    std::array<HeroHeader*, kSlots> _materialHeads{};
    std::array<AnimateNode*, kSlots> _effects{};

    engine::Node* _icon = nullptr;
    engine::Node* _name = nullptr;
    engine::Node* _strongImg = nullptr;
    engine::Node* _limitImg = nullptr;
    engine::Node* _curLevel = nullptr;
    engine::Node* _curLevelLimit = nullptr;
    engine::Node* _strLevel = nullptr;
    engine::Node* _strLimitLevel = nullptr;
    engine::Node* _slash = nullptr;
    engine::Node* _curMainProp = nullptr;
    engine::Node* _strMainProp = nullptr;
    engine::Node* _extraProp = nullptr;
    engine::Node* _baseProp[5] = {};
    engine::Node* _gainExp = nullptr;
    engine::Node* _strengthLimit = nullptr;
    engine::Node* _currentExp = nullptr;
    engine::Node* _needExp = nullptr;
    engine::Node* _expBar = nullptr;
    engine::Node* _expBarBackground = nullptr;
    engine::Node* _material[kSlots] = {};
    engine::Node* _materialLayer = nullptr;
    engine::Node* _gainLimitLayer = nullptr;
    engine::Node* _gainMaxTip = nullptr;
    engine::Node* _firstWriting = nullptr;
    engine::Node* _secondWriting = nullptr;
    engine::Node* _thirdWriting = nullptr;
    engine::Node* _activateProp[4] = {};
    engine::Node* _activiteNum[4] = {};
    engine::Node* _noProp[4] = {};
    engine::ControlButton* _sureBtn = nullptr;
    engine::Node* _oneKeyAddBtn = nullptr;
    ui::PanelBinding _members;

    Zov::Connection _enhanced;
};
