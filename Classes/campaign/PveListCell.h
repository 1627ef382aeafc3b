#pragma once
// One entry of the campaign tab's mode list (layout "PVEListCell"): the
// mode's banner, reward and hint, its lock, the red point with its count and
// the new badge until the mode has been entered.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class PveListCell : public CCBIPanel {
    ZOV_PANEL(PveListCell, CCBIPanel)

  public:
    // One mode: its banner, texts, unlock feature, forbid id (0: none) and
    // new state (0: none).
    struct Mode {
        const char* banner;
        const char* reward;
        const char* hint;
        int feature;
        int forbid;
        int effectState;
    };
    static const Mode& mode(int type);
    // The season's hint, from its settings row.
    static constexpr uint32_t kSeasonHintRow = 19;

    PveListCell();
    ~PveListCell() override;

    // Draws the entry of that type; types outside 0-4 draw nothing.
    void updateLayer(int type);

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // A row leaves its touches to the list's table, which taps, drags and
    // highlights it (the buttons on it still take their own).
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }

  private:
    engine::LabelTTF* _award = nullptr;  // retained
    engine::Sprite* _banner = nullptr;   // retained
    engine::Node* _lock = nullptr;       // retained
    engine::LabelTTF* _tip = nullptr;    // retained
    engine::Node* _redPoint = nullptr;   // retained
    engine::LabelTTF* _nums = nullptr;   // retained
    engine::Node* _newSprite = nullptr;  // retained
    ui::PanelBinding _members;
};
