#pragma once
// The pages of the hero information pop-up's scrolling body, each a panel of
// its own layout that takes no touches and draws only when handed a hero
// (a page reused for another hero keeps no bond line or star mark of the one before):
// `CardInfoProperty` ("CardInfoProperty": the battle figure and the level-1
// attributes), `CardInfoSkill` ("CardInfoSkill": leader and active skill with
// its rage cost, up to five bonds stacked under "defaultNode"),
// `CardInfoStarEffect` ("CardInfoStarEffect": the talents of the nine star
// levels), and the body `CardInfoGunDong` ("CardInfoGunDong") that holds the
// three at its marker layers. Main thread.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
}

class CardInfoProperty : public CCBIPanel {
    ZOV_PANEL(CardInfoProperty, CCBIPanel)

  public:
    CardInfoProperty();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }
    void refreshView() override {}

    void updateBaseInfo(int baseId);
    static float getBaseValue(int base, float growth, int star, int level);
    int getBaseId() const { return _baseId; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _heroAniBkg = nullptr;
    engine::Node* _attack = nullptr;
    engine::Node* _defence = nullptr;
    engine::Node* _life = nullptr;
    engine::Node* _crit = nullptr;
    engine::Node* _acc = nullptr;
    engine::Node* _dodge = nullptr;
    engine::Node* _touch = nullptr;
    ui::PanelBinding _members;
    int _baseId = 0;
};

class CardInfoSkill : public CCBIPanel {
    ZOV_PANEL(CardInfoSkill, CCBIPanel)

  public:
    static constexpr int kBondLabels = 5;
    static constexpr float kBondGap = 5.0f;

    CardInfoSkill();
    ~CardInfoSkill() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }
    // Makes the five bond labels at "defaultNode".
    void onCreate() override;
    void refreshView() override {}

    void updateBaseInfo(int baseId);
    // Stacks the shown bond labels down from "defaultNode"; hidden ones take no room.
    void reLayoutLabel();
    int getBaseId() const { return _baseId; }
    engine::LabelTTF* getBondLabel(int index) const;
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void updateSkill(const std::string& steps);

    engine::Node* _heroSkill = nullptr;
    engine::Node* _leaderSkill = nullptr;
    engine::Node* _defaultNode = nullptr;
    engine::Node* _useAnger = nullptr;
    ui::PanelBinding _members;
    engine::LabelTTF* _bonds[kBondLabels] = {};  // retained children
    int _baseId = 0;
};

class CardInfoStarEffect : public CCBIPanel {
    ZOV_PANEL(CardInfoStarEffect, CCBIPanel)

  public:
    static constexpr int kStarLevels = 9;

    CardInfoStarEffect();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }
    void refreshView() override {}

    void updateBaseInfo(int baseId);
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _inborn[kStarLevels] = {};
    engine::Node* _downStar[kStarLevels] = {};
    ui::PanelBinding _members;
};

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
