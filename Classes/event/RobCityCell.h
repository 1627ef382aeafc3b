#pragma once
// One target city of the rob main panel ("AnDuChenCangCell"): the holder's
// name, fighting capacity and the fragment it holds, framed in the
// fragment's quality, with the fragment kinds still missing. A touch chooses
// the city (2226) unless it holds no player; its fragment head opens the
// treasure details.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "HeroHeader.h"
#include "PanelBinding.h"

namespace engine {
class Sprite;
}

class AnimateNode;

class RobCityCell : public CCBIPanel, public HeroHeaderDelegate {
    ZOV_PANEL(RobCityCell, CCBIPanel)

  public:
    static constexpr int kHeadTag = 1;
    static constexpr int kHintTag = 2;

    RobCityCell();
    ~RobCityCell() override;
    // The fragment head and the missing-kinds animation in "itemNode".
    void onCreate() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    void setRobCityIndex(int index) { _robCityIndex = index; }
    int getRobCityIndex() const { return _robCityIndex; }
    uint64_t getCharId() const { return _charId; }
    void updateCell(const std::string& name, uint64_t charId, uint32_t fightPoint, uint32_t itemId,
                    uint8_t flag);
    // The end of a touch: the city is chosen when it holds a player.
    void chooseCity();
    void heroHeaderWithIdx(int id, const std::string& text) override;

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    HeroHeader* getHead() const;
    AnimateNode* getHint() const;

  private:
    int _robCityIndex = 0;
    uint64_t _charId = 0;
    engine::Node* _targetName = nullptr;     // retained
    engine::Node* _fightPoint = nullptr;     // retained
    engine::Node* _itemNode = nullptr;       // retained
    engine::Sprite* _cityImage = nullptr;    // retained
    engine::Node* _newSprite = nullptr;      // retained
    engine::Node* _unEnoughLabel = nullptr;  // retained
    ui::PanelBinding _members;
};
