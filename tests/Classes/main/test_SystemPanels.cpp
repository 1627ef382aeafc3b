// The system warning and test panels, which have no loader or registry row of
// their own: each is built here from a fixture layout through a loader of the
// test's, as a recording subclass that notes the closes it was asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/ui/UiTestSupport.h"
#include "SystemPanels.h"
#include "TypeLoader.h"
#include "engine/labels/LabelTTF.h"

namespace {

// Closes asked for, as "toMain animate".
std::vector<std::string>& closes() {
    static std::vector<std::string> asked;
    return asked;
}
std::string closeText(bool toMain, bool animate) {
    return std::string(toMain ? "1" : "0") + " " + (animate ? "1" : "0");
}

struct RecordingWarning : SystemWarning {
    void close(bool toMain, bool animate) override {
        closes().push_back(closeText(toMain, animate));
        SystemWarning::close(toMain, animate);
    }
};
struct RecordingTest : SystemTest {
    void close(bool toMain, bool animate) override {
        closes().push_back(closeText(toMain, animate));
        SystemTest::close(toMain, animate);
    }
};

template <class Panel, class Built>
class FixtureLoader : public TypeLoader {
  public:
    std::string getClassTypename() const override { return Panel::msClassTypeName; }

  protected:
    engine::Node* createNodeInstance(engine::Node*, engine::LayoutReader*) override {
        auto* panel = new Built();
        if (!panel->init()) {
            delete panel;
            return nullptr;
        }
        panel->autorelease();
        return panel;
    }
};

const char* const kWarning = R"(<layout>
  <node class="CCLayer" customClass="SystemWarning" contentSize="400,300">
    <node class="CCLabelTTF" memberName="mInfo" string="" fontName="HYb9gj.ttf" fontSize="22" position="200,200"/>
    <node class="CCControlButton" tag="2" fontSize="22" position="200,60">
      <selector kind="control" name="onBtnClick" target="root"/>
    </node>
  </node>
</layout>)";
const char* const kBareWarning = R"(<layout>
  <node class="CCLayer" customClass="SystemWarning" contentSize="400,300"/>
</layout>)";
const char* const kTest = R"(<layout>
  <node class="CCLayer" customClass="SystemTest" contentSize="400,300">
    <node class="CCControlButton" tag="1" fontSize="22" position="200,60">
      <selector kind="control" name="onBtnClick" target="root"/>
    </node>
  </node>
</layout>)";

class SystemPanelsTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        closes().clear();
        writeLayout("SystemWarning", kWarning);
        writeLayout("SystemWarningBare", kBareWarning);
        writeLayout("SystemTest", kTest);
        m_registry->registCreator("SystemWarning", new FixtureLoader<SystemWarning, RecordingWarning>(),
                                  "SystemWarning", "");
        m_registry->registCreator("SystemWarningBare", new FixtureLoader<SystemWarning, RecordingWarning>(),
                                  "SystemWarningBare", "");
        m_registry->registCreator("SystemTest", new FixtureLoader<SystemTest, RecordingTest>(), "SystemTest",
                                  "");
    }
    template <class T>
    T* build(const char* name) {
        return dynamic_cast<T*>(m_registry->createPanel(name, false));
    }
    static engine::Node* button(int tag) {
        engine::Node* node = engine::Node::create();
        node->setTag(tag);
        return node;
    }
};

TEST_F(SystemPanelsTest, TheWarningSitsBehindAtX100AndShowsItsText) {
    auto* warning = build<SystemWarning>("SystemWarning");
    ASSERT_NE(nullptr, warning);
    EXPECT_EQ("SystemWarning", warning->getTypeName());
    EXPECT_TRUE(warning->_isKindOf("CCBIPanel"));
    EXPECT_EQ(-200, warning->getZOrder());
    EXPECT_EQ(100.0f, warning->getPosition().x);
    warning->setText("服务器维护中");
    auto* info = dynamic_cast<engine::LabelTTF*>(warning->getChildren().at(0));
    ASSERT_NE(nullptr, info);
    EXPECT_EQ("服务器维护中", info->getString());

    auto* bare = build<SystemWarning>("SystemWarningBare");
    ASSERT_NE(nullptr, bare);
    bare->setText("nothing to show it");  // no mInfo: nothing happens
    EXPECT_TRUE(bare->getChildren().empty());
}

TEST_F(SystemPanelsTest, EachClosesAnimatedOnlyOnItsOwnTag) {
    auto* warning = build<SystemWarning>("SystemWarning");
    auto* test = build<SystemTest>("SystemTest");
    ASSERT_NE(nullptr, warning);
    ASSERT_NE(nullptr, test);
    warning->onBtnClick(button(1), 0);
    test->onBtnClick(button(2), 0);
    test->onBtnClick(nullptr, 0);
    EXPECT_TRUE(closes().empty()) << "tag 1 on the warning, tag 2 or no sender on the test: open";
    warning->onBtnClick(button(2), 0);
    test->onBtnClick(button(1), 0);
    // Each asked once to close animated (the base's own steps follow).
    EXPECT_EQ(2, std::count(closes().begin(), closes().end(), "1 1"));
}

TEST_F(SystemPanelsTest, TheTestPanelBindsNothingAndRunsNoCreateStep) {
    auto* test = build<SystemTest>("SystemTest");
    ASSERT_NE(nullptr, test);
    EXPECT_EQ("SystemTest", test->getTypeName());
    EXPECT_EQ(1u, test->getChildren().size()) << "its button, bound to nothing";
}

}  // namespace
