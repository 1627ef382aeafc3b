/*
 * Subclasses the real panels so that a call to an overridden method is noted first and then passed
 * to the base, which still does its own work. The match list keeps whole replies, while the other
 * four panels only count calls. Records belong to one panel object, so a new panel starts with
 * none.
 */
#pragma once
// Recording stand-ins for the PvP panels (tests/support/PanelRecorders.h):
// each keeps what it was asked and shows what it holds.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "PvpMatchListBattle.h"
#include "SoloBattleEnter.h"
#include "SoloBattleLayer.h"
#include "SoloRankLayer.h"
#include "ViewMain.h"
#include "support/PanelRecorders.h"

namespace recording {

// The leading :: is needed because the subclass shares its base's name: unqualified, the
// forwarding calls below would call themselves without end.
class PvpMatchListBattle : public ::PvpMatchListBattle {
  public:
    void updateRobEnemy(const Cmd::stRetRobCityPlayer& enemy) override {
        // Stored by value, so the entry outlives the caller's message; repeats are appended in
        // call order, not merged.
        _robEnemies.push_back(enemy);
        ::PvpMatchListBattle::updateRobEnemy(enemy);
    }
    // The reference is valid only while this panel lives.
    const std::vector<Cmd::stRetRobCityPlayer>& getRobEnemies() const { return _robEnemies; }
    void enemyTeamInfo(const Cmd::stRetMatchPlayerInfo& info) override {
        _opponentTeams.push_back(info);
        ::PvpMatchListBattle::enemyTeamInfo(info);
    }
    const std::vector<Cmd::stRetMatchPlayerInfo>& getOpponentTeams() const { return _opponentTeams; }

  private:
    std::vector<Cmd::stRetRobCityPlayer> _robEnemies;
    std::vector<Cmd::stRetMatchPlayerInfo> _opponentTeams;
};

class SoloBattleEnter : public ::SoloBattleEnter {
  public:
    void updateLayer() override {
        // Counts calls, not changes: two calls with the same data give 2.
        ++_updates;
        ::SoloBattleEnter::updateLayer();
    }
    int getUpdateCount() const { return _updates; }

  private:
    int _updates = 0;
};

class SoloBattleLayer : public ::SoloBattleLayer {
  public:
    void refreshView() override {
        ++_refreshes;
        ::SoloBattleLayer::refreshView();
    }
    int getRefreshCount() const { return _refreshes; }

  private:
    int _refreshes = 0;
};

class SoloRankLayer : public ::SoloRankLayer {
  public:
    void updateRank() override {
        ++_updates;
        ::SoloRankLayer::updateRank();
    }
    int getUpdateCount() const { return _updates; }

  private:
    int _updates = 0;
};

class ViewMain : public ::ViewMain {
  public:
    void refreshView() override {
        ++_refreshes;
        ::ViewMain::refreshView();
    }
    int getRefreshCount() const { return _refreshes; }

  private:
    int _refreshes = 0;
};

// Unqualified names here find the recording subclasses before the global panels.
inline void addPvpRecordings(ui::PanelMakers& makers) {
    ZovTest::addRecording<PvpMatchListBattle>(makers);
    ZovTest::addRecording<SoloBattleEnter>(makers);
    ZovTest::addRecording<SoloBattleLayer>(makers);
    ZovTest::addRecording<SoloRankLayer>(makers);
    ZovTest::addRecording<ViewMain>(makers);
}

}  // namespace recording
