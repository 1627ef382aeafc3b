#pragma once
// The synthesis of a gear item or material (layout "EquipTipsMix"), inside
// the combine view: the item to be made, up to five materials with held and
// needed counts, the coin cost and the combine button. A material touch shows
// that material in the combine view (or its info pop-up when nothing gives
// it); combining sends `msg::CompositeXZB` only when it can succeed.
#include <array>
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "HeroHeader.h"
#include "PanelBinding.h"
#include "engine/core/Geometry.h"

namespace engine {
class Sprite;
}

class EquipTipsMix : public CCBIPanel, public HeroHeaderDelegate {
    ZOV_PANEL(EquipTipsMix, CCBIPanel)

  public:
    static constexpr int kParts = 5;  // material places (suiPianSp0 to suiPianSp4)
    static constexpr int kBackTag = 100;
    static constexpr int kCombineTag = 101;
    static constexpr int kLackMaterialEvent = 28;  // the scripts' "lackEquipMaterial"

    EquipTipsMix();
    ~EquipTipsMix() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }

    void setCombineData(int itemId);
    void zbInfo();
    void heroHeaderWithIdx(int id, const std::string& text) override;
    void buttonCallback(engine::Ref* sender, unsigned event);
    // The button of that tag pressed (100 back, 101 combine).
    void press(int tag);

    int getCombineId() const { return _combineId; }
    uint32_t getCost() const { return _cost; }
    const engine::Rect& getShortRect() const { return _shortRect; }
    HeroHeader* getPieceHeader(int part) const {
        return part >= 0 && part < kParts ? _pieceHeaders[part] : nullptr;
    }
    HeroHeader* getComHeader() const { return _comHeader; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Sprite* _comSp = nullptr;
    std::array<engine::Sprite*, kParts> _suiPianSp{};
    std::array<engine::Node*, kParts> _suiPianCur{};
    std::array<engine::Node*, kParts> _suiPianNeed{};
    engine::Node* _costLabel = nullptr;
    ui::PanelBinding _members;  // the layout members above (retained), by name

    int _combineId = 0;
    HeroHeader* _comHeader = nullptr;                 // retained once made
    std::array<HeroHeader*, kParts> _pieceHeaders{};  // retained once made
    uint32_t _cost = 0;
    engine::Rect _shortRect;
};
