#pragma once
// The result of a hero's gear advancement (layout "Jinjie"): fighting
// capacity, critical, toughness, accuracy and dodge before and after, with an
// OK button (review mode, or login platform 3) or a share button. The hero
// details show it, centred in them, when their "jinjie" timeline ends. Main
// thread.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "CardData.h"
#include "PanelBinding.h"

namespace engine {
class ControlButton;
}

class JinjieHint : public CCBIPanel {
    ZOV_PANEL(JinjieHint, CCBIPanel)

  public:
    static constexpr int kOkTag = 8;
    static constexpr int kShareTag = 1;
    // The script event OK raises, with the new base id.
    static constexpr int kOkEvent = 54;

    JinjieHint();
    ~JinjieHint() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;

    // The hero before and after the advancement.
    void setJinjieData(const Cmd::CardData& before, const Cmd::CardData& after);
    // OK (tag 8) closes, share (tag 1) opens the share card.
    void buttonCallback(engine::Ref* sender, unsigned event);
    // A share went through: the share button stays disabled.
    void shareSuccCallBack();

    uint32_t getHeroId() const { return _heroId; }
    uint32_t getGearLevel() const { return _gearLevel; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* m_pOldFightPoint = nullptr;
    engine::Node* m_pOldCritical = nullptr;
    engine::Node* m_pOldTough = nullptr;
    engine::Node* m_pOldAcc = nullptr;
    engine::Node* m_pOldDodge = nullptr;
    engine::Node* m_pFightPoint = nullptr;
    engine::Node* m_pCritical = nullptr;
    engine::Node* m_pTough = nullptr;
    engine::Node* m_pAcc = nullptr;
    engine::Node* m_pDodge = nullptr;
    engine::Node* m_pShareNode = nullptr;
    engine::Node* m_pOkBtnNode = nullptr;
    engine::ControlButton* m_pShareBtn = nullptr;
    ui::PanelBinding _members;

    uint32_t _heroId = 0;
    uint32_t _gearLevel = 0;
};
