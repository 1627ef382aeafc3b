/*
 * Derives a subclass from each of several real guild panels and overrides the hooks whose calls a
 * test wants to see. Each override notes the call in a member of its own and then runs the base
 * version, so the panel still does its real work. Notes belong to one panel object, start from
 * their initial values with it and have no reset, so a test compares readings taken before and
 * after a step. addGuildRecordings puts the subclasses into a set of panel makers, and has to run
 * on that set before the panels are made from it.
 */
#pragma once
// Recording stand-ins for the guild panels (tests/support/PanelRecorders.h):
// each keeps what the guild store and the replies asked of it.
#include <string>
#include <vector>

#include "ArmyCreateUi.h"
#include "ArmyHelperChoose.h"
#include "ArmyHelperHire.h"
#include "ArmyHelperMainUI.h"
#include "ArmyJoinUi.h"
#include "ArmyMainUi.h"
#include "ArmyReward.h"
#include "ArmyShopUi.h"
#include "GuildApplyList.h"
#include "GuildMemberList.h"
#include "GuildPanels.h"
#include "support/PanelRecorders.h"

namespace recording {

// The guild screens that only redraw: their redraws are counted.
class ArmyMainUi : public ::ArmyMainUi {
  public:
    // `override` ties the recorder to a virtual hook of the real panel: if the hook is renamed or
    // its parameters change, the build stops instead of the count staying at zero.
    void refreshView() override {
        // Counted before the base call, so code that runs inside the base redraw already sees the
        // new number. The base call needs its leading `::`, because the plain class name here
        // means the recorder and would make the method call itself.
        ++_redraws;
        ::ArmyMainUi::refreshView();
    }
    int getRedrawCount() const { return _redraws; }

  private:
    int _redraws = 0;
};

class ArmyShopUi : public ::ArmyShopUi {
  public:
    void refreshView() override {
        ++_redraws;
        ::ArmyShopUi::refreshView();
    }
    int getRedrawCount() const { return _redraws; }

  private:
    int _redraws = 0;
};

class ArmyReward : public ::ArmyReward {
  public:
    void refreshView() override {
        ++_redraws;
        ::ArmyReward::refreshView();
    }
    int getRedrawCount() const { return _redraws; }

  private:
    int _redraws = 0;
};

class GuildMemberList : public ::GuildMemberList {
  public:
    // This list redraws through updateBaseInfo rather than refreshView, so the count follows that
    // hook.
    void updateBaseInfo() override {
        ++_redraws;
        ::GuildMemberList::updateBaseInfo();
    }
    int getRedrawCount() const { return _redraws; }

  private:
    int _redraws = 0;
};

class GuildApplyList : public ::GuildApplyList {
  public:
    void updateBaseInfo() override {
        ++_redraws;
        ::GuildApplyList::updateBaseInfo();
    }
    int getRedrawCount() const { return _redraws; }

  private:
    int _redraws = 0;
};

class ArmyHelperMainUI : public ::ArmyHelperMainUI {
  public:
    void updateBaseInfo() override {
        ++_redraws;
        ::ArmyHelperMainUI::updateBaseInfo();
    }
    int getRedrawCount() const { return _redraws; }

  private:
    int _redraws = 0;
};

class ArmyHelperHire : public ::ArmyHelperHire {
  public:
    // The spelling has to match the base method exactly, as an override under a corrected name
    // would not compile.
    void updataBaseInfo() override {
        ++_redraws;
        ::ArmyHelperHire::updataBaseInfo();
    }
    int getRedrawCount() const { return _redraws; }

  private:
    int _redraws = 0;
};

class ArmyHelperChoose : public ::ArmyHelperChoose {
  public:
    void refreshTableView() override {
        ++_redraws;
        ::ArmyHelperChoose::refreshTableView();
    }
    int getRedrawCount() const { return _redraws; }

  private:
    int _redraws = 0;
};

class ArmyJoinUi : public ::ArmyJoinUi {
  public:
    void updataJoinCell() override {
        ++_joinCellUpdates;
        ::ArmyJoinUi::updataJoinCell();
    }
    int getJoinCellUpdates() const { return _joinCellUpdates; }

