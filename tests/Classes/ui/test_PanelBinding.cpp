// A panel's member table over a real layout read through the registry: members
// of the right kind are bound and retained, a node of another kind leaves its
// member null with the engine's assertion line (the table's source name and
// the member's entry line), the table answers by name and lets everything go;
// a layout with a missing member, a member of the wrong kind and a name given
// twice, over a table of names that share lengths; and the one call that
// builds a panel without showing it.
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

// The panel offers each named node to its table first and leaves names the table does not know to
// the base class. Its layout holds two nodes that fit, one of the wrong kind and one with an
// unknown name, so a single build covers the four outcomes.
class BoundPanel : public CCBIPanel {
    ZOV_PANEL(BoundPanel, CCBIPanel)

  public:
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override {
        // The target is compared first, so a name meant for another object never reaches this
        // table. assign() answers true for a name it knows, even when the node is of the wrong
        // kind; false passes the name on to the base.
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
    // The table is declared after the pointers it refers to. Members are initialised in
    // declaration order and destroyed in reverse, so the pointers are already null when the table
    // is built and still exist when it goes. Keep it last when adding members.
    ui::PanelBinding _members{"boundpanel",
                              {
                                  ZOV_MEMBER("icon", _icon),
                                  ZOV_MEMBER("title", _title),
                                  ZOV_MEMBER("badge", _badge),
                              }};
};

// Names of one length (num1..num4, name1, label), names that are prefixes of
// others, long names beyond the length groups and an entry given twice: the
// lookup compares only names of the asked length and binds the first entry.
class CrowdedPanel : public CCBIPanel {
    // A label is a kind of sprite but a sprite is not a label, so the sprite entry accepts the
    // label node while the label entry refuses the sprite node. The two long names have 39
    // characters each and differ in the last three, so a comparison that stopped early would mix
    // them up.
    ZOV_PANEL(CrowdedPanel, CCBIPanel)

  public:
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override {
        if (target == this && _members.assign(memberName, node)) {
            return true;
        }
        return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
    }

