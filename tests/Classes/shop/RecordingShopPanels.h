#pragma once
// Recording stand-ins for the shop and recruit panels (tests/support/PanelRecorders.h):
// each keeps what it was asked, in order, and shows what it holds.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "GachaPanels.h"
#include "NewPvpShopPanel.h"
#include "OpenShopTip.h"
#include "Recharge.h"
#include "RewardMainPanel.h"
#include "VipLevelUpPanel.h"
#include "support/PanelRecorders.h"

namespace recording {

class GachaList : public ::GachaList {
  public:
    void refreshView() override {
        ++_redraws;
        ::GachaList::refreshView();
    }
    int getTimeLeft() const { return _timeLeft; }
    int getLeftCritTime() const { return _leftCritTime; }
    bool isCritTimeShown() const { return _leftCritTime != 0; }
    int getRedrawCount() const { return _redraws; }

  private:
    int _redraws = 0;
};

class GachaPanel : public ::GachaPanel {
  public:
    void reloadGachaData() override {
        _steps.push_back("reloadGachaData");
        ::GachaPanel::reloadGachaData();
    }
    void refreshGridView(int tab) override {
        _steps.push_back("refreshGridView " + std::to_string(tab));
        ::GachaPanel::refreshGridView(tab);
    }
    void updateRedPoint() override {
        _steps.push_back("updateRedPoint");
        ::GachaPanel::updateRedPoint();
    }
    void beginAnimate(const msg::RecruitRes& result) override {
        _reveals.push_back(result);
        _steps.push_back("beginAnimate");
        ::GachaPanel::beginAnimate(result);
    }
    const std::vector<std::string>& getSteps() const { return _steps; }
    const std::vector<msg::RecruitRes>& getReveals() const { return _reveals; }

  private:
    std::vector<std::string> _steps;
    std::vector<msg::RecruitRes> _reveals;
};

class GachaQueRen : public ::GachaQueRen {
  public:
    void setGachaType(int type) override {
        _calls.push_back("setGachaType " + std::to_string(type));
        ::GachaQueRen::setGachaType(type);
    }
    void refreshView() override {
        _calls.push_back("refreshView");
        ::GachaQueRen::refreshView();
    }
    const std::vector<std::string>& getCalls() const { return _calls; }

  private:
    std::vector<std::string> _calls;
};

class NewPvpShopPanel : public ::NewPvpShopPanel {
  public:
    void sendMsgGetShopInfo() override {
        ++_requests;
        ::NewPvpShopPanel::sendMsgGetShopInfo();
    }
    void setEnterType(int type) override {
        _calls.push_back("setEnterType " + std::to_string(type));
        ::NewPvpShopPanel::setEnterType(type);
    }
    void setEnterPanelType(int type) override {
        _calls.push_back("setEnterPanelType " + std::to_string(type));
        ::NewPvpShopPanel::setEnterPanelType(type);
    }
    void click(int tab) override {
        _calls.push_back("click " + std::to_string(tab));
        ::NewPvpShopPanel::click(tab);
    }
    void startSchedule() override {
        _calls.push_back("startSchedule");
        ::NewPvpShopPanel::startSchedule();
    }
    int getRequestCount() const { return _requests; }
    const std::vector<std::string>& getCalls() const { return _calls; }

  private:
    int _requests = 0;
    std::vector<std::string> _calls;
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
        _results.push_back(text);
        ::Recharge::RechargeWithCode(text);
    }
    const std::vector<std::string>& getResults() const { return _results; }

  private:
    std::vector<std::string> _results;
};

class RewardMainPanel : public ::RewardMainPanel {
  public:
    void updateBaseInfo() override {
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

class VipLevelUpPanel : public ::VipLevelUpPanel {
  public:
    int getVipLevel() const { return _vipLevel; }
};

inline void addShopRecordings(ui::PanelMakers& makers) {
    ZovTest::addRecording<GachaList>(makers);
    ZovTest::addRecording<GachaPanel>(makers);
    ZovTest::addRecording<GachaQueRen>(makers);
    ZovTest::addRecording<NewPvpShopPanel>(makers);
    ZovTest::addRecording<OpenShopTip>(makers);
    ZovTest::addRecording<Recharge>(makers);
    ZovTest::addRecording<RewardMainPanel>(makers);
    ZovTest::addRecording<VipLevelUpPanel>(makers);
}

}  // namespace recording
