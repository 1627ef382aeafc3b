#pragma once
// One hero of the Dav Ozedi line-up ("RedCliffHeroCell"): the hero's
// animation with its direction arrows, an HP bar and a rage bar (bar
// indicators over the layout's fill pictures), an optional buff icon and,
// for an enemy, the death mark. A player's hero is drawn from its card (the
// card store's assist card for the mercenary), an enemy from its unit data.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class AnimateNode;
class UnitArrowLayer;

namespace engine {
class ProgressTimer;
class Sprite;
}  // namespace engine

class RedCliffHeroCell : public CCBIPanel {
    ZOV_PANEL(RedCliffHeroCell, CCBIPanel)

  public:
    // Where the hero stands in its container, and the cell's own offset from
    // the sprite it stands on.
    static constexpr float kHeroAt = 66.0f;
    static constexpr int kDefaultAnger = 10;

    RedCliffHeroCell();
    ~RedCliffHeroCell() override;

    // The two bars over the fill pictures; the marks hidden.
    void onCreate() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

    // A player's hero (mercenary not 0: the assist card); no card draws nothing.
    void initLayer(uint64_t cardId, int mercenary);
    // An enemy unit: its remaining HP in per mille and its rage.
    void initFoeLayer(uint32_t baseId, int leftHp, int anger);
    void setBuffIcon(bool show, const std::string& frameName);

    float getHpPercent() const;
    float getAngerPercent() const;
    AnimateNode* getFigure() const { return _figure; }
    UnitArrowLayer* getArrows() const { return _arrows; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void drawHero(uint32_t baseId, int unitKind, float eyeZ);
    void setBars(float hp, float anger);

    engine::Node* _deathSp = nullptr;
    engine::Node* _hpFrame = nullptr;
    engine::Sprite* _hpSp = nullptr;
    engine::Node* _angerFrame = nullptr;
    engine::Sprite* _angerSp = nullptr;
    engine::Node* _hpAngerLayer = nullptr;
    engine::Node* _heroFatherSp = nullptr;
    engine::Node* _buffIcon = nullptr;
    engine::Sprite* _buffIconSp = nullptr;
    ui::PanelBinding _members;
    engine::ProgressTimer* _hpBar = nullptr;     // retained
    engine::ProgressTimer* _angerBar = nullptr;  // retained
    AnimateNode* _figure = nullptr;              // a child of the container
    UnitArrowLayer* _arrows = nullptr;           // a child of the container
};
