#pragma once
// The hero details panel (layout "HeroInfo") and its level-up layer. The
// panel shows one card: name, quality, country, aptitude, attributes, gear
// bonuses, fighting capacity, stars, skill and portrait, and hosts six pages
// (gear, a second attribute page, treasures, bonds, level-up, star-up). The
// portrait swipes through the list of cards built on the first card shown;
// another player's card from an arena 2204 shows read-only (view mode). Its
// gear section: the six gear slot cells, the advancement ("jinjie") and the
// one-key fill, the three treasure slots and the wear effects. The level-up
// layer is HeroInfoLevelUp.h. Main thread.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "CardData.h"
#include "EquipTipsCell.h"
#include "FrameNeeds.h"
#include "HeroInfoCells.h"
#include "HeroInfoLevelUp.h"
#include "PanelBinding.h"
#include "PvpCmds.h"
#include "Signal.h"
#include "card.pb.h"

class MonsterCard;
class MonEvoMainPanel;
namespace pb {
class unitdata_data;
}
class EquipTips;
class relationInfoLayer;
class AnimateNode;

namespace engine {
class Sprite;
class Layer;
class LayerColor;
class ControlButton;
class Touch;
}  // namespace engine

class HeroInfoPanel : public CCBIPanel,
                      public ui::FrameNeedsOwner,
                      public EquipCellDelegate,
                      public EquipTipsCellDelegate,
                      public HeroInfoTreasureCellDelegate {
    ZOV_PANEL(HeroInfoPanel, CCBIPanel)

  public:
    // What it needs of the main frame while it is open.
    ui::FrameNeeds frameNeeds() const override { return ui::FrameNeeds::wholeScreen(); }

  public:
    static constexpr int kGearSlots = 6;
    static constexpr int kTreasureSlots = 3;
    static constexpr int kPages = 6;
    // Page buttons.
    enum Tag : int {
        kGearPage = 5,
        kSecondPage = 6,
        kTreasurePage = 7,
        kQuickEquip = 8,
        kAdvance = 9,
        kBondPage = 10,
        kLevelUpPage = 50,
        kStarUpPage = 51,
        kFill = 52,
    };
    // A swipe farther than this changes the card.
    static constexpr int kSwipeDistance = 100;
    // `getIndexByCardId` for a card not in the store or the list.
    static constexpr int kNotListed = -10;
    // Script events.
    static constexpr int kClosedEvent = 38;
    static constexpr int kCanAdvanceEvent = 27;
    static constexpr int kGearStatusEvent = 40;
    // Errors.
    static constexpr int kCannotEvolveCode = 10903;
    static constexpr int kQuickEquipFailedCode = 10202;
    static constexpr int kCannotAdvanceCode = 10206;
    // A view-mode record shorter than this is refused whole.
    static constexpr size_t kDetailRecordSize = 336;

    HeroInfoPanel();
    ~HeroInfoPanel() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    engine::CallFuncHandler onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                           const std::string& selectorName) override;
    void onCreate() override;
    void completedAnimationSequenceNamed(const char* name) override;

    // --- the shown card --------------------------------------------------------
    uint64_t getMyId() const { return MyId; }
    void setMyId(uint64_t id) { MyId = id; }
    uint64_t getMyBaseId() const { return MyBaseId; }
    void setMyBaseId(uint64_t id) { MyBaseId = id; }
    uint64_t getScrollId() const { return ScrollId; }
    void setScrollId(uint64_t id) { ScrollId = id; }
    uint64_t getCheckScrollId() const { return CheckScrollId; }
    void setCheckScrollId(uint64_t id) { CheckScrollId = id; }
    virtual bool getBackFromTreasure() const { return BackFromTreasure; }
    virtual void setBackFromTreasure(bool back) { BackFromTreasure = back; }
    bool getCallLuaEquip() const { return CallLuaEquip; }
    void setCallLuaEquip(bool on) { CallLuaEquip = on; }
    bool getIsLockMove() const { return IsLockMove; }
    void setIsLockMove(bool on) { IsLockMove = on; }
    bool isViewMode() const { return viewMode; }
    int getCurrentPage() const { return currentPage; }

    // Shows an own card (an id of 0 does nothing): the swipe list on the
    // first call, the cursors, the history, the red points, the drawing, the
    // gear and treasure slots and the arrows.
    virtual void updateBaseInfo(uint64_t cardId, bool viewFlag);
    // Draws one card; no list, cursors or history.
    void updateBaseInfo(MonsterCard* card);
    // The shown card again (view flag false).
    virtual void refreshBaseInfo();
    // Another player's card from a 2204 (336 bytes): shown read-only. A
    // shorter record is refused whole and the panel stays as it was.
    void updateHeroInfo(const uint8_t* record, size_t length);
    void updateHeroInfo(const Cmd::stRetCardDetailInfo& info) {
        updateHeroInfo(reinterpret_cast<const uint8_t*>(&info), sizeof info);
    }
    // The 326 bytes after the 2204's header, as the last one came (with the
    // worn treasures' base ids of an own card in view mode).
    const uint8_t* getOtherCard() const { return viewRecord.data(); }
    // Redraws the shown card's fighting capacity.
    virtual void updateFightPV();
    // The bond page for a hero.
    void updateRelationInfo(uint32_t baseId);

    // --- pages and buttons ------------------------------------------------------
    // Its buttons' handler, by the sender's tag.
    virtual void buttonCallback(engine::Ref* sender, unsigned event);
    // The button of that tag pressed as if tapped.
    void pressButton(int tag);
    // The routes that come back to it: an own card (0 keeps the one shown)
    // on the page of a tab; back from the treasure screens, the tab of the treasures, the
    // shown card redrawn first when they may have changed.
    void showCardOnTab(uint64_t cardId, int tab);
    void backFromTreasureTo(int tab, bool redraw);
    // The gear page, then the shown card's redraw (outside view mode).
    void refreshView() override;
    void showShengXingWithId(uint64_t cardId);
    bool isEquipPanel() const;
    bool isLevelUpLayerShow() const;
    bool isPage6Vis() const;
    HeroInfoLevelUp* getLevelUpLayer() { return _levelUp; }
    // Shows the level-up page with its layer (made once).
    void openLevelUpLayer();
    // The embedded star-up page, or null before it was first opened.
    MonEvoMainPanel* getShengXingPanel() { return ShengXingPanel; }
    void setShengXingPanel(MonEvoMainPanel* panel);
    // Shows the star-up page inside page 6 (made once).
    MonEvoMainPanel* openShengXingPanel();
    void showHeroLevelUpEffect();
    void updateLockIcon() {}
    virtual void clickClose(engine::Ref* sender, int event);
    void clickLock(engine::Ref* sender, unsigned event);
    void clickUpgrade(engine::Ref* sender, unsigned event);

    // --- the swipe list -----------------------------------------------------------
    MonsterCard* getCardByIndex(int index) const;
    int getIndexByCardId(uint64_t cardId) const;
    void addCardToScrollVector(uint64_t cardId);
    // The listed card ids; the cards are looked up in the store each time, so
    // a replaced card list leaves no stale card behind.
    const std::vector<uint64_t>& getScrollCards() const { return scrollCards; }
    void goToNextCardPanel(bool next);
    bool checkNextCardPanel(bool next);
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;
    void ccTouchCancelled(engine::Touch* touch) override;

    // --- gear, advancement and treasures -------------------------------------------
    void updateEquip(const std::vector<stGridXZBData>& slots, uint64_t cardId);
    void callLuaEquipFun();
    // A gear cell touched: the gear tips of that slot, centred in the panel.
    void cellTouchDown(int position) override;
    void cellTouchDown(const stObjectData& /*data*/, int /*kind*/) override {}
    void pvpCellTouchDown(const stObjectDataInfo& /*info*/) override {}
    // Reopens the gear tips of a slot of the card.
    virtual void loadEquipFromCache(int equipPos, uint64_t cardId);
    void updateTreasure(const std::vector<stObjectData>& entries);
    void treasureCellTouchDown(uint64_t treasureId, int slot) override;
    // The hero before and after a gear advancement, for the advancement hint.
    virtual void setJinjieData(const Cmd::CardData& before, const Cmd::CardData& after);
    // "E_equiplight" over gear slot 0-5 or treasure place 1-3 (place 4 has no
    // slot and plays nothing).
    virtual void showEquipItemEffects(uint32_t slot);
    virtual void showTreasureItemEffects(uint32_t place);
    void yiJianBuQuanAction();
    // The gear completion button: the one-step completion (YiJianBuQuanConfirm,
    // centred over the panel) when the VIP level allows it and the bag holds
    // none of the rank's item, else the direct rank-up (UpgradeDirectly).
    void BQbuttonCallBack();
    int checkBuQuanCondition();
    void setBuQuanBtn(bool enabled);

    // --- drawing helpers the tests read ---------------------------------------------
    EquipTipsCell* getGearCell(int slot) const {
        return slot >= 0 && slot < kGearSlots ? gearCells[static_cast<size_t>(slot)] : nullptr;
    }
    HeroInfoTreasureCell* getTreasureCell(int slot) const {
        return slot >= 0 && slot < kTreasureSlots ? treasureCells[static_cast<size_t>(slot)] : nullptr;
    }
    relationInfoLayer* getRelationLayer() const;
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    // The picture last asked for a button's state (0 normal, 1 highlighted);
    // the button shows it when the frame cache holds it.
    std::string getButtonImage(const std::string& member, int state) const;
    AnimateNode* getPortraitNode() const { return portraitNode; }
    const Cmd::CardData& getJinjieAfter() const { return jinjieAfter; }

    // While on screen, each new main record redraws the open level-up layer,
    // each record applied to the shown card redraws its fighting capacity,
    // each change of the bag or of a hero's gear redraws the base
    // information, and an advanced gear piece plays the timeline "jinjie".
    void onEnter() override;
    void onExit() override;

  private:
    void showPage(int page);
    void applyTabImages(int tag);
    void applyLockImages();
    void setButtonImages(engine::ControlButton* button, const std::string& member, const std::string& normal,
                         const std::string& highlighted);
    void drawAdvancement(const MonsterCard* card);
    void drawSkill(const MonsterCard* card, const pb::unitdata_data& row);
    void drawStars(uint32_t stars);
    void drawPortrait(const MonsterCard* card, const pb::unitdata_data& row);
    void fillSlots(uint64_t cardId);
    void updateArrows();
    bool findCard(uint64_t& cursor, bool next, bool move);
    void showJinjieHint();
    void closeEquipTips();
    void remember(const char* key, const std::string& value);

    engine::ControlButton* infoPageBtn1 = nullptr;
    engine::ControlButton* infoPageBtn3 = nullptr;
    engine::ControlButton* infoPageBtn4 = nullptr;
    engine::ControlButton* m_pStarUpBtn = nullptr;
    engine::ControlButton* m_pLevelUpPageBtn = nullptr;
    std::array<engine::Node*, kPages> infoPages{};
    std::array<engine::Sprite*, kGearSlots> equipFrames{};
    engine::Sprite* generalSprite = nullptr;
    engine::Sprite* topIcon = nullptr;
    engine::Node* monsterName = nullptr;
    engine::Node* ziZhi = nullptr;
    engine::Sprite* countryImg = nullptr;
    engine::Node* mLevel = nullptr;
    engine::Node* mHp = nullptr;
    engine::Node* mAttack = nullptr;
    engine::Node* mDefence = nullptr;
    engine::Node* mCrit = nullptr;
    engine::Node* mToughness = nullptr;
    engine::Node* mSidestep = nullptr;
    engine::Node* mHitRate = nullptr;
    engine::Node* equipAttack = nullptr;
    engine::Node* equipHp = nullptr;
    engine::Node* equipDefence = nullptr;
    engine::Node* equipCrit = nullptr;
    engine::Node* equipToughness = nullptr;
    engine::Node* equipHitRate = nullptr;
    engine::Node* equipSidestep = nullptr;
    engine::Node* attckTimes = nullptr;
    engine::Node* fightPoint = nullptr;
    std::array<engine::Sprite*, 5> stars{};  // oneStar ... fiveStar
    engine::Sprite* tooManyStar = nullptr;
    engine::Node* skillDesc = nullptr;
    engine::Node* m_pSkillAngerLabel = nullptr;
    engine::Node* m_pSkillAngerNumLabel = nullptr;
    engine::Node* teamSkillDesc = nullptr;
    engine::ControlButton* quickEquip = nullptr;
    engine::Node* colorLayerFrame = nullptr;
    std::array<engine::Node*, kTreasureSlots> treasureLayers{};
    engine::ControlButton* m_pJinJieBtn = nullptr;
    engine::Node* m_pJinJieBtnLabel = nullptr;
    engine::Node* m_pJinJieNum = nullptr;
    engine::ControlButton* buQuanBtn = nullptr;
    engine::Node* buquanLbl = nullptr;
    engine::Sprite* m_TreasureBtnTip = nullptr;
    engine::Sprite* m_pEquipBtnTip = nullptr;
    engine::Sprite* ableEvoImg = nullptr;
    engine::Node* m_pLeftNode = nullptr;
    engine::Node* m_pRightNode = nullptr;
    ui::PanelBinding _members;

    MonEvoMainPanel* ShengXingPanel = nullptr;  // retained
    uint64_t MyId = 0;
    uint64_t MyBaseId = 0;
    uint64_t ScrollId = 0;
    uint64_t CheckScrollId = 0;
    bool viewMode = false;
    MonsterCard* viewCard = nullptr;  // owned
    std::array<uint8_t, sizeof(Cmd::stRetCardDetailInfo::card)> viewRecord{};
    std::array<EquipTipsCell*, kGearSlots> gearCells{};                 // retained
    std::array<HeroInfoTreasureCell*, kTreasureSlots> treasureCells{};  // retained
    HeroInfoLevelUp* _levelUp = nullptr;                                // retained
    bool BackFromTreasure = false;
    bool CallLuaEquip = true;
    bool IsLockMove = false;
    Cmd::CardData jinjieBefore;
    Cmd::CardData jinjieAfter;
    int currentPage = 0;
    engine::Vec2 touchStartPoint;
    engine::Vec2 portraitHomePoint;
    bool swipeActive = true;
    bool swiping = false;
    bool voicePlayed = false;
    AnimateNode* portraitNode = nullptr;  // a child of generalSprite
    engine::Node* featureIcon = nullptr;  // a child of the portrait node
    AnimateNode* fillGlow = nullptr;      // a child of buquanLbl
    std::vector<uint64_t> scrollCards;
    // Per button: the pictures last asked for its normal and highlighted
    // states, and those it shows (a missing picture is not shown).
    struct ButtonImages {
        std::string member;
        std::array<std::string, 2> asked;
        std::array<std::string, 2> shown;
    };
    std::vector<ButtonImages> buttonImages;

    Zov::Connection _mainData;
    Zov::Connection _cardRecord;
    Zov::Connection _itemsChanged;
    Zov::Connection _gearChanged;
    Zov::Connection _gearAdvanced;
    Zov::Connection _stageEntryClosed;
    // The replies it shows while on stage: treasures and gear worn, the
    // level-up answer, the gear advancement.
    std::vector<Zov::Connection> _answers;
};
