#pragma once
// One row of the GM console's list ("GMCodeCell"): the command's name in
// "title", its text in "content"; its button stays hidden. It takes no touch:
// the list hears them.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class ControlButton;
class LabelTTF;
}  // namespace engine

class NewGMCell : public CCBIPanel {
    ZOV_PANEL(NewGMCell, CCBIPanel)

  public:
    NewGMCell();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    bool ccTouchBegan(engine::Touch*) override { return false; }

    virtual const std::string& getReadTitle() const { return _title; }
    virtual void setReadTitle(const std::string& title) { _title = title; }
    virtual const std::string& getReadContent() const { return _content; }
    virtual void setReadContent(const std::string& content) { _content = content; }
    // Shows the texts; hides the button.
    void updateBaseInfo();

  private:
    std::string _title;
    std::string _content;
    engine::LabelTTF* _contentLabel = nullptr;   // retained
    engine::LabelTTF* _titleLabel = nullptr;     // retained
    engine::ControlButton* _myButton = nullptr;  // retained
    ui::PanelBinding _members;
};
