#pragma once
// One guild of the guild list or the ranking: its rank, name, level, members
// against its level's limit, fight value and required level; in the list the
// apply or the cancel button, by whether the player has applied to it; in the
// ranking no button, and the player's own guild on its own background. It
// checks an application before sending it (at most five pending, the guild's
// requirements, the least level of Guild_settings row 2, a full guild) and
// notes itself as the row touched last, so the reply finds it again. Its own
// touches go to its buttons and the table.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "union.pb.h"

namespace engine {
class ControlButton;
class LabelTTF;
class Sprite;
}  // namespace engine

class ArmyJoinUiCell : public CCBIPanel {
    ZOV_PANEL(ArmyJoinUiCell, CCBIPanel)

  public:
    // At most this many applications wait at a time.
    static constexpr int kMaxApplications = 5;
    static constexpr uint32_t kLeastLevelSetting = 2;  // Guild_settings row

    ArmyJoinUiCell();
    // Both buttons and the own-guild background hidden.
    void onCreate() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    // Shows the row, which the table filled at `index`, in the list's mode.
    void updataCellUi(const Union::union_require& row, int index, int mode);
    // Applied or not, from the store's applied guilds.
    void setButtonState();
    void updataButtonState(bool applied);
    // "buttonCallback": cancel the application, or check and send one.
    void buttonCallback(engine::Ref* sender, unsigned event);
    void checkApply();

    bool getApplied() const { return _applied; }
    uint64_t getGuildId() const { return _guildId; }
    int getRowIndex() const { return _rowIndex; }
    int getMode() const { return _mode; }
    const Union::union_require& getGuildRow() const { return _guildRow; }

  private:
    bool _applied = false;
    engine::ControlButton* _applybt = nullptr;
    engine::ControlButton* _cancelbt = nullptr;
    Union::union_require _guildRow;
    engine::LabelTTF* _name = nullptr;
    engine::LabelTTF* _level = nullptr;
    engine::LabelTTF* _number = nullptr;
    engine::LabelTTF* _zhandouli = nullptr;
    engine::LabelTTF* _needlevel = nullptr;
    engine::LabelTTF* _isapply = nullptr;  // bound, never written
    uint64_t _guildId = 0;
    engine::LabelTTF* _rank = nullptr;
    engine::Sprite* _bg1 = nullptr;
    engine::Sprite* _bg2 = nullptr;
    int _applyCount = 0;
    uint32_t _memberNum = 0;
    uint32_t _guildLevel = 0;
    int _rowIndex = 0;
    int _mode = 0;
    ui::PanelBinding _members;  // the bound nodes above, by name
};
