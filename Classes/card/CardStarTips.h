#pragma once
// The general stars' lighting panel ("TujianTips"): one hero's stars, the
// next star's cost and the confirm. It reads `HandBookManager` and redraws on
// its star pushes while on screen; while it is open the lists keep their
// order, and they re-sort when it closes. Main thread.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"

class AnimateNode;
class HeroHeader;
namespace engine {
class Sprite;
}  // namespace engine

class CardStarTips : public CCBIPanel {
    ZOV_PANEL(CardStarTips, CCBIPanel)

  public:
    static constexpr const char* kStarAnimation = "UI_star_general";
    static constexpr int kNoRecordCode = 10905;

    CardStarTips();
    ~CardStarTips() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    // The open page re-sorts its list once the panel is gone.
    void onExit() override;
    void refreshView() override;

    int getCardId() const { return _cardId; }
    void setCardId(int heroId) { _cardId = heroId; }
    virtual void updateBaseInfo();
    void clickClose(engine::Ref* sender = nullptr, unsigned event = 0);
    void clickSure(engine::Ref* sender = nullptr, unsigned event = 0);

    AnimateNode* getStarAnimation() const { return _animation; }
    HeroHeader* getItemHead(int slot) const { return slot == 1 || slot == 2 ? _heads[slot - 1] : nullptr; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void drawCost(uint32_t nextStar);

    engine::Node* _star[3] = {};
    engine::Node* _buff[3] = {};
    engine::Sprite* _icon[2] = {};
    engine::Sprite* _qualityIcon[2] = {};
    engine::Node* _own[2] = {};
    engine::Node* _need[2] = {};
    int _cardId = 0;
    AnimateNode* _animation = nullptr;  // retained
    engine::Node* _sureBtn = nullptr;
    engine::Node* _cancelBtn = nullptr;
    engine::Vec2 _cancelBtnHome;
    engine::Vec2 _cancelWritingHome;
    engine::Node* _cancelWriting = nullptr;
    engine::Node* _sureWriting = nullptr;
    HeroHeader* _heads[2] = {};  // retained
    ui::PanelBinding _members;
    Zov::Connection _stars;
};
