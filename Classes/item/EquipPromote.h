#pragma once
// Forging (layout "EquipPromote"): an item now and after the next forge
// level (name, quality frame, forge badge, up to three attribute lines), the
// step's materials (five places, `EquipPromoteCell`) with held and needed
// counts, and the star the owner hero needs. Forging sends
// `msg::EquipLevelup`; while on screen a forged item redraws the panel and
// plays "E_forge". Main thread.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"

namespace pb {
class equipmentdata_equipment;
}
class EquipPromoteCell;

// One forging material.
struct DaoJuInfo {
    uint32_t id = 0;
    uint32_t num = 0;
};

// One attribute line.
struct PropertyInfo {
    std::string icon;
    std::string text;
};

class EquipPromote : public CCBIPanel {
    ZOV_PANEL(EquipPromote, CCBIPanel)

  public:
    static constexpr int kPlaces = 5;
    static constexpr int kLines = 3;
    static constexpr int kForgeTag = 1;
    static constexpr int kBackTag = 2;

    EquipPromote();
    ~EquipPromote() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override;

    virtual uint64_t getEquipId() const { return _equipId; }
    virtual void setEquipId(uint64_t thisId) { _equipId = thisId; }
    virtual uint64_t getOwnId() const { return _ownId; }
    virtual void setOwnId(uint64_t cardId) { _ownId = cardId; }
    virtual uint32_t getBaseId() const { return _baseId; }
    virtual void setBaseId(uint32_t id) { _baseId = id; }

    virtual void setLayerData();
    bool checkDuanZao() const;
    virtual void duanZaoSuccAction();
    static void setStructInfo(const pb::equipmentdata_equipment& row, std::vector<PropertyInfo>& lines);
    // The forging materials of an `equip_part` text, one per element (an
    // element that is no object, or a member no count can hold, reads 0).
    static std::vector<DaoJuInfo> materialsOf(const std::string& equipPart);
    void layoutCaiLiaoLayer();
    // Null hides the sprite; a name shows it with that frame.
    static void setSpriteFrameWithStr(engine::Node* sprite, const char* frameName);
    void buttonCallback(engine::Ref* sender, unsigned event);
    void press(int tag);

    const std::vector<DaoJuInfo>& getMaterials() const { return _materials; }
    EquipPromoteCell* getMaterialCell(int i) const {
        return i >= 0 && i < kPlaces ? _materialCells[static_cast<size_t>(i)] : nullptr;
    }
    bool getCanForge() const { return _canForge; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void fillLines(const pb::equipmentdata_equipment& row, engine::Node* const (&icons)[kLines],
                   engine::Node* const (&values)[kLines]);

    engine::Node* _iconSprite1 = nullptr;
    engine::Node* _iconSprite2 = nullptr;
    engine::Node* _value1[kLines] = {};
    engine::Node* _value2[kLines] = {};
    engine::Node* _curIcon[kLines] = {};
    engine::Node* _nextIcon[kLines] = {};
    engine::Node* _duanZaoLayer[kPlaces] = {};
    engine::Node* _curNamettf = nullptr;
    engine::Node* _nextNamettf = nullptr;
    engine::Node* _curLevelSprite = nullptr;
    engine::Node* _nextLevelSprite = nullptr;
    engine::Node* _nextLayer = nullptr;
    engine::Node* _topLevelLabel = nullptr;
    engine::Node* _wuJiangLevelLabel = nullptr;
    engine::Node* _curPinzhiSprite = nullptr;
    engine::Node* _nextPinzhiSprite = nullptr;
    ui::PanelBinding _members;

    uint64_t _equipId = 0;
    uint64_t _ownId = 0;
    uint32_t _baseId = 0;
    std::vector<DaoJuInfo> _materials;
    std::array<EquipPromoteCell*, kPlaces> _materialCells{};  // retained
    std::string _iconName;
    std::string _frameName;
    std::string _forgeIconName;
    bool _canForge = true;
    Zov::Connection _levelledUp;
};

// One material of the forging screen (layout "EquipPromoteCell"): its small
// picture, "have/need" in the red or green font and its quality frame; a
// touch opens where to obtain it.
class EquipPromoteCell : public CCBIPanel {
    ZOV_PANEL(EquipPromoteCell, CCBIPanel)

  public:
    EquipPromoteCell();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    virtual uint32_t getDaoJuId() const { return _daoJuId; }
    virtual void setDaoJuId(uint32_t id) { _daoJuId = id; }
    virtual uint64_t getThisId() const { return _thisId; }
    virtual void setThisId(uint64_t id) { _thisId = id; }
    void setDaojuSt(const DaoJuInfo& info);
    void buttonCallback(engine::Ref* sender, unsigned event);
    // The font file the count was given (red when short, else green).
    const std::string& getFontFile() const { return _fontFile; }

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _iconSprite = nullptr;
    engine::Node* _numbmFont = nullptr;
    engine::Node* _pinZhiSprite = nullptr;
    ui::PanelBinding _members;
    uint32_t _daoJuId = 0;
    uint64_t _thisId = 0;
    std::string _fontFile;
};
