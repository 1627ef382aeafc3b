#pragma once
// The hero details' level-up page (layout "heroInfoLevelUp"): the player's
// coins and merit, what the next level costs (red when short), and the
// card's hit points, attack and defence now and after the next level, from
// the server's last `card::CardLevelUpInfo`. Holding its button (tag 1)
// levels the card through the card store's client-side level-up; leaving the
// stage tells the server the card's level once more. Main thread.
#include <array>
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "LevelUpHold.h"
#include "PanelBinding.h"
#include "card.pb.h"

class HeroInfoLevelUp : public CCBIPanel {
    ZOV_PANEL(HeroInfoLevelUp, CCBIPanel)

  public:
    static constexpr int kLevelUpTag = 1;
    // Coin and merit counts above this show in units of ten thousand.
    static constexpr uint64_t kPlainCountLimit = 100000;
    static constexpr int kLevelGainedCode = 10601;
    // The scripts' event for a level gained: base id and new level.
    static constexpr int kLevelUpEvent = 16;

    HeroInfoLevelUp();
    ~HeroInfoLevelUp() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    virtual uint64_t getMyCardId() const { return MyCardId; }
    virtual void setMyCardId(uint64_t id) { MyCardId = id; }

    // Levels this card: asks the server for its level-up figures and redraws.
    void setCardThisId(uint64_t cardId);
    // The figures before and after the next level; redraws.
    virtual void setLevelUpData(const card::CardLevelUpInfo& info);
    // Redraws the coins and merit against the level's costs and the figures.
    virtual void updateLayer();
    // One level-up tick of the hold.
    void cardLevelUp();
    // Ends a running hold (the scripts).
    virtual void stopCardLevelUp();
    void buttonCallback(engine::Ref* sender, unsigned event);

    const card::LevelUpHold& getHold() const { return _hold; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

    void onExit() override;

  private:
    bool levelOnce();

    engine::Node* m_pMoneyLabel = nullptr;
    engine::Node* m_pGXLabel = nullptr;
    engine::Node* m_pNeedMoneyLabel = nullptr;
    engine::Node* m_pNeedGXLabel = nullptr;
    engine::Node* m_pMaxHp = nullptr;
    engine::Node* m_pAttack = nullptr;
    engine::Node* m_pDefend = nullptr;
    engine::Node* m_pMaxHpGrowed = nullptr;
    engine::Node* m_pAttackGrowed = nullptr;
    engine::Node* m_pDefendGrowed = nullptr;
    ui::PanelBinding _members;

    // maximum hit points, attack, defence, then their growth, as last sent.
    double _maxHp = 0;
    double _attack = 0;
    double _defence = 0;
    double _maxHpGrow = 0;
    double _attackGrow = 0;
    double _defenceGrow = 0;
    uint64_t MyCardId = 0;
    card::LevelUpHold _hold;
};
