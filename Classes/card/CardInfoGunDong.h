#pragma once
// The hero information pop-up's scrolling body ("CardInfoGunDong"), which
// holds the three pages (`CardInfoProperty`, `CardInfoSkill`,
// `CardInfoStarEffect`) at its marker layers. It takes no touches. Main thread.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class CardInfoProperty;
class CardInfoSkill;
class CardInfoStarEffect;

class CardInfoGunDong : public CCBIPanel {
    ZOV_PANEL(CardInfoGunDong, CCBIPanel)

  public:
    CardInfoGunDong();
    ~CardInfoGunDong() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }
    // Makes the three pages at the marker layers and hides the markers.
    void onCreate() override;
    void refreshView() override {}

    void updateBaseInfo(int baseId, int infoMode);
    CardInfoProperty* getProperty() const { return _property; }
    CardInfoSkill* getSkill() const { return _skill; }
    CardInfoStarEffect* getStarEffect() const { return _star; }

  private:
    engine::Node* _adjust[3] = {};
    ui::PanelBinding _members;
    CardInfoProperty* _property = nullptr;  // retained
    CardInfoSkill* _skill = nullptr;        // retained
    CardInfoStarEffect* _star = nullptr;    // retained
    int _baseId = 0;
    int _infoMode = 0;
};
