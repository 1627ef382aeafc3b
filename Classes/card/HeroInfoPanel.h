#pragma once
// The hero details panel and its level-up layer. Least form: the panel and the
// layer count and record the redraws and effects the stores and the replies
// ask for; the hero screens grow with the card collection.
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "CardData.h"
#include "Signal.h"
#include "card.pb.h"

class HeroInfoLevelUp : public CCBIPanel {
    ZOV_PANEL(HeroInfoLevelUp, CCBIPanel)

  public:
    // Redraws the player's coins and merit against the level's costs.
    void updateLayer() { ++_updateCount; }
    int getUpdateCount() const { return _updateCount; }
    // Stops a running level-up. Least form: counted.
    void stopCardLevelUp() { ++_stopCount; }
    int getStopCount() const { return _stopCount; }
    // The stats before and after a level-up; the layer keeps a copy.
    void setLevelUpData(const card::CardLevelUpInfo& info) {
        _levelUpData = info;
        ++_levelUpDataCount;
    }
    const card::CardLevelUpInfo& getLevelUpData() const { return _levelUpData; }
    int getLevelUpDataCount() const { return _levelUpDataCount; }

  private:
    int _updateCount = 0;
    int _stopCount = 0;
    int _levelUpDataCount = 0;
    card::CardLevelUpInfo _levelUpData;
};

class MonEvoMainPanel;

class HeroInfoPanel : public CCBIPanel {
    ZOV_PANEL(HeroInfoPanel, CCBIPanel)

  public:
    // The level-up layer, or null while it is not open.
    HeroInfoLevelUp* getLevelUpLayer() { return _levelUp; }
    void openLevelUpLayer() {
        if (_levelUp == nullptr && (_levelUp = HeroInfoLevelUp::create()) != nullptr) {
            _levelUp->retain();
        }
    }
    // Whether the level-up layer shows (least form: once opened).
    bool isLevelUpLayerShow() const { return _levelUp != nullptr; }
    // The embedded star-up page, or null while the panel shows another page.
    MonEvoMainPanel* getShengXingPanel() { return _shengXing; }
    // Shows the star-up page inside the panel (built once, unregistered).
    MonEvoMainPanel* openShengXingPanel();
    ~HeroInfoPanel() override;

    // Whether the equipment view is shown; closing the panel. Least forms:
    // the flag as set, the closes counted.
    bool isEquipPanel() const { return _equipView; }
    void setEquipPanel(bool on) { _equipView = on; }
    void clickClose(engine::Ref*, int) { ++_closes; }
    int getCloseCount() const { return _closes; }

    // The card the panel shows.
    uint64_t getMyId() const { return _myId; }
    void setMyId(uint64_t id) { _myId = id; }
    // Redraws the shown card's fighting capacity. Least form: counts redraws.
    void updateFightPV() { ++_fightRedraws; }
    int getFightRedrawCount() const { return _fightRedraws; }

    // Redraws the shown hero's base information (stats, treasures, gear).
    // Least form: counts redraws.
    void refreshBaseInfo() { ++_baseRedraws; }
    int getBaseRedrawCount() const { return _baseRedraws; }
    // Shows a card; least form: the card becomes the shown one and the call is recorded.
    void updateBaseInfo(uint64_t cardId, bool animate);
    // The wear effect on a treasure position (1 to 4) or a gear slot (0 to 5),
    // recorded in order.
    void showTreasureItemEffects(uint32_t place) {
        _steps.push_back("treasureEffect " + std::to_string(place));
    }
    void showEquipItemEffects(uint32_t slot) { _steps.push_back("equipEffect " + std::to_string(slot)); }
    // The hero before and after a gear advancement, kept for the advancement hint.
    void setJinjieData(const Cmd::CardData& before, const Cmd::CardData& after);
    const Cmd::CardData& getJinjieBefore() const { return _jinjieBefore; }
    const Cmd::CardData& getJinjieAfter() const { return _jinjieAfter; }
    // What the panel was asked to show, in order ("updateBaseInfo 7",
    // "treasureEffect 1", "equipEffect 3", "jinjieData 7").
    const std::vector<std::string>& getShownSteps() const { return _steps; }

    // While on screen, each new main record redraws the open level-up layer,
    // each record applied to the shown card redraws its fighting capacity, and
    // each change of the bag or of a hero's gear redraws the base information.
    void onEnter() override;
    void onExit() override;

  private:
    Zov::Connection _mainData;
    Zov::Connection _cardRecord;
    Zov::Connection _itemsChanged;
    Zov::Connection _gearChanged;
    int _baseRedraws = 0;
    bool _equipView = false;
    int _closes = 0;
    std::vector<std::string> _steps;
    Cmd::CardData _jinjieBefore;
    Cmd::CardData _jinjieAfter;
    uint64_t _myId = 0;
    int _fightRedraws = 0;
    HeroInfoLevelUp* _levelUp = nullptr;    // retained once opened
    MonEvoMainPanel* _shengXing = nullptr;  // retained once opened
};
