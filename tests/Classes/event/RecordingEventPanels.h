/*
 * Subclasses of the game's event panels that count calls to chosen virtual methods and then pass
 * each call on, so the panel still does its real work. Other getters read state that the base
 * class holds, which shows what the panel kept rather than what it was sent. The counts belong to
 * one object and start at 0, so a panel that is built anew counts from the start.
 * addEventRecordings() must register the classes before the panels are opened; a test then reaches
 * a recording by casting the panel it finds on stage.
 */
#pragma once
// Recording stand-ins for the event panels (tests/support/PanelRecorders.h):
// each counts what the stores and the replies asked of it and shows what it
// holds, under the names the tests read.
#include <cstdint>
#include <string>

#include "CastleRankList.h"
#include "CastleWarBattleLayer.h"
#include "CastleWarCarCreatedTips.h"
#include "CastleWarDeadLayer.h"
#include "CastleWarEndLayer.h"
#include "CastleWarEnterLayer.h"
#include "CastleWarEnterTipLayer.h"
#include "CastleWarFarm.h"
#include "CastleWarFarmLose.h"
#include "CastleWarFarmPlay.h"
#include "CastleWarMapLayer.h"
#include "CastleWarTown.h"
#include "CastleWarWaitLayer.h"
#include "RedCliffMapLayer.h"
#include "RedCliffRank.h"
#include "RobHintLayer.h"
#include "RobInfoLayer.h"
#include "support/PanelRecorders.h"

namespace recording {

// The class has the same name as its base, so the leading :: matters throughout. Without it the
// call in refreshView() would name this class again and recurse without end.
class CastleRankList : public ::CastleRankList {
  public:
    // Calls the base makes through virtual dispatch are counted too, but not those from its
    // constructor, which runs before this part of the object exists.
    void refreshView() override {
        ++_refreshes;
        ::CastleRankList::refreshView();
    }
    int getRefreshCount() const { return _refreshes; }

  private:
    int _refreshes = 0;
};

class CastleWarBattleLayer : public ::CastleWarBattleLayer {
  public:
    void updateLayer(const battle::CityBattleAttackRet& message) override {
        ++_updates;
        ::CastleWarBattleLayer::updateLayer(message);
    }
    // A reference into the panel, valid only while the panel lives. Read it before closing the
    // popup, or copy it.
    const battle::CityBattleAttackRet& getAttackRet() const { return _attackRet; }
    int getUpdateCount() const { return _updates; }

  private:
    int _updates = 0;
};

class CastleWarCarCreatedTips : public ::CastleWarCarCreatedTips {
  public:
    void updateBaseInfo() override {
        ++_updates;
        ::CastleWarCarCreatedTips::updateBaseInfo();
    }
    int getUpdateCount() const { return _updates; }

  private:
    int _updates = 0;
};

// Countdown restarts and redraws have separate counters, so a test can check that opening the
// popup started one countdown whatever was redrawn.
class CastleWarDeadLayer : public ::CastleWarDeadLayer {
  public:
    void resetDeadTime() override {
        ++_countdowns;
        ::CastleWarDeadLayer::resetDeadTime();
    }
    void updateLayer() override {
        ++_updates;
        ::CastleWarDeadLayer::updateLayer();
    }
    int getCountdownCount() const { return _countdowns; }
    int getUpdateCount() const { return _updates; }

  private:
    int _countdowns = 0;
    int _updates = 0;
};

class CastleWarEndLayer : public ::CastleWarEndLayer {
  public:
    void updateLayer(const battle::CityBattleEnd& message) override {
        ++_updates;
        ::CastleWarEndLayer::updateLayer(message);
    }
    // Reads the message the base stored, so it shows whether updateLayer() kept what it was given.
    const battle::CityBattleEnd& getEnd() const { return _end; }
    int getUpdateCount() const { return _updates; }

