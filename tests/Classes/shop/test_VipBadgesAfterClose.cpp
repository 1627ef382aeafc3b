// The VIP popups' badges as the running program finds them: the sample set
// installed as the shell installs it (the resource manager's hook over a copy
// of its data folder, the frame index built from its frame lists, its tables
// and layouts), with a sheet of the VIP badges laid out beside the sample's
// own sheets (the sample set draws no badges). The level-up popup shows its
// badge through the index; touched away, its close purges the frames no
// sprite holds; the information popup and the privileges list opened right
// after load their badges again and no toast names one.
#include <cstring>
#include <string>
#include <vector>

#include "Classes/app/PropertyRoadFixture.h"
#include "GuiManager.h"
#include "PvpRightPanel.h"
#include "ResourceManager.h"
#include "SceneMainCharacter.h"
#include "TableMgr.h"
#include "VipInfoCell.h"
#include "VipInfoMainPanel.h"
#include "VipLevelUpPanel.h"
#include "VipManager.h"
#include "ZovGuiManager.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/TableView.h"
#include "gamedata.h"
#include "notifymanager.h"
#include "support/InstalledSample.h"

namespace {

const char* const kPanels[] = {"VipInfoMainPanel", "PvpRightPanel", "VipLevelUpPanel"};

// The badges of levels 0 to 15 and the privileges rows' two backgrounds.
std::vector<std::string> badgeNames() {
    std::vector<std::string> names;
    for (int level = 0; level <= 15; ++level) {
        names.push_back("VIP_" + std::to_string(level) + ".png");
    }
    names.push_back("VIP_di.png");
    names.push_back("VIP_di_1.png");
    return names;
}

class VipBadgesAfterClose : public PropertyRoadTest {
  protected:
    static void SetUpTestSuite() {
        // The sample set's tables, as the running program reads them.
        tbx::mgr* tables = tbx::mgr::instance();
        tables->setFileReader(tbx::mgr::plainFileReader(std::string(ZOV_SAMPLE_ROOT) + "/data"));
        tables->load();
        PropertyRoadTest::SetUpTestSuite();
    }

    void SetUp() override {
        PropertyRoadTest::SetUp();
        VipManager::destroy();
        gamedata::instance()->setShowFirstConsume(false);
        gamedata::instance()->setShowVipLevelUp(false);
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        _sample.addSheet("vip", badgeNames());
    }

    void TearDown() override {
        removePanels(kPanels);
        while (!ZovGuiManager::registry()->getPanelStack().empty()) {
            ZovGuiManager::registry()->popPanel();
        }
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        _sample.uninstall();
        VipManager::destroy();
        gamedata::instance()->setShowVipLevelUp(false);
        PropertyRoadTest::TearDown();
    }

    void start(uint32_t vip) {
        loopservers::Config config;
        config.vipLevel = vip;
        configure(config);
        logInRunning();
        ASSERT_NE(nullptr, getMainCharacter());
        // Installed once the session runs: every later read goes through the hook.
        _sample.install();
        ASSERT_EQ("images/vip.plist", Zov::ResourceManager::instance()->getPlistByFramename("VIP_1.png"));
    }
    // A later main record (command 2142) of another VIP level.
    void becomeVip(uint32_t vip) {
        Cmd::CharacterMainData data = *getMainCharacter()->GetMainData();
        data.vipLevel = vip;
        loopservers::Bytes body = loopservers::commandBody(2142, Cmd::stDataCharacterMain::kSize);
        std::memcpy(body.data() + Cmd::stDataCharacterMain::kDataOffset, &data, sizeof data);
        ASSERT_TRUE(deliver(body));
        ASSERT_EQ(vip, getMainCharacter()->getUserVipLevel());
    }

    // The main loop drains the autorelease pool after each frame, so only the
    // holders' references count when a close purges.
    static void endOfFrame() { engine::AutoreleasePool::getCurrent()->clear(); }

    template <class T>
    static T* open() {
        T* panel = dynamic_cast<T*>(GuiManager::instance()->createPanel(T::msClassTypeName));
        if (panel != nullptr && !panel->isRunning()) {
            panel->onEnter();
        }
        return panel;
    }
    static bool showsFrame(engine::Node* node, const std::string& name) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->findSpriteFrame(name);
        return sprite != nullptr && frame != nullptr && sprite->isFrameDisplayed(frame);
    }
    // The toasts still waiting that name a badge.
    static std::vector<std::string> badgeToasts() {
        std::vector<std::string> named;
        for (const auto& toast : notifymanager::instance()->waiting()) {
            if (toast.text.rfind("VIP_", 0) == 0) {
                named.push_back(toast.text);
            }
        }
        return named;
    }