  private:
    int _joinCellUpdates = 0;
};

class ArmyCreateUi : public ::ArmyCreateUi {
  public:
    void receiveMsg() override {
        // A flag rather than a count: a second receiveMsg leaves it true, so repeated calls cannot
        // be told apart.
        _founded = true;
        ::ArmyCreateUi::receiveMsg();
    }
    bool getFounded() const { return _founded; }

  private:
    bool _founded = false;
};

class LegionBattleLayer : public ::LegionBattleLayer {
  public:
    void updateLayer(bool rebuild) override {
        // Keeps the argument of each call in order: updateLayer(true) followed by
        // updateLayer(false) leaves {true, false}, and the size is the number of calls.
        _updates.push_back(rebuild);
        ::LegionBattleLayer::updateLayer(rebuild);
    }
    void selectDefaultCopy() override {
        ++_defaultSelections;
        ::LegionBattleLayer::selectDefaultCopy();
    }
    void hidenLoadTip() override {
        _loadTipShown = false;
        ::LegionBattleLayer::hidenLoadTip();
    }
    const std::vector<bool>& getUpdates() const { return _updates; }
    int getDefaultSelections() const { return _defaultSelections; }
    bool getLoadTipShown() const { return _loadTipShown; }

  private:
    std::vector<bool> _updates;
    int _defaultSelections = 0;
    // Starts true without asking the panel and turns false at the first hidenLoadTip; nothing here
    // sets it back, so it tells whether the hook has run, not what is drawn.
    bool _loadTipShown = true;
};

class LegionPublishLayer : public ::LegionPublishLayer {
  public:
    void updateLayer() override {
        ++_updates;
        ::LegionPublishLayer::updateLayer();
    }
    int getUpdates() const { return _updates; }

  private:
    int _updates = 0;
};

class LegionRewardLayer : public ::LegionRewardLayer {
  public:
    void updateLayer() override {
        ++_updates;
        ::LegionRewardLayer::updateLayer();
    }
    void updateReward() override {
        ++_rewardUpdates;
        ::LegionRewardLayer::updateReward();
    }
    // Read from members inherited from the real panel, so these two getters give its current
    // state, while the two counters below them belong to the recorder.
    int getCopyId() const { return _copyId; }
    const LegionRewardInfo& getRewardInfo() const { return _rewardInfo; }
    int getUpdates() const { return _updates; }
    int getRewardUpdates() const { return _rewardUpdates; }

  private:
    int _updates = 0;
    int _rewardUpdates = 0;
};

// The find popup keeps the dungeon ids it was filled for.
class LegionTreasureFindLayer : public ::LegionTreasureFindLayer {
  public:
    void updateLayer(int copyId) override {
        // Repeats are kept: filling for 10 twice gives {10, 10}.
        _fills.push_back(copyId);
        ::LegionTreasureFindLayer::updateLayer(copyId);
    }
    const std::vector<int>& getFills() const { return _fills; }

  private:
    std::vector<int> _fills;
};

// Inside this namespace the unqualified names pick the recorders, not the real panels they derive
// from. A new recorder needs its own line here to be added to the makers.
inline void addGuildRecordings(ui::PanelMakers& makers) {
    ZovTest::addRecording<ArmyJoinUi>(makers);
    ZovTest::addRecording<ArmyCreateUi>(makers);
    ZovTest::addRecording<LegionBattleLayer>(makers);
    ZovTest::addRecording<LegionPublishLayer>(makers);
    ZovTest::addRecording<LegionRewardLayer>(makers);
    ZovTest::addRecording<LegionTreasureFindLayer>(makers);
    ZovTest::addRecording<ArmyMainUi>(makers);
    ZovTest::addRecording<ArmyShopUi>(makers);
    ZovTest::addRecording<ArmyReward>(makers);
    ZovTest::addRecording<GuildMemberList>(makers);
    ZovTest::addRecording<GuildApplyList>(makers);
    ZovTest::addRecording<ArmyHelperMainUI>(makers);
    ZovTest::addRecording<ArmyHelperHire>(makers);
    ZovTest::addRecording<ArmyHelperChoose>(makers);
}

}  // namespace recording
