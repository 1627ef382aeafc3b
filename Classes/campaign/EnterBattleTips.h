#pragma once
// The stage-entry popup between a stage and its battle ("EnterBattleTips"):
// the stage's name, up to four drops, the stamina cost and either the enter
// button or, after a three-star clear, the sweep controls. Its buttons run the
// entry checks in a fixed order (bag, stamina, elite attempts) and then start
// the battle through the main frame or send the sweep request 2045. While on
// screen it redraws on the dungeon store's progress and on the main record
// (stamina). Leaving raises the store's `stageEntryClosed`, which the panels
// that list stages follow.
#include <array>
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "NullCmd.h"
#include "PanelBinding.h"
#include "Signal.h"

namespace engine {
class ControlButton;
class ControlSlider;
class LabelBMFont;
class LabelTTF;
class Sprite;
}  // namespace engine

namespace Cmd {
#pragma pack(push, 1)
// 2045: the sweep request, stage and count.
struct stRaidMap : CmdBase<253, 7> {
    uint32_t passId;
    uint32_t num;
};
#pragma pack(pop)
static_assert(stRaidMap::ID == 2045 && sizeof(stRaidMap) == 18, "the sweep request is 18 bytes");
}  // namespace Cmd

class EnterBattleTipsHero;

class EnterBattleTips : public CCBIPanel {
    ZOV_PANEL(EnterBattleTips, CCBIPanel)

  public:
    // Entry modes (`setPassId`).
    static constexpr int kEliteMode = 1;
    static constexpr int kCloseAfterSweepMode = 3;
    // The buttons' tags.
    static constexpr int kSweepTag = 1;
    static constexpr int kEnterTag = 2;
    static constexpr int kCloseTag = 3;
    static constexpr int kSweepOnceTag = 4;
    static constexpr int kDropCount = 4;
    static constexpr float kSweepLockSeconds = 2.0f;
    static constexpr int kSweepEvent = 43;  // the scripts' sweep event, with the stage
    static constexpr int kEliteKind = 3;    // gamedata's chapter kind of an elite entry
    static constexpr float kSliderMin = 1.0f;
    static constexpr float kSliderMax = 15.0f;

    EnterBattleTips();
    ~EnterBattleTips() override;

    // Gets or creates the popup, centred on the top UI layer when it has no
    // parent, and shows the stage (elite: entry mode 1).
    static EnterBattleTips* showEnterBattleTips(uint32_t stage, bool elite);

    // Sets the popup up for a stage: mode 1 is an elite stage; mode 3 makes
    // the popup close itself when the sweep's result arrives.
    virtual void setPassId(uint32_t stage, int mode);
    uint32_t getPassId() const { return _passId; }
    bool isJingYing() const { return _elite; }

    // True while the level-up popup must not be shown over the tips.
    bool getNotShowLevelupPanel() const { return _notShowLevelup; }
    void setNotShowLevelupPanel(bool on) { _notShowLevelup = on; }

    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    // Title, drops, stamina and the enter or sweep controls of the stage.
    void refreshView() override;
    // The stamina cost and the sweep button's look.
    virtual void refreshData();
    // A sweep's result closed over it: it redraws its stamina cost and makes
    // way when a shop tip opens (shopOpened).
    void resultClosed(bool shopOpened);
    // The wait overlay, 2045 with (stage, n), the level-up popup held back.
    void sendMsgWithNum(int n);
    // The sweep's result is on show: the popup closes when it was set up to
    // close after a sweep, else nothing happens.
    void closeAfterSaoDang();
    // Raises `stageEntryClosed`, then the popup removes itself from its parent.
    virtual void closeAction();

    void buttonCallback(engine::Ref* sender, unsigned event);
    void changeNumCallback(engine::Ref* sender, unsigned event);

    // The drop item ids in their shown order: the stage's `rewardInfo`,
    // highest item level first, by the game's own exchange scheme
    // (`ui::dropsByLevel`), settled as far as the four shown.
    static std::vector<uint32_t> sortedDrops(uint32_t stage);

    int getSaoDangNum() const { return _saoDangNum; }
    int getMaxSaoDangTimes() const { return _maxSaoDangTimes; }
    bool isClickLocked() const { return _clickLock; }
    engine::ControlSlider* getSlider() const { return _slider; }
    EnterBattleTipsHero* getDropCell(int k) const {
        return k >= 0 && k < kDropCount ? _dropCells[k] : nullptr;
    }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    uint32_t strength() const;
    uint32_t cost() const;
    void setTiLi();
    void sliderChanged();
    void sweep(int count, bool once);
    void enter();
    bool beiBaoCheckifFull();
    void tiLiTips();
    void jingYingCopyTips(uint32_t stage, int sweepFlag);
    void delayUnLock(float seconds);
    void startBattle();

    uint32_t _passId = 0;
    int _maxSaoDangTimes = 0;
    bool _elite = false;
    std::array<EnterBattleTipsHero*, kDropCount> _dropCells{};  // retained
    bool _clickLock = false;
    bool _closeAfterSweep = false;
    bool _notShowLevelup = false;
    int _saoDangNum = 1;
    engine::ControlSlider* _slider = nullptr;  // retained

    engine::Node* _guaJiLayer = nullptr;
    std::array<engine::Node*, kDropCount> _daoju{};
    engine::ControlButton* _saoDangBtn = nullptr;
    engine::Node* _numLayer = nullptr;
    engine::LabelTTF* _passTitleLabel = nullptr;
    engine::Node* _threeStarLbl = nullptr;
    engine::LabelBMFont* _tiLiBM = nullptr;
    engine::Node* _battleNode = nullptr;
    engine::Sprite* _sliderBg = nullptr;
    engine::Sprite* _sliderProgress = nullptr;
    engine::Sprite* _sliderThumb = nullptr;
    engine::Node* _saoDanNumNode = nullptr;
    engine::LabelTTF* _saoDanNumLabel = nullptr;
    engine::Node* _threeStarLayer = nullptr;
    engine::Node* _saoDanOnce = nullptr;
    engine::LabelTTF* _leftFreeLabel = nullptr;
    engine::Node* _enterBtn = nullptr;
    engine::Node* _treaBattleTipLabel = nullptr;
    ui::PanelBinding _members;

    Zov::Connection _progress;
    Zov::Connection _mainData;
};
