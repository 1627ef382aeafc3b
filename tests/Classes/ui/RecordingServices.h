/*
 * Stands in for the layers above the UI framework. Most overrides append their name and arguments
 * as one text entry to a shared list, which tests then search by exact text. Others answer from
 * public fields that a test sets beforehand, and a few do both. The plain queries isOpenGM and
 * isInBattle, and the login failure counter, leave no entry, so a test can't see from the list
 * that they were asked.
 */
#pragma once
// A ui::UiServices that records, in order, what the UI framework asks of the
// areas above it, and answers what the test sets: the layers it builds are
// plain engine layers with known tags, so a test can find them in a scene.
#include <cstdint>
#include <string>
#include <vector>

#include "Panel.h"
#include "UiServices.h"
#include "engine/nodes/Layer.h"

namespace uitest {

// Answers are read at the moment of the call, so a test may change a field between two steps.
// Nothing here empties the list; a test that checks a later step alone has to clear it first.
class RecordingServices : public ui::UiServices {
  public:
    // The two tags differ so that a test can tell which scene was built. The layer from
    // createGmView gets neither.
    static constexpr int kHelloWorldTag = 7001;
    static constexpr int kBattleTag = 7002;

    // An entry is the bare method name, or the name with its arguments in brackets, separated by a
    // comma without a space, as in "fillCardInfo(12,3)".
    std::vector<std::string> calls;
    bool inBattle = false;
    bool gm = false;
    bool gmViewFails = false;
    bool canLogin = true;
    int failCount = 0;

    // Only whole entries match: "fillCardInfo" does not count "fillCardInfo(12,3)".
    int count(const std::string& call) const {
        int n = 0;
        for (const std::string& made : calls) {
            n += made == call ? 1 : 0;
        }
        return n;
    }
    bool called(const std::string& call) const { return count(call) > 0; }

    engine::Node* createHelloWorld() override {
        calls.push_back("createHelloWorld");
        return tagged(kHelloWorldTag);
    }
    engine::Node* createBattleScene() override {
        calls.push_back("createBattleScene");
        return tagged(kBattleTag);
    }
    void updateCastleWarLayer(Panel* panel) override {
        calls.push_back("updateCastleWarLayer(" + (panel != nullptr ? panel->getTypeName() : "null") + ")");
    }
    void cleanMainFrameHistory(Panel*) override { calls.push_back("cleanMainFrameHistory"); }
    bool isOpenGM() override { return gm; }
    engine::Node* createGmView() override {
        calls.push_back("createGmView");
        // The entry is made before the answer is chosen, so a failed view is still recorded as
        // asked for.
        return gmViewFails ? nullptr : engine::Layer::create();
    }
    void showQuitGameLayer(int type) override {
        calls.push_back("showQuitGameLayer(" + std::to_string(type) + ")");
    }
    void openLocationUrl(const std::string& url) override { calls.push_back("openLocationUrl(" + url + ")"); }

    bool isInBattle() override { return inBattle; }
    void setRefreshXunLock(bool locked) override {
        calls.push_back(locked ? "setRefreshXunLock(true)" : "setRefreshXunLock(false)");
    }
    bool checkCanLogin() override {
        calls.push_back("checkCanLogin");
        return canLogin;
    }
    // Returns the total including this failure: 1 on the first call, or 5 if the test had set
    // failCount to 4.
    int addLoginFailCount() override { return ++failCount; }
    void setLastLoginTime() override { calls.push_back("setLastLoginTime"); }
    void clearWhenNetError() override { calls.push_back("clearWhenNetError"); }
    void restartLogin() override { calls.push_back("restartLogin"); }

    void fillOpenShopTip(Panel*) override { calls.push_back("fillOpenShopTip"); }
    // The panel is neither filled nor recorded, here and in the other fill methods, so only the
    // ids show what was requested.
    void fillTreasureInfo(Panel*, unsigned int itemId) override {
        calls.push_back("fillTreasureInfo(" + std::to_string(itemId) + ")");
    }
    void fillCardInfo(Panel*, unsigned int baseId, int kind) override {
        calls.push_back("fillCardInfo(" + std::to_string(baseId) + "," + std::to_string(kind) + ")");
    }
    void fillItemChoose(Panel*, unsigned int itemId) override {
        calls.push_back("fillItemChoose(" + std::to_string(itemId) + ")");
    }
    void fillItemInfo(Panel*, unsigned int itemId) override {
        calls.push_back("fillItemInfo(" + std::to_string(itemId) + ")");
    }

    // This and the scene replace methods below leave the layer out of the entry; a test can't tell
    // from it which layer asked.
    void diffAccountView(TopUILayerBase*, int platform) override {
        calls.push_back("diffAccountView(" + std::to_string(platform) + ")");
    }
    void diffForceLoginAct(TopUILayerBase*) override { calls.push_back("diffForceLoginAct"); }
    void scheduleerrorWithCode(TopUILayerBase*, int code) override {
        calls.push_back("scheduleerrorWithCode(" + std::to_string(code) + ")");
    }
    void startSceneReplace(TopUILayerBase*, int stageId) override {
        calls.push_back("startSceneReplace(" + std::to_string(stageId) + ")");
    }
    void startPvpSceneReplace(TopUILayerBase*, uint64_t opponentId, int arenaKind) override {
        // The 64-bit id is written in full, so opponent 5000000000 with arena kind 2 gives
        // "startPvpSceneReplace(5000000000,2)".
        calls.push_back("startPvpSceneReplace(" + std::to_string(opponentId) + "," +
                        std::to_string(arenaKind) + ")");
    }
    void finishSceneReplace(TopUILayerBase*, int value) override {
        calls.push_back("finishSceneReplace(" + std::to_string(value) + ")");
    }
    void clearSceneReplace(TopUILayerBase*, bool flag) override {
        // The flag is spelled out because std::to_string would turn a bool into 1 or 0.
        calls.push_back(flag ? "clearSceneReplace(true)" : "clearSceneReplace(false)");
    }

  private:
    static engine::Node* tagged(int tag) {
        engine::Layer* layer = engine::Layer::create();
        // A failed create is passed on to the caller as null instead of being tagged.
        if (layer != nullptr) {
            layer->setTag(tag);
        }
        return layer;
    }
};

}  // namespace uitest
