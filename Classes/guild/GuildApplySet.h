#pragma once
// The application requirements (layout "Guild_ApplySet"), a child of the
// application list: two number boxes, the least fight value (7 characters)
// and the least player level (2), filled from the guild record when they are
// made and kept as typed until the panel is made anew. Saving checks both
// texts and sends them, then goes; a failing box is reset to "0".
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "engine/ui/EditBox.h"

class MyEditBox;
namespace engine {
class Layer;
}

class GuildApplySet : public CCBIPanel, public engine::EditBoxDelegate {
    ZOV_PANEL(GuildApplySet, CCBIPanel)

  public:
    static constexpr int kFightLength = 7;
    static constexpr int kLevelLength = 2;
    static constexpr int kLevelTextMax = 3;
    static constexpr uint64_t kLevelMax = 100;

    GuildApplySet();
    ~GuildApplySet() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void refreshView() override {}

    // Makes the two boxes on first use, with the stored requirements.
    void updateBaseInfo();
    // The digit check (the guild's one, guild::isDigitText): an empty text or
    // one with a character other than the ten digits fails, with its toast
    // (type 0) when `show`.
    bool isRightStr(const std::string& text, bool show) const;
    static int GetUtf8StrLen(const char* text);

    void clickClear(engine::Ref* sender, unsigned event);
    void clickSure(engine::Ref* sender, unsigned event);

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* /*box*/, const std::string& /*text*/) override {}
    void editBoxReturn(engine::EditBox* /*box*/) override {}

    MyEditBox* getFightBox() const { return _fightBox; }
    MyEditBox* getLevelBox() const { return _levelBox; }

  private:
    MyEditBox* makeBox(engine::Layer* place, int maxLength, uint32_t value);

    engine::Layer* _adjust1 = nullptr;
    engine::Layer* _adjust2 = nullptr;
    ui::PanelBinding _members;
    MyEditBox* _fightBox = nullptr;  // a child, retained
    MyEditBox* _levelBox = nullptr;  // a child, retained
};
