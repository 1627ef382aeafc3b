/*
 * Subclasses of the real friend and mail panels that note a call and then run the base method, so
 * a panel under test keeps its normal behaviour. Tests read the notes through the getters. The
 * notes live in the panel object, so a newly created panel starts from zero. addSocialRecordings
 * registers the types with the panel makers.
 */
#pragma once
// Recording stand-ins for the social panels (tests/support/PanelRecorders.h):
// each counts what the stores asked of it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "FriendMainPanel.h"
#include "MailContent.h"
#include "MailPanel.h"
#include "support/PanelRecorders.h"

namespace recording {

class FriendMainPanel : public ::FriendMainPanel {
  public:
    void updateBaseInfo() override {
        // Counted before the base runs; being virtual, unqualified calls the panel makes on itself
        // after construction count too.
        ++_baseInfoUpdates;
        ::FriendMainPanel::updateBaseInfo();
    }
    void scheduleStartDownLoad() override {
        ++_scheduled;
        ::FriendMainPanel::scheduleStartDownLoad();
    }
    int getBaseInfoUpdates() const { return _baseInfoUpdates; }
    int getScheduledDownloads() const { return _scheduled; }

  private:
    int _baseInfoUpdates = 0;
    int _scheduled = 0;
};

class MailPanel : public ::MailPanel {
  public:
    void refreshTableView() override {
        ++_tableReloads;
        ::MailPanel::refreshTableView();
    }
    void updateAfterRecNew() override {
        ++_newMails;
        ::MailPanel::updateAfterRecNew();
    }
    int getTableReloads() const { return _tableReloads; }
    int getNewMailUpdates() const { return _newMails; }

  private:
    int _tableReloads = 0;
    int _newMails = 0;
};

class MailContent : public ::MailContent {
  public:
    void updateGainItemBtn(bool collected) override {
        // Keeps each flag, so true then false reads back as {true, false}.
        _gainButtonUpdates.push_back(collected);
        ::MailContent::updateGainItemBtn(collected);
    }
    const std::vector<bool>& getGainButtonUpdates() const { return _gainButtonUpdates; }

  private:
    std::vector<bool> _gainButtonUpdates;
};

inline void addSocialRecordings(ui::PanelMakers& makers) {
    // Inside this namespace the unqualified names mean the recording subclasses, not the global
    // panels.
    ZovTest::addRecording<FriendMainPanel>(makers);
    ZovTest::addRecording<MailPanel>(makers);
    ZovTest::addRecording<MailContent>(makers);
}

}  // namespace recording
