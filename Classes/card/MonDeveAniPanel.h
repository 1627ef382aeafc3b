#pragma once
// The development result (layout "cardLevelupFinish"): level, hit points,
// attack and defence count in 5 seconds from the card's old values to the
// reply's, and the experience bar runs level by level from the old
// experience to the new one, each level's segment lasting its share of the 5
// seconds. The result is applied to the card store as soon as the run is
// built, before the animations finish; a result that changes neither level
// nor experience is never applied (the ticks stay). Any touch closes it and
// returns to the material chooser. Main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "CardData.h"
#include "PanelBinding.h"

namespace engine {
class ProgressTimer;
}

class MonDeveAniPanel : public CCBIPanel {
    ZOV_PANEL(MonDeveAniPanel, CCBIPanel)

  public:
    static constexpr float kSeconds = 5.0f;

    // The experience a level of the hero needs (its level plan's row of
    // `unitupgrade`); 0 without one.
    static uint32_t levelNeedExp(uint32_t heroId, uint32_t level);

    // One level of the bar's run: the bar's percentages, the counter's
    // numbers, the experience it covers and its share of the 5 seconds.
    struct Segment {
        uint32_t level = 0;
        float barFrom = 0.0f;
        float barTo = 0.0f;
        int countFrom = 0;
        int countTo = 0;
        int64_t length = 0;
        float seconds = 0.0f;
    };
    // The segments from (fromLevel, fromExp) to (toLevel, toExp) of the hero's
    // level plan; none when they cover no experience. A level that needs
    // nothing fills its bar (no division by zero).
    static std::vector<Segment> segments(uint32_t heroId, uint32_t fromLevel, int64_t fromExp,
                                         uint32_t toLevel, int64_t toExp);

    MonDeveAniPanel();
    ~MonDeveAniPanel() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void refreshView() override {}

    void playDeveAni(const Cmd::CardData& result, int value);
    void palyProgressAni(const Cmd::CardData& result);
    void closeMyPanel();

    engine::ProgressTimer* getExpBar() const { return expBar; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::ProgressTimer* expBar = nullptr;  // retained

    engine::Node* level = nullptr;
    engine::Node* blood = nullptr;
    engine::Node* attack = nullptr;
    engine::Node* defence = nullptr;
    engine::Node* currentExp = nullptr;
    engine::Node* levelUpExp = nullptr;
    ui::PanelBinding _members;
};
