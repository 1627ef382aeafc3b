#pragma once

#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "HeroHeader.h"
#include "PanelBinding.h"
#include "message.pb.h"

namespace engine {
class ControlButton;
class Sprite;
}  // namespace engine

// The recruit result panel ("gachaEnd"): the icons of a recruit of several
// cards, the cost of drawing again (the recruit list's last kind), the draw
// again button (8 OK, 1 again, 2 share) and the share footer, or the OK
// footer in review mode or off the publisher's apps. A share that went
// through ("GAME_SHARE_OK") disables the share button.
class GachaEnd : public CCBIPanel, public HeroHeaderDelegate {
    ZOV_PANEL(GachaEnd, CCBIPanel)

  public:
    static constexpr int kOkTag = 8;
    static constexpr int kAgainTag = 1;
    static constexpr int kShareTag = 2;
    static constexpr int kMaxIcons = 11;
    GachaEnd();
    ~GachaEnd() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void refreshView() override;
    // Shows the cards of the result.
    virtual void updataView(const msg::RecruitRes& result);
    void shareSuccCallBack();
    void heroHeaderWithIdx(int /*id*/, const std::string& /*text*/) override {}
    void heroHeaderWithIdxAndItem(int id, bool isItem) override;
    void buttonCallback(engine::Ref* sender, unsigned event);
    void pressButton(int tag);
    const msg::RecruitRes& getResult() const { return _result; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    msg::RecruitRes _result;
    std::vector<engine::Node*> _icons;  // children: the icons of the result shown
    engine::Sprite* _iconSp = nullptr;
    engine::Node* _numLabel = nullptr;
    engine::Node* _okBtnNode = nullptr;
    engine::Node* _shareNode = nullptr;
    engine::ControlButton* _shareBtn = nullptr;
    ui::PanelBinding _members;  // the layout members above (retained), by name
};