  private:
    int _updates = 0;
};

class CastleWarEnterLayer : public ::CastleWarEnterLayer {
  public:
    void updateLayer(const battle::GetCityBattleInfo& message) override {
        ++_updates;
        ::CastleWarEnterLayer::updateLayer(message);
    }
    // Refers to the base's own field, so a later updateLayer() can change what a held reference
    // shows.
    const battle::GetCityBattleInfo& getInfo() const { return _info; }
    int getUpdateCount() const { return _updates; }

  private:
    int _updates = 0;
};

// Overrides nothing; it is here to make the image name held by the base readable.
class CastleWarEnterTipLayer : public ::CastleWarEnterTipLayer {
  public:
    const std::string& getImage() const { return _image; }
};

class CastleWarFarm : public ::CastleWarFarm {
  public:
    // Counts each call, even one that sets the mode already in force. getLayerMode() reads the
    // base's field, not this argument.
    void setLayerMode(bool ownYard) override {
        ++_modeSets;
        ::CastleWarFarm::setLayerMode(ownYard);
    }
    void refreshView() override {
        ++_refreshes;
        ::CastleWarFarm::refreshView();
    }
    // Counted apart from refreshView(). Should one base method call the other virtually, both
    // counts rise.
    void refreshFarmLayer() override {
        ++_farmRefreshes;
        ::CastleWarFarm::refreshFarmLayer();
    }
    bool getLayerMode() const { return _ownYard; }
    int getModeSetCount() const { return _modeSets; }
    int getRefreshCount() const { return _refreshes; }
    int getFarmRefreshCount() const { return _farmRefreshes; }

  private:
    int _modeSets = 0;
    int _refreshes = 0;
    int _farmRefreshes = 0;
};

class CastleWarFarmLose : public ::CastleWarFarmLose {
  public:
    // Lets a test see that a second request did not replace the number the popup was opened with.
    int getWoodNum() const { return _woodNum; }
};

class CastleWarFarmPlay : public ::CastleWarFarmPlay {
  public:
    // Counts calls, not games, so ending one game twice shows as 2.
    void endFarmGameAct() override {
        ++_ends;
        ::CastleWarFarmPlay::endFarmGameAct();
    }
    int getEndCount() const { return _ends; }

  private:
    int _ends = 0;
};

class CastleWarMapLayer : public ::CastleWarMapLayer {
  public:
    void updateLayer() override {
        ++_updates;
        ::CastleWarMapLayer::updateLayer();
    }
    // Separate from updateLayer(), so a test can tell a restarted timer from a redraw.
    void resetUpdateTime() override {
        ++_timeResets;
        ::CastleWarMapLayer::resetUpdateTime();
    }
    int getUpdateCount() const { return _updates; }
    int getTimeResetCount() const { return _timeResets; }

  private:
    int _updates = 0;
    int _timeResets = 0;
};

class CastleWarTown : public ::CastleWarTown {
  public:
    // Counts clicks on any page; the page itself is not recorded.
    void click(int page) override {
        ++_clicks;
        ::CastleWarTown::click(page);
    }
    int getClickCount() const { return _clicks; }

  private:
    int _clicks = 0;
};

class CastleWarWaitLayer : public ::CastleWarWaitLayer {
  public:
    // The count runs on while the same panel object is reused, so a second cooldown shows as one
    // more than before.
    void resetTime() override {
        ++_countdowns;
        ::CastleWarWaitLayer::resetTime();
    }
    void updateLayer() override {
        ++_updates;
        ::CastleWarWaitLayer::updateLayer();
    }
    int getCountdownCount() const { return _countdowns; }
    int getUpdateCount() const { return _updates; }

  private:
    int _countdowns = 0;
    int _updates = 0;
};

class RedCliffMapLayer : public ::RedCliffMapLayer {
  public:
    // The flag is kept before the base runs, so the getter already gives the new value if the
    // base's work leads back to a reader.
    void updateLayer(bool flag) override {
        ++_updates;
        _lastFlag = flag;
        ::RedCliffMapLayer::updateLayer(flag);
    }
    void showBattleViewAtNode(uint32_t mapId) override {
        ++_battleViews;
        _lastViewNode = mapId;
        ::RedCliffMapLayer::showBattleViewAtNode(mapId);
    }
    int getUpdateCount() const { return _updates; }
    bool getLastUpdateFlag() const { return _lastFlag; }
    int getBattleViewCount() const { return _battleViews; }
    uint32_t getLastViewNode() const { return _lastViewNode; }

