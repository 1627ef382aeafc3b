#pragma once
// The elite-attempt purchase popup ("FreqTips"): an elite stage has no
// attempt left today; it shows the gem price of one more and, confirmed with
// enough gems, sends the sweep through the stage entry or starts the battle.
// Its VIP button and its close are shared with `FreqBuyTips`.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelBMFont;
class LabelTTF;
}  // namespace engine

class FreqTips : public CCBIPanel {
    ZOV_PANEL(FreqTips, CCBIPanel)

  public:
    static constexpr int kVipTag = 1;
    static constexpr int kConfirmTag = 2;
    static constexpr int kCloseTag = 3;
    static constexpr float kCloseDelay = 0.3f;

    FreqTips();

    void setPassId(uint32_t stage) { _passId = stage; }
    uint32_t getPassId() const { return _passId; }
    // The question and the price of the next purchase (the VIP row's count
    // less the purchases left, plus one, in `buydata`).
    void setPassTypeJingYing(bool isSaoDang, int n);
    int getPrice() const { return _price; }
    bool isSaoDang() const { return _isSaoDang; }
    int getSaoDangNum() const { return _saoDangNum; }
    void setFromPanel(const std::string& name) { _fromPanel = name; }
    const std::string& getFromPanel() const { return _fromPanel; }

    void buttonCallback(engine::Ref* sender, unsigned event);

    // The VIP button of both purchase popups: the main frame shows the VIP
    // page, handed the popup's return panel; the popup leaves.
    static void openVip(Panel* popup, const std::string& fromPanel);
    // Plays "out" and leaves 0.3 s later.
    static void closeLater(CCBIPanel* popup);
    // Off the screen and out of the registry, kept alive for the caller's frame.
    static void leave(Panel* popup);

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    void confirm();
    bool goldShort() const;

    uint32_t _passId = 0;
    engine::LabelBMFont* _priceLabel = nullptr;
    engine::LabelTTF* _passLabel = nullptr;
    bool _isSaoDang = false;
    int _saoDangNum = 0;
    int _price = 0;
    std::string _fromPanel;
    ui::PanelBinding _members;
};
