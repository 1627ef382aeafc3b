#pragma once
// The ways of obtaining one item (layout "ExtraMaterialGetPanel", no registry
// row): up to four texts from the item row's `getTXT`, each with a go button
// whose tag (1 to 4) picks the destination code of the same place in
// `getGoTo`: 2 recruiting, 10 city robbing, 17 the camp in the city; the
// recruit and robbing panels are told the hero card through the treasure
// routes (they link this area). No layout binds its go and close actions;
// whoever opens it wires them.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class ControlButton;
}

class ExtraMaterialGetPanel : public CCBIPanel {
    ZOV_PANEL(ExtraMaterialGetPanel, CCBIPanel)

  public:
    static constexpr int kWays = 4;
    static constexpr int kRecruit = 2;
    static constexpr int kRob = 10;
    static constexpr int kCamp = 17;
    static constexpr int kCampBuilding = 3;  // the city's building that opens the camp
    // The panels the recruit and robbing ways switch to, told the card.
    static constexpr const char* kRecruitPanel = "GachaPanel";
    static constexpr const char* kRobPanel = "RobInfoLayer";

    ExtraMaterialGetPanel();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;

    virtual uint64_t getCardId() const { return _cardId; }
    virtual void setCardId(uint64_t cardId) { _cardId = cardId; }
    virtual int32_t getBaseId() const { return _baseId; }
    virtual void setBaseId(int32_t baseId) { _baseId = baseId; }

    void updateBaseInfo();
    // Goes to the way whose number is the sender's tag.
    void clickGo(engine::Ref* sender, unsigned event);
    void clickGo(int tag);
    void clickClose(engine::Ref* sender, unsigned event);
    void clickClose();
    void buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {}

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _gainWay[kWays] = {};
    engine::ControlButton* _goBtn[kWays] = {};
    engine::Node* _noWay = nullptr;
    ui::PanelBinding _members;
    uint64_t _cardId = 0;
    int32_t _baseId = 0;
};
