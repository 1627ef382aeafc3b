#pragma once
// The small head widget of the castle war ("Castle_War_Player_head"): a
// portrait or item picture in its quality frame, with an optional hit-point
// bar (a progress timer over "m_pHpSp" that shrinks towards its left end).
// The entry panel shows the two commanders with it; the enemy rows of the
// town and lumber-yard panels show their enemies' hit points.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class ProgressTimer;
class Sprite;
}  // namespace engine

class CastleHeadLayer : public CCBIPanel {
    ZOV_PANEL(CastleHeadLayer, CCBIPanel)

  public:
    CastleHeadLayer();
    ~CastleHeadLayer() override;

    void setBloodInfo(int current, int maximum);
    // The quality's frame (`itemlistquality` `frameBig`) and the picture; the
    // bar and its frame shown exactly when `showHp`, at current × 100 /
    // maximum (0 % for a maximum of 0). A missing picture keeps the old one
    // and shows its name as a toast.
    void updateLayer(const std::string& image, unsigned int quality, bool showHp);
    // A hero by its `unitdata` row: "artRes.png" in the row's quality.
    void updateHero(unsigned int unitId, bool showHp);
    // An item by its `itemlistdata` row: its picture, its level as the
    // quality, no hit points.
    void updateItem(unsigned int itemId);

    // The bar is built from "m_pHpSp", which hides.
    void onCreate() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

    engine::ProgressTimer* getHpBar() const { return _hpBar; }
    engine::Sprite* getFrameSprite() const { return _pinzhiSprite; }
    engine::Sprite* getIconSprite() const { return _iconSprite; }
    engine::Sprite* getHpFrame() const { return _hpFrame; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    int _current = 0;
    int _maximum = 0;
    engine::ProgressTimer* _hpBar = nullptr;  // retained
    engine::Sprite* _hpSprite = nullptr;      // retained
    engine::Sprite* _hpFrame = nullptr;       // retained
    engine::Sprite* _pinzhiSprite = nullptr;  // retained
    engine::Sprite* _iconSprite = nullptr;    // retained
    ui::PanelBinding _members;
};
