#pragma once
// The solo ride's result panel (layout "QianLiBattleEnd"), on the top UI
// layer: the stars reached (its timelines "0s" to "3s"), up to eight dropped
// items and the double-drop mark. A fought stage's result (action 1048) leaves
// the battle on confirm for the panel the stage was entered from; a sweep's
// just closes it.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class stSoloEnd;

namespace copy {
class QianLiRaid;
}

namespace engine {
class LabelTTF;
}

class SoloBattleEnd : public CCBIPanel {
    ZOV_PANEL(SoloBattleEnd, CCBIPanel)

  public:
    static constexpr size_t kSlots = 8;

    SoloBattleEnd();
    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    // Opens the panel for a stage and its stars; null when it cannot be made.
    static SoloBattleEnd* showSoloBattleEnd(uint32_t mapId, int stars);
    void showStarAni();
    // A fought stage's items; a sweep's items; one icon (slot 0 to 7).
    void updateLayer(const stSoloEnd& result);
    void updateLayer(const copy::QianLiRaid& raid);
    void updateLayer(int itemId, int count, int slot);
    void clickClose(engine::Ref* sender, unsigned event);

    bool isFought() const { return _fought; }
    uint32_t getMapId() const { return _mapId; }
    int32_t getStars() const { return _stars; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  protected:
    // Empties the eight slots: the reused panel must not keep the items of
    // a longer earlier result.
    void clearSlots();

    engine::Node* _rewardRoot = nullptr;
    engine::LabelTTF* _doubleDropLabel = nullptr;
    ui::PanelBinding _members;
    bool _fought = true;
    uint32_t _mapId = 0;
    int32_t _stars = 0;
};
