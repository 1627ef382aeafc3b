#pragma once
// One zone as the zone screens draw it: its name and a marker for a new zone
// (state 1) or one under maintenance (state 2). A touch that begins on it
// lights it up (the background's shader effect) unless lighting is off, and
// goes on to the grid beneath.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class choosezonecell : public CCBIPanel {
    ZOV_PANEL(choosezonecell, CCBIPanel)

  public:
    // Lists the layout members (where their types are whole).
    choosezonecell();
    static constexpr int kNewZone = 1;
    static constexpr int kMaintenance = 2;

    void setContent(int zoneId, const std::string& name, int state);
    void setHightLight(bool on);
    bool getHightLight() const { return _highLighted; }
    bool getcanHighLight() const { return _canHighLight; }
    void setcanHighLight(bool can) { _canHighLight = can; }
    int getZoneId() const { return _zoneId; }

    void onCreate() override;
    bool ccTouchBegan(engine::Touch* touch) override;

    engine::Sprite* getBg() const { return _bg; }
    engine::Sprite* getStateNew() const { return _stateNew; }
    engine::Sprite* getStateMaintain() const { return _stateMaintain; }
    engine::LabelTTF* getNameLabel() const { return _name; }
    engine::LabelTTF* getAreaLabel() const { return _area; }

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

  private:
    engine::Sprite* _bg = nullptr;             // retained
    engine::Sprite* _stateNew = nullptr;       // retained
    engine::Sprite* _stateMaintain = nullptr;  // retained
    engine::LabelTTF* _name = nullptr;         // retained
    engine::LabelTTF* _area = nullptr;         // retained
    ui::PanelBinding _members;                 // the layout members above, by name
    bool _canHighLight = false;
    bool _highLighted = false;
    int _zoneId = 0;
};
