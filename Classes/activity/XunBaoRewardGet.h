#pragma once
// A finished search's rewards: at most fifteen icons, and collect.
//
// Part of the treasure hunt: it reads the treasure-hunt store and sends the
// player's requests; every change of state comes back through the server's
// replies, which the store applies and signals to the panels on screen.
#include <array>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"

class HeroHeader;
namespace engine {
class Sprite;
}  // namespace engine

class XunBaoRewardGet : public CCBIPanel {
    ZOV_PANEL(XunBaoRewardGet, CCBIPanel)

  public:
    static constexpr int kIcons = 15;
    XunBaoRewardGet();
    ~XunBaoRewardGet() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override;
    // 1 collects.
    void press(int tag);
    HeroHeader* getIcon(int i) const { return _icons[static_cast<size_t>(i) % kIcons]; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void buttonCallback(engine::Ref* sender, unsigned event);
    std::array<engine::Sprite*, kIcons> _places{};  // retained
    ui::PanelBinding _members;
    std::array<HeroHeader*, kIcons> _icons{};  // retained
    Zov::Connection _reward;
};
