#pragma once
// The development material chooser (layout "cardLevelupSelect"): the
// developing card's level and stats, its experience bar with the preview of
// what the ticked materials give, the counts, and the list of bag function 4
// where materials are ticked. Developing sends 2016 at once, or through the
// warning when a ticked material has 3 stars or more; the reply 2017 is handed
// to playDeveAni, which shows the result animation. The ticks live on the
// cards in the store; the store's isDeveState is true while this is on
// screen. Main thread.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "CardData.h"
#include "MonsterBagLayer.h"
#include "PanelBinding.h"
#include "Signal.h"

namespace engine {
class Layer;
class ProgressTimer;
class Sprite;
}  // namespace engine

class MonDeveMainPanel : public CCBIPanel, public MonsterBagLayerDelegate {
    ZOV_PANEL(MonDeveMainPanel, CCBIPanel)

  public:
    static constexpr int kBagFunction = 4;  // the development materials
    static constexpr int kWarnZ = 998;
    static constexpr int kPreviewZ = 10;
    static constexpr int kCurrentZ = 20;

    MonDeveMainPanel();
    ~MonDeveMainPanel() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    bool ccTouchBegan(engine::Touch*) override { return false; }
    void onEnter() override;
    void onExit() override;

    void refreshView() override;
    void addMonsterBag();
    void addExpBar();
    void updateCardBaseInfo();
    void updateSeletedInfo();
    // The result animation closed: the list, the card and the counts again.
    void refreshTableViewAndBaseInfo();
    // Shows the result animation for the reply 2017's card and value.
    virtual void playDeveAni(const Cmd::CardData& result, uint16_t value);

    void clickDevelop(engine::Ref* sender, unsigned event);
    void clickAutoSelete(engine::Ref* sender, unsigned event);
    void clickClose(engine::Ref* sender, unsigned event);

    void bagTouchedIndex(uint64_t cardId, int index) override;
    void updateBtnView(const std::string&, const std::string&, bool) override {}

    MonsterBagLayer* getBagLayer() const { return bagLayer; }
    engine::ProgressTimer* getCurrentBar() const { return currentBar; }
    engine::ProgressTimer* getPreviewBar() const { return previewBar; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    MonsterBagLayer* bagLayer = nullptr;          // retained
    engine::Sprite* barBack = nullptr;            // retained
    engine::ProgressTimer* currentBar = nullptr;  // retained
    engine::ProgressTimer* previewBar = nullptr;  // retained

    engine::Sprite* originalIcon = nullptr;
    engine::Sprite* lateIcon = nullptr;
    engine::Node* level = nullptr;
    engine::Node* blood = nullptr;
    engine::Node* attack = nullptr;
    engine::Node* defence = nullptr;
    engine::Node* experience = nullptr;
    engine::Node* chooseNum = nullptr;
    engine::Node* gainExp = nullptr;
    engine::Node* needGold = nullptr;
    engine::Layer* adjustLayer = nullptr;
    ui::PanelBinding _members;

    Zov::Connection _listChanged;
    Zov::Connection _developed;
};
