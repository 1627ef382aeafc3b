#pragma once
// Recording stand-ins of the campaign's screens and the battle-result panel,
// registered under their classes' names (support/PanelRecorders.h): each
// notes the calls made on it, in order, and shows what it keeps.
#include <memory>
#include <string>

#include "BattleEndLayer.h"
#include "ChoosePassTips.h"
#include "ElitePassLayer.h"
#include "NextMapReward.h"
#include "support/PanelRecorders.h"

namespace CampaignTest {

// The elite screen: the chapters it was handed, and its redraws counted.
struct RecordingElitePassLayer : ElitePassLayer, ZovTest::CallLog {
    void updateLayer(int chapter) override {
        ElitePassLayer::updateLayer(chapter);
        record("updateLayer " + std::to_string(chapter));
    }
    void updateLayer() override {
        ElitePassLayer::updateLayer();
        ++redraws;
    }
    int redraws = 0;
};

struct RecordingNextMapReward : NextMapReward, ZovTest::CallLog {
    void updateLayer(int filled) override {
        chapter = filled;
        record("updateLayer " + std::to_string(filled));
    }
    int chapter = 0;
};

// The result panel: what it was handed.
struct RecordingBattleEndLayer : BattleEndLayer, ZovTest::CallLog {
    void updateLayer(const stBattleReward& reward, bool sweep) override {
        BattleEndLayer::updateLayer(reward, sweep);
        _handed = reward.clone();
        _sweepShown = sweep;
        record(sweep ? "updateLayer sweep" : "updateLayer battle");
    }
    const stBattleReward* reward() const { return _handed.get(); }
    bool sweep() const { return _sweepShown; }

  private:
    std::unique_ptr<stBattleReward> _handed;
    bool _sweepShown = false;
};

// The chapter chest popup: the picture and count it keeps.
struct RecordingChoosePassTips : ChoosePassTips, ZovTest::CallLog {
    void initLayer(const std::string& picture, int number) override {
        ChoosePassTips::initLayer(picture, number);
        record("initLayer");
    }
    const std::string& picture() const { return _picture; }
    int number() const { return _number; }
};

// The campaign recordings, for a suite's makers before the game's.
inline void addCampaignRecordings(ui::PanelMakers& makers) {
    ZovTest::addRecording<RecordingElitePassLayer>(makers);
    ZovTest::addRecording<RecordingNextMapReward>(makers);
    ZovTest::addRecording<RecordingBattleEndLayer>(makers);
    ZovTest::addRecording<RecordingChoosePassTips>(makers);
}

}  // namespace CampaignTest