  private:
    int _updates = 0;
    // False also before the first update, so check getUpdateCount() before trusting the flag.
    bool _lastFlag = false;
    int _battleViews = 0;
    // 0 until a battle view is asked for; getBattleViewCount() tells that apart from a request for
    // node 0.
    uint32_t _lastViewNode = 0;
};

class RedCliffRank : public ::RedCliffRank {
  public:
    void refreshView() override {
        ++_refreshes;
        ::RedCliffRank::refreshView();
    }
    int getRefreshCount() const { return _refreshes; }

  private:
    int _refreshes = 0;
};

// The using-declaration makes isKnownKind public here, so a test can call the check directly.
class RobHintLayer : public ::RobHintLayer {
  public:
    using ::RobHintLayer::isKnownKind;
};

// One counter for each part of the panel, so a test can tell which part a reply touched and that
// the others were left alone.
class RobInfoLayer : public ::RobInfoLayer {
  public:
    void updateRobCityInfo(const Cmd::stRetRobCityInfo& info) override {
        ++_cityUpdates;
        ::RobInfoLayer::updateRobCityInfo(info);
    }
    void updateRobTimeInfo() override {
        ++_timeUpdates;
        ::RobInfoLayer::updateRobTimeInfo();
    }
    void updateRobNumInfo() override {
        ++_numUpdates;
        ::RobInfoLayer::updateRobNumInfo();
    }
    void updateTreasure() override {
        ++_treasureUpdates;
        ::RobInfoLayer::updateTreasure();
    }
    void updateReportTip() override {
        ++_reportTipUpdates;
        ::RobInfoLayer::updateReportTip();
    }
    int getCityUpdates() const { return _cityUpdates; }
    int getTimeUpdates() const { return _timeUpdates; }
    int getNumUpdates() const { return _numUpdates; }
    int getTreasureUpdates() const { return _treasureUpdates; }
    int getReportTipUpdates() const { return _reportTipUpdates; }

  private:
    int _cityUpdates = 0;
    int _timeUpdates = 0;
    int _numUpdates = 0;
    int _treasureUpdates = 0;
    int _reportTipUpdates = 0;
};

// Inside this namespace the plain names mean the recordings, not the game's panels. A recording
// missing from this list is not offered to the registry, and a test's cast to it would then give
// null.
inline void addEventRecordings(ui::PanelMakers& makers) {
    ZovTest::addRecording<CastleRankList>(makers);
    ZovTest::addRecording<CastleWarBattleLayer>(makers);
    ZovTest::addRecording<CastleWarCarCreatedTips>(makers);
    ZovTest::addRecording<CastleWarDeadLayer>(makers);
    ZovTest::addRecording<CastleWarEndLayer>(makers);
    ZovTest::addRecording<CastleWarEnterLayer>(makers);
    ZovTest::addRecording<CastleWarEnterTipLayer>(makers);
    ZovTest::addRecording<CastleWarFarm>(makers);
    ZovTest::addRecording<CastleWarFarmLose>(makers);
    ZovTest::addRecording<CastleWarFarmPlay>(makers);
    ZovTest::addRecording<CastleWarMapLayer>(makers);
    ZovTest::addRecording<CastleWarTown>(makers);
    ZovTest::addRecording<CastleWarWaitLayer>(makers);
    ZovTest::addRecording<RedCliffMapLayer>(makers);
    ZovTest::addRecording<RedCliffRank>(makers);
    ZovTest::addRecording<RobHintLayer>(makers);
    ZovTest::addRecording<RobInfoLayer>(makers);
}

}  // namespace recording
