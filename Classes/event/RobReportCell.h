#pragma once
// One rob report ("AnDuReportCell"): the outcome, whether it was a pursuit,
// the other player's name, capacity and line-up, the time in the device's
// local time and the fragment involved.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class Sprite;
}

class HeroHeader;

class RobReportCell : public CCBIPanel {
    ZOV_PANEL(RobReportCell, CCBIPanel)

  public:
    static constexpr int kSlots = 4;
    static constexpr int kHeadTag = 1;

    RobReportCell();
    ~RobReportCell() override;
    // A head in each line-up slot and one for the fragment.
    void onCreate() override;
    void onEnter() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

    void updateCell(int index);
    // The report time as "%Y/%m/%d   %H:%M:%S" in the device's time zone.
    static std::string reportTime(uint32_t seconds);
    // The outcome picture of a result (null for one outside 0-3).
    static const char* outcomeFrame(uint32_t result);

    int getIndex() const { return _index; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    HeroHeader* getItemHead() const { return _itemHead; }
    HeroHeader* getSlotHead(int slot) const;

  private:
    int _index = -1;
    HeroHeader* _itemHead = nullptr;           // retained
    engine::Sprite* _winSprite = nullptr;      // retained
    engine::Node* _againSprite = nullptr;      // retained
    engine::Node* _playerName = nullptr;       // retained
    engine::Node* _fightPoint = nullptr;       // retained
    engine::Node* _reportTimeLabel = nullptr;  // retained
    engine::Node* _robItem = nullptr;          // retained
    ui::PanelBinding _members;
};
