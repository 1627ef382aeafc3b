// A panel's member table over a real layout read through the registry: members
// of the right kind are bound and retained, a node of another kind leaves its
// member null with the engine's assertion line (the table's source name and
// the member's entry line), the table answers by name and lets everything go;
// and the one call that builds a panel without showing it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "PanelBinding.h"
#include "UiTestSupport.h"
#include "engine/core/EngineLog.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"

namespace {

class BoundPanel : public CCBIPanel {
    ZOV_PANEL(BoundPanel, CCBIPanel)

  public:
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override {
        if (target == this && _members.assign(memberName, node)) {
            return true;
        }
        return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
    }
    void onCreate() override { ++_created; }

    engine::Sprite* _icon = nullptr;     // retained
    engine::LabelTTF* _title = nullptr;  // retained
    engine::LabelTTF* _badge = nullptr;  // retained; the layout gives it a sprite
    int _created = 0;
    ui::PanelBinding _members{"boundpanel",
                              {
                                  ZOV_MEMBER("icon", _icon),
                                  ZOV_MEMBER("title", _title),
                                  ZOV_MEMBER("badge", _badge),
                              }};
};

class PanelBindingTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        writeLayout("bound", R"(<layout><node class="CCLayer" customClass="BoundPanel">
            <node class="CCSprite" memberName="icon"/>
            <node class="CCLabelTTF" memberName="title" string="t"/>
            <node class="CCSprite" memberName="badge"/>
            <node class="CCSprite" memberName="unknown"/>
        </node></layout>)");
        m_registry->registCreator("BoundPanel", new BoundPanel::Loader(), "bound", "");
        engine::EngineLog::setSink([this](const std::string& line) { _log.push_back(line); });
    }
    void TearDown() override {
        engine::EngineLog::setSink(nullptr);
        UiFixture::TearDown();
    }
    // The line of this file that holds the text.
    static int sourceLine(const std::string& text) {
        std::ifstream in(std::string(ZOV_SOURCE_DIR) + "/tests/Classes/ui/test_PanelBinding.cpp");
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (line.find(text) != std::string::npos) {
                return number;
            }
        }
        return -1;
    }

    std::vector<std::string> _log;
};

TEST_F(PanelBindingTest, BuildsWithoutShowingAndBindsTheMembersByNameAndKind) {
    Panel* built = ZovGuiManager::createPanelOnly("BoundPanel");
    auto* panel = dynamic_cast<BoundPanel*>(built);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->_created, 1) << "filled once";
    EXPECT_EQ(panel->getParent(), nullptr) << "not shown";
    EXPECT_EQ(m_registry->getPanel("BoundPanel"), nullptr) << "not among the open panels";
    EXPECT_TRUE(panel->getPanelName().empty());

    ASSERT_NE(panel->_icon, nullptr);
    ASSERT_NE(panel->_title, nullptr);
    EXPECT_EQ(panel->_title->getString(), "t");
    EXPECT_EQ(panel->_icon->getParent(), panel);
    EXPECT_EQ(panel->_icon->getReferenceCount(), 2u + panel->_icon->getAutoreleaseCount())
        << "its parent and the member";
    EXPECT_EQ(panel->_members.find("icon"), panel->_icon);
    EXPECT_EQ(panel->_members.find("title"), panel->_title);
    EXPECT_EQ(panel->_members.find("nothing"), nullptr);

    EXPECT_EQ(panel->_badge, nullptr) << "a sprite is no label";
    EXPECT_EQ(panel->_members.find("badge"), nullptr);
    std::vector<std::string> assertions;
    for (const std::string& line : _log) {
        if (line.find("function:onAssignCCBMemberVariable") != std::string::npos) {
            assertions.push_back(line);
        }
    }
    const int badge = sourceLine(R"(ZOV_MEMBER("badge", _badge))");
    ASSERT_GT(badge, 0);
    EXPECT_EQ(assertions, std::vector<std::string>{"boundpanel function:onAssignCCBMemberVariable line:" +
                                                   std::to_string(badge)})
        << "the badge only, at its entry";

    EXPECT_NE(ZovGuiManager::createPanelOnly<BoundPanel>(), nullptr) << "the typed form";
    EXPECT_EQ(ZovGuiManager::createPanelOnly("NoSuchPanel"), nullptr);
}

TEST_F(PanelBindingTest, ReleasingLetsTheNodesGoAndARebindReplacesTheOldNode) {
    BoundPanel* panel = ZovGuiManager::createPanelOnly<BoundPanel>();
    ASSERT_NE(panel, nullptr);
    engine::Sprite* icon = panel->_icon;
    ASSERT_NE(icon, nullptr);
    icon->retain();
    const unsigned held = icon->getReferenceCount();

    engine::Sprite* other = engine::Sprite::create();
    EXPECT_TRUE(panel->_members.assign("icon", other));
    EXPECT_EQ(panel->_icon, other);
    EXPECT_EQ(icon->getReferenceCount(), held - 1) << "the member let it go";
    EXPECT_FALSE(panel->_members.assign("nothing", other)) << "left to the base";

    EXPECT_TRUE(panel->_members.assign("icon", nullptr));
    EXPECT_EQ(panel->_icon, nullptr);
    panel->_members.assign("icon", icon);
    panel->_members.release();
    EXPECT_EQ(panel->_icon, nullptr);
    EXPECT_EQ(panel->_title, nullptr);
    EXPECT_EQ(icon->getReferenceCount(), held - 1);
    icon->release();
}

}  // namespace
