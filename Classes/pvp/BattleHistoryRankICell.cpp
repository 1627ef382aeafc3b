/*
 * Shows one past season as a table row: a caption and up to ten players, each with name, score,
 * check label and check button. The row number in _index picks the season from the rank store, so
 * it must be set before the row enters the scene, when onEnter fills the labels. A tap looks the
 * season up again and sends the observe request for the player named by the button's tag.
 */
#include "BattleHistoryRankICell.h"

#include "BattleRankRow.h"
#include "LabelDrawing.h"
#include "ServerBattleRankData.h"
#include "TableCatalogue.h"
#include "engine/ui/UiHandlers.h"
#include "notifymanager.h"

using battle_rank::pastSeason;
using battle_rank::ranks;
using battle_rank::scoreText;

// The layout numbers its players from 1 and the arrays from 0, so "userName10" and "checkBtn10"
// land in slot 9.
BattleHistoryRankICell::BattleHistoryRankICell()
    : _members{"battlehistoryrankicell",
               {ZOV_MEMBER("gameTimeInfo", _gameTimeInfo), ZOV_MEMBER("userName1", _userNames[0]),
                ZOV_MEMBER("score1", _scores[0]),          ZOV_MEMBER("checkLabel1", _checkLabels[0]),
                ZOV_MEMBER("checkBtn1", _checkBtns[0]),    ZOV_MEMBER("userName2", _userNames[1]),
                ZOV_MEMBER("score2", _scores[1]),          ZOV_MEMBER("checkLabel2", _checkLabels[1]),
                ZOV_MEMBER("checkBtn2", _checkBtns[1]),    ZOV_MEMBER("userName3", _userNames[2]),
                ZOV_MEMBER("score3", _scores[2]),          ZOV_MEMBER("checkLabel3", _checkLabels[2]),
                ZOV_MEMBER("checkBtn3", _checkBtns[2]),    ZOV_MEMBER("userName4", _userNames[3]),
                ZOV_MEMBER("score4", _scores[3]),          ZOV_MEMBER("checkLabel4", _checkLabels[3]),
                ZOV_MEMBER("checkBtn4", _checkBtns[3]),    ZOV_MEMBER("userName5", _userNames[4]),
                ZOV_MEMBER("score5", _scores[4]),          ZOV_MEMBER("checkLabel5", _checkLabels[4]),
                ZOV_MEMBER("checkBtn5", _checkBtns[4]),    ZOV_MEMBER("userName6", _userNames[5]),
                ZOV_MEMBER("score6", _scores[5]),          ZOV_MEMBER("checkLabel6", _checkLabels[5]),
                ZOV_MEMBER("checkBtn6", _checkBtns[5]),    ZOV_MEMBER("userName7", _userNames[6]),
                ZOV_MEMBER("score7", _scores[6]),          ZOV_MEMBER("checkLabel7", _checkLabels[6]),
                ZOV_MEMBER("checkBtn7", _checkBtns[6]),    ZOV_MEMBER("userName8", _userNames[7]),
                ZOV_MEMBER("score8", _scores[7]),          ZOV_MEMBER("checkLabel8", _checkLabels[7]),
                ZOV_MEMBER("checkBtn8", _checkBtns[7]),    ZOV_MEMBER("userName9", _userNames[8]),
                ZOV_MEMBER("score9", _scores[8]),          ZOV_MEMBER("checkLabel9", _checkLabels[8]),
                ZOV_MEMBER("checkBtn9", _checkBtns[8]),    ZOV_MEMBER("userName10", _userNames[9]),
                ZOV_MEMBER("score10", _scores[9]),         ZOV_MEMBER("checkLabel10", _checkLabels[9]),
                ZOV_MEMBER("checkBtn10", _checkBtns[9])}} {}

engine::ControlHandler BattleHistoryRankICell::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &BattleHistoryRankICell::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void BattleHistoryRankICell::onEnter() {
    CCBIPanel::onEnter();
    // Runs on every entry, so a row that comes back on screen shows the season its _index names at
    // that moment.
    updateBaseInfo();
}

void BattleHistoryRankICell::updateBaseInfo() {
    const csvrBattle::OnceRaceInfo* season = pastSeason(_index);
    // With no season at this row the labels keep their former content.
    if (season == nullptr) {
        return;
    }
    ui::setText(_gameTimeInfo, season->race_info());
    const int players = season->infos_size();
    // Walks the ten slots of the layout, not the list: with 7 players, k = 0 to 6 show data and k
    // = 7 to 9 show "无"; an eleventh player would not be drawn.
    for (int k = 0; k < kPlayers; ++k) {
        const auto slot = static_cast<size_t>(k);
        const bool present = k < players;
        if (present) {
            ui::setText(_userNames[slot], season->infos(k).name());
            ui::setText(_scores[slot], scoreText(season->infos(k).score()));
        } else {
            ui::setText(_userNames[slot], "无");
            ui::setText(_scores[slot], "无");
        }
        // Set in both directions, so a refill with more players brings back a button hidden
        // earlier.
        ui::setShown(_checkLabels[slot], present);
        ui::setShown(_checkBtns[slot], present);
    }
}

void BattleHistoryRankICell::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // The row of the cell that holds the button.
    auto* cell = button != nullptr ? dynamic_cast<BattleHistoryRankICell*>(button->getParent()) : nullptr;
    // The season is that of the button's direct parent when this is a history row, else that of
    // this object's own _index.
    const csvrBattle::OnceRaceInfo* season = pastSeason(cell != nullptr ? cell->getCurrentindex() : _index);
    if (button == nullptr || season == nullptr) {
        return;
    }
    const int player = button->getTag();
    // Tags count from 1 and infos from 0, so tag 3 reads infos(2). With 7 players, tags 0 and 8
    // both end in the message.
    if (player < 1 || player > season->infos_size()) {
        notifymanager::instance()->showmsg("暂无信息", notifymanager::Notify2, 0.0f);
        return;
    }
    ranks()->sendGetObserveInfo(season->infos(player - 1).charid(), season->raceid());
}
