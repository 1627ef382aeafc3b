// The second line-up control panel, which has no loader or registry row of
// its own: read here from a fixture layout through a loader of the test's. It
// binds its bond labels, resolves its button handler, and its handler and
// refresh leave the labels as the layout gave them.
#include <gtest/gtest.h>

#include <string>

#include "LabelDrawing.h"
#include "OrgTeamsControl.h"
#include "TypeLoader.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "support/EngineTestFixture.h"

namespace {

// Registered under the panel's own type name, which the layout's customClass repeats, so the
// reader can build the panel as the root node.
class ControlLoader : public TypeLoader {
  public:
    std::string getClassTypename() const override { return OrgTeamsControl::msClassTypeName; }

  protected:
    engine::Node* createNodeInstance(engine::Node*, engine::LayoutReader*) override {
        return OrgTeamsControl::create();
    }
};

// Each name serves as both memberName and string in the layout, so a label bound to the wrong
// member shows up as the wrong text.
const char* const kLabels[] = {"normalBattleLabel", "jiaChengLabel", "jibanLable0", "jibanLable1",
                               "jibanLable2",       "jibanLable3",   "jibanLable4"};

std::string layout() {
    std::string text =
        "<layout>\n  <node class=\"CCLayer\" customClass=\"OrgTeamsControl\" contentSize=\"640,400\">\n";
    // The seven labels stack 40 apart, from y 20 up to 260, inside the panel's height of 400.
    int y = 20;
    for (const char* name : kLabels) {
        text += std::string("    <node class=\"CCLabelTTF\" memberName=\"") + name + "\" string=\"" + name +
                "\" fontName=\"HYb9gj.ttf\" fontSize=\"18\" position=\"100," + std::to_string(y) + "\"/>\n";
        y += 40;
    }
    // The button goes in after the labels, and the test relies on that order when it takes the
    // last child as the button. Its selector targets the root, so the panel itself has to resolve
    // buttonCallback.
    text +=
        "    <node class=\"CCControlButton\" tag=\"1\" fontSize=\"22\" position=\"500,60\">\n"
        "      <selector kind=\"control\" name=\"buttonCallback\" target=\"root\"/>\n"
        "    </node>\n  </node>\n</layout>\n";
    return text;
}

class OrgTeamsControlTest : public EngineTestFixture {
  protected:
    // Returns null when the read gives no root or one of another type, so callers check the result
    // before using it. The report is filled either way.
    OrgTeamsControl* read(engine::LayoutReport* report) {
        engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::createDefault();
        auto* loader = new ControlLoader();
        library->registerNodeLoader(OrgTeamsControl::msClassTypeName, loader);
        loader->release();  // the library holds its own reference
        engine::LayoutReader* reader = engine::LayoutReader::create(library);
        // Held in a local so that data() and size() describe one buffer that lives through the
        // read.
        const std::string text = layout();
        auto* panel = dynamic_cast<OrgTeamsControl*>(reader->readNodeGraphFromData(text.data(), text.size()));
        *report = reader->getReport();
        return panel;
    }
};

TEST_F(OrgTeamsControlTest, BindsItsBondLabelsAndItsHandlerAndRefreshChangeNothing) {
    engine::LayoutReport report;
    OrgTeamsControl* panel = read(&report);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ("OrgTeamsControl", panel->getTypeName());
    EXPECT_TRUE(report.unboundMembers.empty()) << ::testing::PrintToString(report.unboundMembers);
    EXPECT_TRUE(report.unresolvedSelectors.empty()) << ::testing::PrintToString(report.unresolvedSelectors);
    for (const char* name : kLabels) {
        ASSERT_NE(nullptr, panel->getMember(name)) << name;
        EXPECT_EQ(name, ui::textOf(panel->getMember(name)));
    }
    // Seven labels and one button. Stopping here on a wrong count also keeps back() off an empty
    // list.
    ASSERT_EQ(8u, panel->getChildren().size());
    engine::Node* button = panel->getChildren().back();
    panel->refreshView();
    panel->buttonCallback(button, 0);
    // The handler must also cope with a null sender.
    panel->buttonCallback(nullptr, 0);
    ASSERT_EQ(8u, panel->getChildren().size());
    // Repeats the text check from before the calls and adds visibility, so a label that was
    // rewritten or hidden fails under its own name.
    for (const char* name : kLabels) {
        EXPECT_EQ(name, ui::textOf(panel->getMember(name))) << name;
        EXPECT_TRUE(panel->getMember(name)->isVisible()) << name;
    }
}

}  // namespace
