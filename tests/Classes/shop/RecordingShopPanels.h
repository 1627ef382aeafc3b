/*
 * Overrides methods of the shop panels to note a call and then pass it on, so that a panel behaves
 * as usual while a test reads what happened to it. The note comes before the forwarding, so calls
 * the real method makes in turn stand after it in the record. Panels whose order of calls matters
 * share the CallLog base; the others keep plain counters or lists. The classes bear the names of
 * the real panels, so inside this namespace a bare name means the recorder and a leading :: the
 * real one. addShopRecordings hands them to the table that makes panels, which has to happen
 * before a test creates one.
 */
#pragma once
// Recording stand-ins for the shop and recruit panels (tests/support/PanelRecorders.h):
// each keeps what it was asked, in order, and shows what it holds.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "GachaList.h"
#include "GachaPanel.h"
#include "GachaQueRen.h"
#include "NewPvpShopPanel.h"
#include "OpenShopTip.h"
#include "Recharge.h"
#include "RewardMainPanel.h"
#include "VipInfoMainPanel.h"
#include "VipLevelUpPanel.h"
#include "support/PanelRecorders.h"

namespace recording {

class GachaList : public ::GachaList {
  public:
    void refreshView() override {
        // The leading :: on the next call is needed: a bare GachaList in here is this recorder,
        // and the call would recurse without end.
        ++_redraws;
        ::GachaList::refreshView();
    }
    int getTimeLeft() const { return _timeLeft; }
    int getLeftCritTime() const { return _leftCritTime; }
    // Zero stands for no crit time. Any other value counts as shown, a negative one too.
    bool isCritTimeShown() const { return _leftCritTime != 0; }
    int getRedrawCount() const { return _redraws; }

  private:
    int _redraws = 0;
};

class GachaPanel : public ::GachaPanel, public ZovTest::CallLog {
  public:
    // Counted apart from the call log: every reload draws the view too.
    void refreshView() override {
        ++refreshViews;
        ::GachaPanel::refreshView();
    }
    // Public, so a test can set it back to zero between two steps.
    int refreshViews = 0;
    void reloadGachaData() override {
        record("reloadGachaData");
        ::GachaPanel::reloadGachaData();
    }
    void refreshGridView(int tab) override {
        // The argument is part of the entry: a refresh of tab 2 is logged as "refreshGridView 2",
        // and a test has to compare the whole text.
        record("refreshGridView " + std::to_string(tab));
        ::GachaPanel::refreshGridView(tab);
    }
    void updateRedPoint() override {
        record("updateRedPoint");
        ::GachaPanel::updateRedPoint();
    }
    void beginAnimate(const msg::RecruitRes& result) override {
        // Copied, as the reference need not outlive the call. The entries are in the order of the
        // "beginAnimate" lines, but clearing the log does not clear them.
        _reveals.push_back(result);
        record("beginAnimate");
        ::GachaPanel::beginAnimate(result);
    }
    const std::vector<msg::RecruitRes>& getReveals() const { return _reveals; }

  private:
    std::vector<msg::RecruitRes> _reveals;
};

class GachaQueRen : public ::GachaQueRen, public ZovTest::CallLog {
  public:
    void setGachaType(int type) override {
        // Setting the type and drawing share one log, so a test can tell whether the type was set
        // before the view was drawn.
        record("setGachaType " + std::to_string(type));
        ::GachaQueRen::setGachaType(type);
    }
    void refreshView() override {
        record("refreshView");
        ::GachaQueRen::refreshView();
    }
};

class NewPvpShopPanel : public ::NewPvpShopPanel, public ZovTest::CallLog {
  public:
    void sendMsgGetShopInfo() override {
        // Counted beside the call log, so a comparison of the logged order is not disturbed by the
        // requests.
        ++_requests;
        ::NewPvpShopPanel::sendMsgGetShopInfo();
    }
    void setEnterType(int type) override {
        record("setEnterType " + std::to_string(type));
        ::NewPvpShopPanel::setEnterType(type);
    }
    void setEnterPanelType(int type) override {
        record("setEnterPanelType " + std::to_string(type));
        ::NewPvpShopPanel::setEnterPanelType(type);
    }
    void click(int tab) override {
        record("click " + std::to_string(tab));
        ::NewPvpShopPanel::click(tab);
    }
    void startSchedule() override {
        record("startSchedule");
        ::NewPvpShopPanel::startSchedule();
    }
    int getRequestCount() const { return _requests; }

