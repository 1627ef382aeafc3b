#pragma once
// The cells of the new-equipment page: a position's piece (layout
// "NewEquipCell": its quality frame, picture, strengthening level and refine
// star badge; the refining panel also shows it with the next star) and a
// line-up hero (layout "NewEquipHeroCell": its head in its quality frame,
// dimmed unless it is the selected place). Each holds only the id it shows
// and hides itself for an id that is gone.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class Sprite;
}

class NewEquipCell : public CCBIPanel {
    ZOV_PANEL(NewEquipCell, CCBIPanel)

  public:
    // The refining panel's modes: the current star, and the star after one more refine.
    static constexpr int kCurrentStar = 1;
    static constexpr int kNextStar = 2;

    NewEquipCell();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    virtual uint64_t getThisId() const { return _thisId; }
    virtual void setThisId(uint64_t id) { _thisId = id; }
    void updateBaseInfo() { updateRefineInfo(kCurrentStar); }
    void updateRefineInfo(int mode);

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    uint64_t _thisId = 0;  // the piece's unique item id, 0 for an empty position
    engine::Sprite* _itemFrame = nullptr;
    engine::Sprite* _icon = nullptr;
    engine::Node* _level = nullptr;
    engine::Node* _starsp = nullptr;
    engine::Node* _starlevel = nullptr;
    ui::PanelBinding _members;  // the layout members above (retained), by name
};

class NewEquipHeroCell : public CCBIPanel {
    ZOV_PANEL(NewEquipHeroCell, CCBIPanel)

  public:
    NewEquipHeroCell();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    virtual uint64_t getThisId() const { return _thisId; }
    virtual void setThisId(uint64_t id) { _thisId = id; }
    void updateBaseInfo();

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    uint64_t _thisId = 0;  // the card id, 0 for an empty line-up place
    engine::Sprite* _heroFrame = nullptr;
    engine::Sprite* _icon = nullptr;
    engine::Node* _mask = nullptr;
    ui::PanelBinding _members;  // the layout members above (retained), by name
};
