/*
 * Replaces chosen virtual methods of the card panels so that a call leaves a trace a test can read
 * afterwards. Panels that also derive from ZovTest::CallLog write one text per noted call, while
 * the others keep only counters or the last values they were given. Most overrides do not call the
 * panel's own method, so its drawing is skipped; the few that do call it run it first and note the
 * call afterwards. addCardRecordings then hands the recordings to a suite's makers.
 */
#pragma once
// Recording stand-ins of the card screens, registered under their classes'
// names (support/PanelRecorders.h): each notes the calls the replies and the
// stores make on it, in order, and keeps what it was handed.
#include <string>

#include "CardData.h"
#include "CardExchangeLayer.h"
#include "CardHandbookLayer.h"
#include "CardPanels.h"
#include "CardStarPage.h"
#include "HandBookCollectPanel.h"
#include "HandBookMainPanel.h"
#include "HeroInfoPanel.h"
#include "HeroRebornPanel.h"
#include "HeroSellPanel.h"
#include "NewCard.h"
#include "support/PanelRecorders.h"

namespace CardTest {

struct RecordingMonsterBag : MonsterBag, ZovTest::CallLog {
    void updateAfterSell() override { record("updateAfterSell"); }
    void addBagCapacity() override { record("addBagCapacity"); }
};

struct RecordingTeamEdit : TeamEdit, ZovTest::CallLog {
    void refreshGridView() override { record("refreshGridView"); }
};

struct RecordingMonDeveMainPanel : MonDeveMainPanel, ZovTest::CallLog {
    // The card and value are stored before the entry is logged, and a later call overwrites them.
    // For a card with thisid 7 the log gains "playDeveAni 7"; shownValue is not in that text and
    // must be read from value.
    void playDeveAni(const Cmd::CardData& shown, uint16_t shownValue) override {
        result = shown;
        value = shownValue;
        record("playDeveAni " + std::to_string(shown.thisid));
    }
    Cmd::CardData result;
    uint16_t value = 0;
};

struct RecordingMonEvoMainPanel : MonEvoMainPanel, ZovTest::CallLog {
    void updateAfterEvoInfo(const Cmd::CardData& shown) override {
        after = shown;
        record("updateAfterEvoInfo " + std::to_string(shown.thisid));
    }
    Cmd::CardData after;
};

struct RecordingCardHandbookLayer : CardHandbookLayer, ZovTest::CallLog {
    void updateHandbook() override { record("updateHandbook"); }
};

struct RecordingChangeHero : ChangeHero, ZovTest::CallLog {
    // Only whether a sender was given is noted, not which one: a null sender with value 0 gives
    // "clickBack null 0", any other sender "clickBack sender 0".
    void clickBack(engine::Ref* sender, int value) override {
        record(std::string("clickBack ") + (sender == nullptr ? "null " : "sender ") + std::to_string(value));
    }
};

struct RecordingLieutenantGenerals : LieutenantGenerals, ZovTest::CallLog {
    void refreshView() override { record("refreshView"); }
};

struct RecordingOrgTeams : OrgTeams, ZovTest::CallLog {
    void setTeamDataWithIdx(int index) override { record("setTeamDataWithIdx " + std::to_string(index)); }
};

struct RecordingHeroInfoLevelUp : HeroInfoLevelUp, ZovTest::CallLog {
    void updateLayer() override { record("updateLayer"); }
    void stopCardLevelUp() override { record("stopCardLevelUp"); }
    // The log entry carries no figures, so a test reads them from levelUpData, which holds the
    // latest reply only.
    void setLevelUpData(const card::CardLevelUpInfo& info) override {
        levelUpData = info;
        record("setLevelUpData");
    }
    card::CardLevelUpInfo levelUpData;
};

// The hero panel: its redraws counted, what it was asked to show in order
// ("updateBaseInfo 7", "treasureEffect 1", "equipEffect 3", "jinjieData 7").
struct RecordingHeroInfoPanel : HeroInfoPanel, ZovTest::CallLog {
    // The real close still runs with the same arguments; the count rises once it has returned and
    // nothing goes to the log.
    void clickClose(engine::Ref* sender, int value) override {
        HeroInfoPanel::clickClose(sender, value);
        ++closes;
    }
    // Redraws are counted outside the log, so extra ones do not disturb a comparison of the logged
    // order, and their place among the logged calls is not kept.
    void updateFightPV() override { ++fightRedraws; }
    void refreshBaseInfo() override { ++baseRedraws; }
    // The panel's own update runs first, so any overridden method it calls is noted ahead of this
    // entry. The animate flag is passed on but not logged.
    void updateBaseInfo(uint64_t cardId, bool animate) override {
        HeroInfoPanel::updateBaseInfo(cardId, animate);
        record("updateBaseInfo " + std::to_string(cardId));
    }
    void showTreasureItemEffects(uint32_t place) override {
        record("treasureEffect " + std::to_string(place));
    }
    void showEquipItemEffects(uint32_t slot) override { record("equipEffect " + std::to_string(slot)); }
    // Only the id of the card after the change is logged; the earlier state is found in
    // jinjieBefore.
    void setJinjieData(const Cmd::CardData& before, const Cmd::CardData& after) override {
        jinjieBefore = before;
        jinjieAfter = after;
        record("jinjieData " + std::to_string(after.thisid));
    }
    int closes = 0;
    int fightRedraws = 0;
    int baseRedraws = 0;
    Cmd::CardData jinjieBefore;
    Cmd::CardData jinjieAfter;
};

// Without a call log, only the totals are known, not whether a reload came before a redraw.
struct RecordingHeroSellPanel : HeroSellPanel {
    void reloadData() override { ++reloads; }
    void refreshView() override { ++redraws; }
    int reloads = 0;
    int redraws = 0;
};

struct RecordingCardExchangeLayer : CardExchangeLayer {
    // The real success handling is kept, so its effects can be tested along with the count.
    void exchangeSuccess() override {
        CardExchangeLayer::exchangeSuccess();
        ++successes;
    }
    int successes = 0;
};

struct RecordingHeroRebornPanel : HeroRebornPanel {
    void updateBaseInfo() override { ++baseInfoUpdates; }
    int baseInfoUpdates = 0;
};

struct RecordingCardStarPage : CardStarPage, ZovTest::CallLog {
    void updateBaseInfo() override { record("updateBaseInfo"); }
};

struct RecordingHandBookCollectPanel : HandBookCollectPanel, ZovTest::CallLog {
    void updateBaseInfo() override { record("updateBaseInfo"); }
};

struct RecordingHandBookMainPanel : HandBookMainPanel, ZovTest::CallLog {
    void refreshView() override {}  // no tabs nor pages drawn on entry
    void refreshTableView() override { record("refreshTableView"); }
};

// The new-hero panel: the hero it was filled with and whether its PvP part shows.
struct RecordingNewCard : NewCard {
    // Only the last id is kept, and 0 also means that no hero was set.
    void setBaseID(int id) override { baseId = id; }
    void setPvpLayerEnable(bool enabled) override { pvpLayerEnabled = enabled; }
    int baseId = 0;
    bool pvpLayerEnabled = false;
};

// The card recordings, for a suite's makers before the game's.
inline void addCardRecordings(ui::PanelMakers& makers) {
    // A recording takes effect through this call only if it is listed here, so a new struct above
    // needs its own line.
    ZovTest::addRecording<RecordingCardStarPage>(makers);
    ZovTest::addRecording<RecordingHandBookCollectPanel>(makers);
    ZovTest::addRecording<RecordingHandBookMainPanel>(makers);
    ZovTest::addRecording<RecordingHeroRebornPanel>(makers);
    ZovTest::addRecording<RecordingCardExchangeLayer>(makers);
    ZovTest::addRecording<RecordingMonsterBag>(makers);
    ZovTest::addRecording<RecordingTeamEdit>(makers);
    ZovTest::addRecording<RecordingMonDeveMainPanel>(makers);
    ZovTest::addRecording<RecordingMonEvoMainPanel>(makers);
    ZovTest::addRecording<RecordingCardHandbookLayer>(makers);
    ZovTest::addRecording<RecordingChangeHero>(makers);
    ZovTest::addRecording<RecordingLieutenantGenerals>(makers);
    ZovTest::addRecording<RecordingOrgTeams>(makers);
    ZovTest::addRecording<RecordingHeroInfoLevelUp>(makers);
    ZovTest::addRecording<RecordingHeroInfoPanel>(makers);
    ZovTest::addRecording<RecordingHeroSellPanel>(makers);
    ZovTest::addRecording<RecordingNewCard>(makers);
}

}  // namespace CardTest