    engine::LabelTTF* _num[4] = {};
    engine::LabelTTF* _name1 = nullptr;
    engine::LabelTTF* _label = nullptr;  // the layout gives it a sprite
    engine::Sprite* _sprite = nullptr;   // the layout gives it a label, a kind of sprite
    engine::Node* _numbers = nullptr;    // any node; "num" plus more
    engine::Sprite* _missing = nullptr;
    engine::Sprite* _longA = nullptr;
    engine::Sprite* _longB = nullptr;
    engine::Sprite* _twiceFirst = nullptr;
    engine::Sprite* _twiceSecond = nullptr;
    // Each entry has to stay on one line with its present spelling. The tests search this source
    // for the text of an entry and expect its line number in the log, so a comment higher up that
    // quotes an entry word for word would be found first and break them.
    ui::PanelBinding _members{"crowdedpanel",
                              {
                                  ZOV_MEMBER("num1", _num[0]),
                                  ZOV_MEMBER("num2", _num[1]),
                                  ZOV_MEMBER("num3", _num[2]),
                                  ZOV_MEMBER("num4", _num[3]),
                                  ZOV_MEMBER("name1", _name1),
                                  ZOV_MEMBER("label", _label),
                                  ZOV_MEMBER("sprite", _sprite),
                                  ZOV_MEMBER("numbers", _numbers),
                                  ZOV_MEMBER("missing", _missing),
                                  ZOV_MEMBER("aVeryLongMemberNameOfTheLayoutNumberOne", _longA),
                                  ZOV_MEMBER("aVeryLongMemberNameOfTheLayoutNumberTwo", _longB),
                                  ZOV_MEMBER("twice", _twiceFirst),
                                  ZOV_MEMBER("twice", _twiceSecond),
                              }};
};

class PanelBindingTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        // The base has to be set up first, because writeLayout() and m_registry are used right
        // after it.
        UiFixture::SetUp();
        writeLayout("bound", R"(<layout><node class="CCLayer" customClass="BoundPanel">
            <node class="CCSprite" memberName="icon"/>
            <node class="CCLabelTTF" memberName="title" string="t"/>
            <node class="CCSprite" memberName="badge"/>
            <node class="CCSprite" memberName="unknown"/>
        </node></layout>)");
        m_registry->registCreator("BoundPanel", new BoundPanel::Loader(), "bound", "");
        // num3 twice: the second node replaces the first. "missing" is not
        // in the layout; "nums" and "num" are in no table.
        writeLayout("crowded", R"(<layout><node class="CCLayer" customClass="CrowdedPanel">
            <node class="CCLabelTTF" memberName="num1" string="1"/>
            <node class="CCLabelTTF" memberName="num2" string="2"/>
            <node class="CCLabelTTF" memberName="num3" string="3a"/>
            <node class="CCLabelTTF" memberName="num4" string="4"/>
            <node class="CCLabelTTF" memberName="num3" string="3b"/>
            <node class="CCLabelTTF" memberName="name1" string="n"/>
            <node class="CCSprite" memberName="label"/>
            <node class="CCLabelTTF" memberName="sprite" string="s"/>
            <node class="CCLabelTTF" memberName="numbers" string="all"/>
            <node class="CCSprite" memberName="nums"/>
            <node class="CCSprite" memberName="num"/>
            <node class="CCSprite" memberName="aVeryLongMemberNameOfTheLayoutNumberTwo"/>
            <node class="CCSprite" memberName="aVeryLongMemberNameOfTheLayoutNumberOne" tag="1"/>
            <node class="CCSprite" memberName="aVeryLongMemberNameOfTheLayoutNumberXYZ"/>
            <node class="CCSprite" memberName="twice"/>
        </node></layout>)");
        m_registry->registCreator("CrowdedPanel", new CrowdedPanel::Loader(), "crowded", "");
        // The sink is installed last, so _log starts with what happens when a test builds its
        // panel and holds nothing from the setup.
        engine::EngineLog::setSink([this](const std::string& line) { _log.push_back(line); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it has to be taken out before the fixture
        // is destroyed. Doing it ahead of the base teardown also keeps lines logged during the
        // teardown out of _log.
        engine::EngineLog::setSink(nullptr);
        UiFixture::TearDown();
    }
    // The line of this file that holds the text.
    static int sourceLine(const std::string& text) {
        // The line is looked up at run time, so lines may be added to this file without touching
        // an expected number. The file on disk has to match the one that was compiled, or the two
        // line numbers differ.
        std::ifstream in(std::string(ZOV_SOURCE_DIR) + "/tests/Classes/ui/test_PanelBinding.cpp");
        std::string line;
        // Counting starts at 1, as the compiler counts lines, and the first match wins. A text
        // that is not found, or a file that cannot be opened, gives -1, which the callers catch
        // with their check for a number above 0.
        for (int number = 1; std::getline(in, line); ++number) {
            if (line.find(text) != std::string::npos) {
                return number;
            }
        }
        return -1;
    }

    std::vector<std::string> _log;
};

TEST_F(PanelBindingTest, MissingWrongKindAndTwiceGivenMembersAmongNamesOfOneLength) {
    auto* panel = ZovGuiManager::createPanelOnly<CrowdedPanel>();
    ASSERT_NE(panel, nullptr);

    // The third text is "3b" because the layout names num3 twice and a later node replaces an
    // earlier one. This is the reverse of the rule for the table itself, where the earlier of two
    // entries with one name wins.
    const char* const texts[] = {"1", "2", "3b", "4"};
    for (int index = 0; index < 4; ++index) {
        ASSERT_NE(panel->_num[index], nullptr) << index;
        EXPECT_EQ(panel->_num[index]->getString(), texts[index])
            << "num" << index + 1 << ": the last node given";
        EXPECT_EQ(panel->_members.find("num" + std::to_string(index + 1)), panel->_num[index]);
    }
    // References still waiting in the pool are part of the reference count, so they are added on
    // the expected side. With one pending, the count would be 3: the parent, the member and the
    // pool.
    EXPECT_EQ(panel->_num[2]->getReferenceCount(), 2u + panel->_num[2]->getAutoreleaseCount())
        << "its parent and the member; the first num3 was let go";
    ASSERT_NE(panel->_name1, nullptr);
    EXPECT_EQ(panel->_name1->getString(), "n");
    ASSERT_NE(panel->_numbers, nullptr) << "any node kind";
    EXPECT_EQ(panel->_members.find("numbers"), panel->_numbers);
    EXPECT_EQ(panel->_label, nullptr) << "a sprite is no label";
    ASSERT_NE(panel->_sprite, nullptr) << "a label is a sprite";
    EXPECT_EQ(panel->_sprite, panel->_members.find("sprite"));
    auto* spriteLabel = dynamic_cast<engine::LabelTTF*>(panel->_sprite);
    ASSERT_NE(spriteLabel, nullptr);
    EXPECT_EQ(spriteLabel->getString(), "s");
    EXPECT_EQ(panel->_missing, nullptr) << "not in the layout";
    ASSERT_NE(panel->_longA, nullptr);
    ASSERT_NE(panel->_longB, nullptr);
    // The layout gives the long names in the opposite order to the table, and tag 1 marks the node
    // whose name ends in One. Binding by position rather than by name would put that tag on
    // _longB.
    EXPECT_EQ(panel->_longA->getTag(), 1);
    EXPECT_NE(panel->_longB->getTag(), 1);
    EXPECT_NE(panel->_twiceFirst, nullptr) << "the first entry of a name binds";
    EXPECT_EQ(panel->_twiceSecond, nullptr);
    EXPECT_EQ(panel->_members.find("twice"), panel->_twiceFirst);
    // A shared beginning is not a match: "num" opens five of the table's names, yet no entry has
    // exactly three characters. An empty name finds nothing either.
    EXPECT_EQ(panel->_members.find("num"), nullptr);
    EXPECT_EQ(panel->_members.find(""), nullptr);

    std::vector<std::string> assertions;
    std::vector<std::string> unbound;
    for (const std::string& line : _log) {
        if (line.find("function:onAssignCCBMemberVariable") != std::string::npos) {
            assertions.push_back(line);
        }
        if (line.find("not bound") != std::string::npos) {
            unbound.push_back(line);
        }
    }
    const int label = sourceLine(R"(ZOV_MEMBER("label", _label))");
    ASSERT_GT(label, 0);
    // Comparing the whole vector proves that there is exactly one such line. The entry whose node
    // is absent from the layout stays silent, since nothing ever asks the table for it, and the
    // entry given twice raises no line.
    EXPECT_EQ(assertions, std::vector<std::string>{"crowdedpanel function:onAssignCCBMemberVariable line:" +
                                                   std::to_string(label)})
        << "the label only, at its entry";
    // The refused label node is not in this list: its name was known, so the panel reported it as
    // handled, and the assertion line is its one trace.
    EXPECT_EQ(unbound,
              (std::vector<std::string>{"layout: member nums not bound", "layout: member num not bound",
                                        "layout: member aVeryLongMemberNameOfTheLayoutNumberXYZ not bound"}))
        << "names in no table, in layout order";
}

TEST_F(PanelBindingTest, BuildsWithoutShowingAndBindsTheMembersByNameAndKind) {
    // The name is the one given to registCreator(), and the layout is read in this call. Unlike a
    // panel from createPanel(), the result gets no panel name and is not listed by the registry,
    // so it cannot be found again through getPanel().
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
    // find() answers null both for a name without an entry and for an entry whose member was never
    // bound, so null alone does not tell the two apart.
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

    // These builds come after the log has been examined. Another BoundPanel refuses its badge
    // again and logs a second line, which would upset the comparison above if it ran earlier.
    EXPECT_NE(ZovGuiManager::createPanelOnly<BoundPanel>(), nullptr) << "the typed form";
    EXPECT_EQ(ZovGuiManager::createPanelOnly("NoSuchPanel"), nullptr);
}

TEST_F(PanelBindingTest, ReleasingLetsTheNodesGoAndARebindReplacesTheOldNode) {
    BoundPanel* panel = ZovGuiManager::createPanelOnly<BoundPanel>();
    ASSERT_NE(panel, nullptr);
    engine::Sprite* icon = panel->_icon;
    ASSERT_NE(icon, nullptr);
    // The test takes its own reference so that icon outlives its binding and its count can still
    // be read. The value in held therefore includes this reference, the parent's and the member's.
    icon->retain();
    const unsigned held = icon->getReferenceCount();

    engine::Sprite* other = engine::Sprite::create();
    // Rebinding changes the member and its reference, not the tree: the old node loses exactly one
    // reference and keeps the one from its parent.
    EXPECT_TRUE(panel->_members.assign("icon", other));
    EXPECT_EQ(panel->_icon, other);
    EXPECT_EQ(icon->getReferenceCount(), held - 1) << "the member let it go";
    EXPECT_FALSE(panel->_members.assign("nothing", other)) << "left to the base";

    // Null is accepted for a known name and clears the member, which is different from the false
    // given for an unknown name.
    EXPECT_TRUE(panel->_members.assign("icon", nullptr));
    EXPECT_EQ(panel->_icon, nullptr);
    // Binding icon again brings its count back to held, so the held - 1 checked after release()
    // shows that the table gave up exactly the reference it had taken. release() clears every
    // bound member, _title included.
    panel->_members.assign("icon", icon);
    panel->_members.release();
    EXPECT_EQ(panel->_icon, nullptr);
    EXPECT_EQ(panel->_title, nullptr);
    EXPECT_EQ(icon->getReferenceCount(), held - 1);
    icon->release();
}

}  // namespace
