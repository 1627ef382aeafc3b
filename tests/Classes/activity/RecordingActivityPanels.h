/*
 * Each class derives from the global panel of the same name, so the real panel code still runs
 * underneath. The overrides add one to a counter and then forward to the base, while the other
 * getters read layout members or inherited fields as they stand at the moment of the call.
 * Counters belong to the panel object and start at zero with it. addActivityRecordings at the end
 * passes the classes on to the panel makers.
 */
#pragma once
// Recording stand-ins for the activity panels (tests/support/PanelRecorders.h):
// each counts what the stores and the replies asked of it and shows what it
// holds, under the names the tests read.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "CampPanel.h"
#include "CheckinLayer.h"
#include "CheckinTipD.h"
#include "CheicinVIP.h"
#include "EatBunsGetLayer.h"
#include "EatBunsLayer.h"
#include "GetItemPanel.h"
#include "GetZhaoYunPanels.h"
#include "GiftPanels.h"
#include "LabelDrawing.h"
#include "TaskPanels.h"
#include "XunBaoDoing.h"
#include "XunBaoMain.h"
#include "XunBaoRewardGet.h"
#include "support/PanelRecorders.h"

namespace recording {

// Inside this namespace the bare name means this class, so the base needs the leading ::. Without
// it in the forwarding calls, an override would call itself without end.
class CampPanel : public ::CampPanel {
  public:
    void refreshView() override {
        // Counted before the base runs, so the refresh under way is already included if the base
        // reads or triggers anything. Virtual calls the panel makes on itself count too, except
        // those from the base's constructor, which do not reach this override.
        ++_refreshes;
        ::CampPanel::refreshView();
    }
    void updataRewardBtn() override {
        ++_rewardUpdates;
        ::CampPanel::updataRewardBtn();
    }
    int getRewardBtnUpdates() const { return _rewardUpdates; }
    int getRefreshCount() const { return _refreshes; }

  private:
    int _refreshes = 0;
    int _rewardUpdates = 0;
};

class EatBunsLayer : public ::EatBunsLayer {
  public:
    bool isEatEnabled() const {
        // Eating counts as enabled when this layer is bound and hidden. A missing layer gives
        // false, so a layout that lacks it does not read as enabled.
        const engine::Node* cover = getMember("m_pEndLayer");
        return cover != nullptr && !cover->isVisible();
    }
    std::string getBestText() const { return ui::textOf(getMember("userMaxEatLabel")); }
    std::string getShareText() const { return ui::textOf(getMember("CityMaxEatLabel")); }
};

class EatBunsGetLayer : public ::EatBunsGetLayer {
  public:
    std::string getTiliText() const { return ui::textOf(getMember("m_pTextLabel")); }
    std::string getEatenText() const { return ui::textOf(getMember("m_pEatNumLabel")); }
    std::string getShareText() const { return ui::textOf(getMember("m_pBeyondCity")); }
    bool isTopIconShown() const {
        // Visible means true here, the reverse of the cover in isEatEnabled, but a missing member
        // again gives false.
        const engine::Node* icon = getMember("m_pEatTopIcon");
        return icon != nullptr && icon->isVisible();
    }
};

class CheckinLayer : public ::CheckinLayer {
  public:
    void refreshView() override {
        ++_refreshes;
        ::CheckinLayer::refreshView();
    }
    int getRefreshCount() const { return _refreshes; }

  private:
    int _refreshes = 0;
};

class CheckinTipD : public ::CheckinTipD {
  public:
    // Refers to the panel's inherited field, not a copy: it follows later changes and must not be
    // used once the panel is gone.
    const massive::ResponseSignInTimesCmd& getOffer() const { return _offer; }
};

class CheicinVIP : public ::CheicinVIP {
  public:
    int getVipLevel() const { return _vipLevel; }
    const std::string& getText() const { return _text; }
};

class GetItemPanel : public ::GetItemPanel {
  public:
    // Both lists are the panel's own, so a test that compares them before and after a change has
    // to copy them first.
    const std::vector<uint32_t>& getItemIds() const { return _ids; }
    const std::vector<uint32_t>& getItemCounts() const { return _counts; }
};

class GiveRewardPanel : public ::GiveRewardPanel {
  public:
    void refreshView() override {
        ++_refreshes;
        ::GiveRewardPanel::refreshView();
    }
    int getRefreshCount() const { return _refreshes; }

  private:
    int _refreshes = 0;
};

class GetZhaoYunView : public ::GetZhaoYunView {
  public:
    void refreshView() override {
        ++_refreshes;
        ::GetZhaoYunView::refreshView();
    }
    int getRefreshCount() const { return _refreshes; }

  private:
    int _refreshes = 0;
};

class TaskPanel : public ::TaskPanel {
  public:
    void refreshView() override {
        ++_refreshes;
        ::TaskPanel::refreshView();
    }
    // Counted apart from refreshes. Where the base's refreshView calls this method virtually, one
    // refresh raises both counters, so compare each with its own earlier value.
    void updateBaseInfo() override {
        ++_baseInfoUpdates;
        ::TaskPanel::updateBaseInfo();
    }
    int getRefreshCount() const { return _refreshes; }
    int getBaseInfoUpdates() const { return _baseInfoUpdates; }

  private:
    int _refreshes = 0;
    int _baseInfoUpdates = 0;
};

// Adds nothing to the base, but gives the panel a type in this namespace for addRecording to take.
class MissionDaily : public ::MissionDaily {};

class TaskTips : public ::TaskTips {};

class XunBaoMain : public ::XunBaoMain {
  public:
    void refreshView() override {
        ++_refreshes;
        ::XunBaoMain::refreshView();
    }
    // The count is that of this one object, so ask the instance that was refreshed; a newly made
    // panel starts again from zero.
    int getRefreshCount() const { return _refreshes; }

  private:
    int _refreshes = 0;
};

class XunBaoDoing : public ::XunBaoDoing {
  public:
    void refreshView() override {
        ++_refreshes;
        ::XunBaoDoing::refreshView();
    }
    int getRefreshCount() const { return _refreshes; }

  private:
    int _refreshes = 0;
};

class XunBaoRewardGet : public ::XunBaoRewardGet {
  public:
    void refreshView() override {
        ++_refreshes;
        ::XunBaoRewardGet::refreshView();
    }
    int getRefreshCount() const { return _refreshes; }

  private:
    int _refreshes = 0;
};

// The unqualified names below resolve to this namespace's classes rather than the global panels,
// because the function sits inside it. A new recording class needs its own line here to be passed
// on. Being inline, the function can be included by several test sources without a duplicate
// definition.
inline void addActivityRecordings(ui::PanelMakers& makers) {
    ZovTest::addRecording<CampPanel>(makers);
    ZovTest::addRecording<EatBunsLayer>(makers);
    ZovTest::addRecording<EatBunsGetLayer>(makers);
    ZovTest::addRecording<CheckinLayer>(makers);
    ZovTest::addRecording<CheckinTipD>(makers);
    ZovTest::addRecording<CheicinVIP>(makers);
    ZovTest::addRecording<GetItemPanel>(makers);
    ZovTest::addRecording<GiveRewardPanel>(makers);
    ZovTest::addRecording<GetZhaoYunView>(makers);
    ZovTest::addRecording<TaskPanel>(makers);
    ZovTest::addRecording<MissionDaily>(makers);
    ZovTest::addRecording<TaskTips>(makers);
    ZovTest::addRecording<XunBaoMain>(makers);
    ZovTest::addRecording<XunBaoDoing>(makers);
    ZovTest::addRecording<XunBaoRewardGet>(makers);
}

}  // namespace recording
