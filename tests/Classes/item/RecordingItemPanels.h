/*
 * Replaces screen methods with ones that write their own name into a log, so a test can check
 * which calls a reply or a store made and in what order. No override calls the base class, so none
 * of the screen's own work runs in them. A plain argument is added to the logged text after a
 * space, while larger data is kept in a field beside the log. The function at the end enters the
 * recordings into the list of panel makers.
 */
#pragma once
// Recording stand-ins of the item screens, registered under their classes'
// names (support/PanelRecorders.h): each notes the calls the replies and the
// stores make on it, in order, and keeps what it was handed.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ItemInfoPanel.h"
#include "ItemPanels.h"
#include "newmassive.pb.h"
#include "support/PanelRecorders.h"

namespace ItemTest {

// The override keyword matters in all these structs: if a screen's method changes its signature,
// the build stops, where otherwise the recording would silently miss the call.
struct RecordingItemBagPanel : ItemBagPanel, ZovTest::CallLog {
    void refreshTableView() override { record("refreshTableView"); }
};

// The logged texts are what tests compare, so set_FunType(2) has to read "set_FunType 2", with one
// space.
struct RecordingEquipmentPanel : EquipmentPanel, ZovTest::CallLog {
    void refreshTableView() override { record("refreshTableView"); }
    void set_FunType(int type) override { record("set_FunType " + std::to_string(type)); }
    void setBackPanel(int screen) override { record("setBackPanel " + std::to_string(screen)); }
    void updateFunType() override { record("updateFunType"); }
    void setHeChengBtnVis(bool visible) override {
        // Written as 1 or 0, so hiding the button reads "setHeChengBtnVis 0".
        record(std::string("setHeChengBtnVis ") + (visible ? "1" : "0"));
    }
};

// Both calls go into one log, which shows whether the data was set before or after the success
// action.
struct RecordingEquipPromote : EquipPromote, ZovTest::CallLog {
    void setLayerData() override { record("setLayerData"); }
    void duanZaoSuccAction() override { record("duanZaoSuccAction"); }
};

// Only noted: the panel does not close itself, so a test can still look at it afterwards.
struct RecordingEquipTips : EquipTips, ZovTest::CallLog {
    void closeAction() override { record("closeAction"); }
};

struct RecordingEquipTipsCombine : EquipTipsCombine, ZovTest::CallLog {
    void comSucc() override { record("comSucc"); }
};

// A refresh and the animation are logged under separate names, so a test can tell a plain update
// from a successful strengthening.
struct RecordingTreasureStrengthenPanel : TreasureStrengthenPanel, ZovTest::CallLog {
    void updateBaseInfo() override { record("updateBaseInfo"); }
    void playStrengthAni() override { record("playStrengthAni"); }
};

struct RecordingRecoverHunPoResolve : RecoverHunPoResolve, ZovTest::CallLog {
    void refreshView() override { record("refreshView"); }
};

struct RecordingRecoverEquipResolve : RecoverEquipResolve, ZovTest::CallLog {
    void resetAfterRecover() override { record("resetAfterRecover"); }
};

// The preview keeps the items and counts of the last preview, paired by index.
struct RecordingRecoverMayGet : RecoverMayGet, ZovTest::CallLog {
    // assign() replaces the earlier content, so a second preview leaves nothing of the first.
    void reloadData(const equip::ResponsePreCardCmd& preview) override {
        items.assign(preview.item().begin(), preview.item().end());
        numbers.assign(preview.number().begin(), preview.number().end());
        record("reloadData");
    }
    // Fills the same two fields as reloadData(); only the logged name tells which kind of preview
    // came last.
    void reloadEquipData(const equip::ResponsePreEquipCmd& preview) override {
        items.assign(preview.item().begin(), preview.item().end());
        numbers.assign(preview.number().begin(), preview.number().end());
        record("reloadEquipData");
    }
    // Copied apart from the counts and without comparing lengths, so check both sizes before
    // reading a pair.
    std::vector<uint32_t> items;
    std::vector<uint32_t> numbers;
};

struct RecordingNewEquipMainPanel : NewEquipMainPanel, ZovTest::CallLog {
    void updateBaseInfo() override { record("updateBaseInfo"); }
};

struct RecordingNewEquipList : NewEquipList, ZovTest::CallLog {
    void updateBaseInfo() override { record("updateBaseInfo"); }
    void refreshTableView() override { record("refreshTableView"); }
    // The row is only noted, not selected: click(0) leaves "click 0" in the log.
    void click(int index) override { record("click " + std::to_string(index)); }
};

struct RecordingNewEquipStrengthPanel : NewEquipStrengthPanel, ZovTest::CallLog {
    void updateBaseInfo() override { record("updateBaseInfo"); }
    void playPropChangeAni() override { record("playPropChangeAni"); }
};

struct RecordingNewEquipRefinePanel : NewEquipRefinePanel, ZovTest::CallLog {
    // The spelling differs from updateBaseInfo in the other panels, and the logged text follows
    // it; expected lists must use the same spelling.
    void updataBaseInfo() override { record("updataBaseInfo"); }
};

struct RecordingArtifactsCombine : ArtifactsCombine, ZovTest::CallLog {
    void playSuccessEffect(uint64_t thisId) override {
        record("playSuccessEffect");
        // The ids add up over all calls, in call order and with repeats, while the log holds just
        // the name.
        madeIds.push_back(thisId);
    }
    std::vector<uint64_t> madeIds;
};

// The rebirth returns: each item id with the count at the same position (a
// count missing reads as 0).
struct RecordingRebornGetPanel : RebornGetPanel, ZovTest::CallLog {
    void updateData(const newmassive::ResRebirth& message) override {
        record("updateData");
        // Only the last message is kept.
        items.clear();
        for (int i = 0; i < message.item_id_size(); ++i) {
            // Ids 5 and 6 with the single count 3 give the pairs (5, 3) and (6, 0). Counts beyond
            // the last id are ignored.
            items.emplace_back(message.item_id(i), i < message.item_num_size() ? message.item_num(i) : 0);
        }
    }
    std::vector<std::pair<uint32_t, uint32_t>> items;
};

// Counts its updates and has no call log, so a test reads the number and cannot see the order
// against other calls.
struct RecordingItemInfoPanel : ItemInfoPanel {
    void updateBaseInfo() override { ++updates; }
    int updates = 0;
};

// The item recordings, for a suite's makers before the game's.
inline void addItemRecordings(ui::PanelMakers& makers) {
    ZovTest::addRecording<RecordingItemInfoPanel>(makers);
    ZovTest::addRecording<RecordingItemBagPanel>(makers);
    ZovTest::addRecording<RecordingEquipmentPanel>(makers);
    ZovTest::addRecording<RecordingEquipPromote>(makers);
    ZovTest::addRecording<RecordingEquipTips>(makers);
    ZovTest::addRecording<RecordingEquipTipsCombine>(makers);
    ZovTest::addRecording<RecordingTreasureStrengthenPanel>(makers);
    ZovTest::addRecording<RecordingRecoverHunPoResolve>(makers);
    ZovTest::addRecording<RecordingRecoverEquipResolve>(makers);
    ZovTest::addRecording<RecordingRecoverMayGet>(makers);
    ZovTest::addRecording<RecordingNewEquipMainPanel>(makers);
    ZovTest::addRecording<RecordingNewEquipList>(makers);
    ZovTest::addRecording<RecordingNewEquipStrengthPanel>(makers);
    ZovTest::addRecording<RecordingNewEquipRefinePanel>(makers);
    ZovTest::addRecording<RecordingArtifactsCombine>(makers);
    ZovTest::addRecording<RecordingRebornGetPanel>(makers);
}

}  // namespace ItemTest