  private:
    int _requests = 0;
};

class OpenShopTip : public ::OpenShopTip {
  public:
    void updateBaseInfo() override {
        ++_updates;
        ::OpenShopTip::updateBaseInfo();
    }
    int getUpdateCount() const { return _updates; }

  private:
    int _updates = 0;
};

class Recharge : public ::Recharge {
  public:
    void RechargeWithCode(const std::string& text) override {
        // Every text is kept, not just the last, so a result reported twice can be told from one
        // reported once.
        _results.push_back(text);
        ::Recharge::RechargeWithCode(text);
    }
    void setEnterType(int type) override {
        // Kept apart from the panel's own entry type, which is put back to 0 when the panel leaves
        // the stage; the list still shows what was set.
        _enterTypes.push_back(type);
        ::Recharge::setEnterType(type);
    }
    void ReloadTableView() override {
        ++_reloads;
        ::Recharge::ReloadTableView();
    }
    int getReloadCount() const { return _reloads; }
    const std::vector<std::string>& getResults() const { return _results; }
    const std::vector<int>& getEnterTypes() const { return _enterTypes; }

  private:
    std::vector<std::string> _results;
    std::vector<int> _enterTypes;
    int _reloads = 0;
};

class RewardMainPanel : public ::RewardMainPanel {
  public:
    void updateBaseInfo() override {
        // The two redraws have separate counters, so a test can tell a change of the base
        // information from one of the table.
        ++_baseInfoCount;
        ::RewardMainPanel::updateBaseInfo();
    }
    void refreshTableView() override {
        ++_tableCount;
        ::RewardMainPanel::refreshTableView();
    }
    int getBaseInfoCount() const { return _baseInfoCount; }
    int getTableCount() const { return _tableCount; }

  private:
    int _baseInfoCount = 0;
    int _tableCount = 0;
};

// Overrides nothing. It is recorded only so that a test can cast the created panel to it and read
// the level the panel holds.
class VipLevelUpPanel : public ::VipLevelUpPanel {
  public:
    int getVipLevel() const { return _vipLevel; }
};

// The VIP information panel: what its openers call on it, in order
// ("updateBaseInfo", "refreshGridView", "initOffset").
class VipInfoMainPanel : public ::VipInfoMainPanel, public ZovTest::CallLog {
  public:
    void updateBaseInfo() override {
        record("updateBaseInfo");
        ::VipInfoMainPanel::updateBaseInfo();
    }
    void refreshGridView() override {
        record("refreshGridView");
        ::VipInfoMainPanel::refreshGridView();
    }
    void initOffset() override {
        record("initOffset");
        ::VipInfoMainPanel::initOffset();
    }
    int getHeaderVipLevel() const { return _headerVipLevel; }
};

// The bare names are the recorders of this namespace. A recorder added above has to be listed here
// as well, or the table does not learn of it and a test's cast to it fails.
inline void addShopRecordings(ui::PanelMakers& makers) {
    ZovTest::addRecording<GachaList>(makers);
    ZovTest::addRecording<GachaPanel>(makers);
    ZovTest::addRecording<GachaQueRen>(makers);
    ZovTest::addRecording<NewPvpShopPanel>(makers);
    ZovTest::addRecording<OpenShopTip>(makers);
    ZovTest::addRecording<Recharge>(makers);
    ZovTest::addRecording<RewardMainPanel>(makers);
    ZovTest::addRecording<VipLevelUpPanel>(makers);
    ZovTest::addRecording<VipInfoMainPanel>(makers);
}

}  // namespace recording
