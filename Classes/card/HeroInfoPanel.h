#pragma once
// The hero details panel and its level-up layer. Least forms: the operations
// the stores and the replies call, with empty bodies where they only redraw;
// the hero screens grow with the card collection.
#include <array>
#include <cstdint>
#include <cstring>

#include "CCBIPanel.h"
#include "CardData.h"
#include "EquipTipsCell.h"
#include "PvpCmds.h"
#include "Signal.h"
#include "card.pb.h"

class HeroInfoLevelUp : public CCBIPanel {
    ZOV_PANEL(HeroInfoLevelUp, CCBIPanel)

  public:
    // Redraws the player's coins and merit against the level's costs.
    virtual void updateLayer() {}
    // Stops a running level-up.
    virtual void stopCardLevelUp() {}
    // The stats before and after a level-up.
    virtual void setLevelUpData(const card::CardLevelUpInfo& /*info*/) {}
};

class MonEvoMainPanel;

class EquipTips;

class HeroInfoPanel : public CCBIPanel, public EquipTipsCellDelegate {
    ZOV_PANEL(HeroInfoPanel, CCBIPanel)

  public:
    static constexpr int kGearSlots = 6;
    // The level-up layer, or null while it is not open.
    HeroInfoLevelUp* getLevelUpLayer() { return _levelUp; }
    // Builds the level-up layer from its layout, once.
    void openLevelUpLayer();
    // Whether the level-up layer shows (least form: once opened).
    bool isLevelUpLayerShow() const { return _levelUp != nullptr; }
    // The embedded star-up page, or null while the panel shows another page.
    MonEvoMainPanel* getShengXingPanel() { return _shengXing; }
    // Shows the star-up page inside the panel (built once from its layout, unregistered).
    MonEvoMainPanel* openShengXingPanel();
    ~HeroInfoPanel() override;

    // Whether the equipment view is shown (least form: the flag as set); closing the panel.
    bool isEquipPanel() const { return _equipView; }
    void setEquipPanel(bool on) { _equipView = on; }
    virtual void clickClose(engine::Ref*, int) {}

    // Marks the return from a treasure screen (least form: the flag as set).
    virtual bool getBackFromTreasure() const { return _backFromTreasure; }
    virtual void setBackFromTreasure(bool back) { _backFromTreasure = back; }

    // The card the panel shows.
    uint64_t getMyId() const { return _myId; }
    void setMyId(uint64_t id) { _myId = id; }
    // Redraws the shown card's fighting capacity.
    virtual void updateFightPV() {}

    // Redraws the shown hero's base information (least form: its six gear
    // slot cells, made on the first redraw).
    virtual void refreshBaseInfo();
    // Shows a card: it becomes the shown one, its gear slots drawn.
    virtual void updateBaseInfo(uint64_t cardId, bool animate);
    // A gear cell touched: the gear tips of that slot of the shown card,
    // centred in the panel.
    void cellTouchDown(int position) override;
    EquipTipsCell* getGearCell(int slot) const {
        return slot >= 0 && slot < kGearSlots ? _gearCells[slot] : nullptr;
    }
    // Shows another player's card from an arena 2204 (least form: keeps the
    // 326 bytes from 10, the card record and its three treasure records).
    virtual void updateHeroInfo(const Cmd::stRetCardDetailInfo& info) {
        std::memcpy(_otherCard, info.card, sizeof(_otherCard));
    }
    const uint8_t* getOtherCard() const { return _otherCard; }
    // The gear completion button: for a rank below the hero's last, one-step
    // completion (YiJianBuQuanConfirm, centred over the panel) when the VIP
    // level allows it and the bag holds none of the rank's item, else the
    // direct rank-up (UpgradeDirectly) on the top layer.
    void BQbuttonCallBack();
    // Its buttons' handler (tag 51 opens its star material view).
    virtual void buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {}
    // Reopens the equipment view of a slot of the card.
    virtual void loadEquipFromCache(int /*equipPos*/, uint64_t /*cardId*/) {}
    // The wear effect on a treasure position (1 to 4) or a gear slot (0 to 5).
    virtual void showTreasureItemEffects(uint32_t /*place*/) {}
    virtual void showEquipItemEffects(uint32_t /*slot*/) {}
    // The hero before and after a gear advancement, for the advancement hint.
    virtual void setJinjieData(const Cmd::CardData& /*before*/, const Cmd::CardData& /*after*/) {}

    // While on screen, each new main record redraws the open level-up layer,
    // each record applied to the shown card redraws its fighting capacity,
    // each change of the bag or of a hero's gear redraws the base
    // information, and an advanced gear piece plays the timeline "jinjie".
    void onEnter() override;
    void onExit() override;

  private:
    Zov::Connection _mainData;
    Zov::Connection _cardRecord;
    Zov::Connection _itemsChanged;
    Zov::Connection _gearChanged;
    Zov::Connection _gearAdvanced;
    Zov::Connection _stageEntryClosed;
    bool _equipView = false;
    bool _backFromTreasure = false;
    uint64_t _myId = 0;
    uint8_t _otherCard[sizeof(Cmd::stRetCardDetailInfo::card)] = {};  // the other player's card as it came
    HeroInfoLevelUp* _levelUp = nullptr;                              // retained once opened
    std::array<EquipTipsCell*, kGearSlots> _gearCells{};              // retained once made
    MonEvoMainPanel* _shengXing = nullptr;                            // retained once opened
};