    InstalledSample _sample{ZOV_SAMPLE_ROOT};
};

TEST_F(VipBadgesAfterClose, PopupsOpenedRightAfterTheLevelUpPopupsCloseFindTheirBadges) {
    start(3);
    becomeVip(4);
    const std::vector<Panel*>& stack = ZovGuiManager::registry()->getPanelStack();
    ASSERT_FALSE(stack.empty());
    auto* levelUp = dynamic_cast<VipLevelUpPanel*>(stack.back());
    ASSERT_NE(nullptr, levelUp);
    EXPECT_TRUE(showsFrame(levelUp->getMember("vipLevelImg"), "VIP_4.png")) << "found through the index";
    if (!levelUp->isRunning()) {
        levelUp->onEnter();
    }
    endOfFrame();
    levelUp->ccTouchEnded(nullptr);
    ASSERT_TRUE(stack.empty()) << "touched away";
    endOfFrame();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    EXPECT_EQ(nullptr, frames->findSpriteFrame("VIP_1.png")) << "the close purged the badges not shown";
    EXPECT_FALSE(frames->isLoaded("images/vip.plist"));

    // The information popup on the player's page, then every later page's badge.
    VipInfoMainPanel* information = open<VipInfoMainPanel>();
    ASSERT_NE(nullptr, information);
    information->updateBaseInfo();
    information->refreshGridView();
    information->initOffset();
    VipInfoCell* page = information->getPage();
    ASSERT_NE(nullptr, page);
    const std::string first = "VIP_" + std::to_string(page->getIndex() + 1) + ".png";
    EXPECT_TRUE(showsFrame(page->getMember("vipLevelImg"), first)) << first;
    while (page->getIndex() + 1 < information->getPageCount()) {
        endOfFrame();
        notifymanager::instance()->clear();
        engine::Node* forward = engine::Node::create();
        forward->setTag(VipInfoMainPanel::kForwardTag);
        information->buttonCallback(forward, 0);
        const std::string badge = "VIP_" + std::to_string(page->getIndex() + 1) + ".png";
        EXPECT_TRUE(showsFrame(page->getMember("vipLevelImg"), badge)) << badge;
        EXPECT_EQ(std::vector<std::string>{}, badgeToasts()) << badge;
    }
    EXPECT_EQ(15, page->getIndex() + 1) << "the last page";

    // The privileges list opened next, after the information popup's own
    // close (which purges again).
    endOfFrame();
    information->onExit();
    information->panelDisAppearAniFin();
    endOfFrame();
    EXPECT_EQ(nullptr, GuiManager::instance()->getPanel(VipInfoMainPanel::msClassTypeName));
    EXPECT_FALSE(frames->isLoaded("images/vip.plist")) << "purged again";
    notifymanager::instance()->clear();
    PvpRightPanel* privileges = open<PvpRightPanel>();
    ASSERT_NE(nullptr, privileges);
    ASSERT_NE(nullptr, privileges->getTableView());
    unsigned seen = 0;
    for (unsigned i = 0; i < privileges->numberOfCellsInTableView(privileges->getTableView()); ++i) {
        engine::TableViewCell* cell = privileges->getTableView()->cellAtIndex(i);
        auto* row = cell != nullptr
                        ? dynamic_cast<PvpRightCell*>(cell->getChildByTag(PvpRightPanel::kCellTag))
                        : nullptr;
        if (row == nullptr) {
            continue;  // out of view
        }
        ++seen;
        const std::string badge = "VIP_" + std::to_string(row->getLevel()) + ".png";
        const char* back = row->getLevel() > 4 ? "VIP_di.png" : "VIP_di_1.png";
        EXPECT_TRUE(showsFrame(row->getMember("vipLevelImg"), badge)) << badge;
        EXPECT_TRUE(showsFrame(row->getMember("bgImg"), back)) << badge;
    }
    EXPECT_LT(0u, seen);
    EXPECT_EQ(std::vector<std::string>{}, badgeToasts());
    privileges->onExit();
}

}  // namespace
