// The panel registration table as GuiManager::init registers it with every
// area's makers (the shell's list), and each row built from its generated
// fixture layout.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GuiManager.h"
#include "PanelWidgets.h"
#include "ShellUiServices.h"
#include "Trace.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "support/EngineTestFixture.h"
#include "support/TempDir.h"

namespace {

// One line of the panel table as text. The binding is empty when a class binds under its own name;
// otherwise it names the class whose bindings it uses.
struct Row {
    int row;
    std::string className;
    std::string layout;
    std::string binding;
};

const std::vector<Row>& tableRows() {
    // The table is included as a list of macro calls, and each call becomes one initialiser.
    // #Class turns the class token into text, so the spelling is compared exactly as the table has
    // it. The vector is built once, on the first call.
    static const std::vector<Row> rows = {
#define ZOV_PANEL_ROW(row, Class, layout, binding) {row, #Class, layout, binding},
#include "PanelTable.def"
#undef ZOV_PANEL_ROW
    };
    return rows;
}

// Lines caught by the sink. They live outside the fixture because the sink is a plain function
// that gets nothing but the text. The list outlasts a single test, so SetUp empties it.
std::vector<std::string>& traced() {
    static std::vector<std::string> lines;
    return lines;
}
// Stores a copy of the text, so the line stays readable after the tracing call has returned.
void traceSink(const char* text) {
    traced().push_back(text);
}
// Compares whole lines. A test that looks for part of a line has to search traced() itself.
bool tracedLine(const std::string& line) {
    for (const std::string& text : traced()) {
        if (text == line) {
            return true;
        }
    }
    return false;
}

std::string lower(std::string text) {
    for (char& c : text) {
        // tolower is undefined for negative values, which a plain char can hold for bytes above
        // 127; hence the way through unsigned char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// A class whose init fails, for the factory's failure path.
class FailingPanel : public CCBIPanel {
    ZOV_PANEL(FailingPanel, CCBIPanel)

  public:
    // A false from init makes create() and the loader's loadNode both answer null.
    bool init() override { return false; }
};

class PanelTableTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        traced().clear();
        // Installed before init, so that what init traces about the table can be checked.
        Zov::setTraceSink(traceSink);
        // The temporary directory comes before the generated assets. A layout that a test writes
        // there is found instead of the generated one of the same name.
        engine::FileUtils::getInstance()->addSearchPath(m_dir.path());
        engine::FileUtils::getInstance()->addSearchPath(ZOV_GENERATED_ASSETS);
        m_registry = GuiManager::instance();
        // The makers have to be in place before init, which pairs the table's rows with them by
        // class name. A row without one would leave a "no loader" line in the trace.
        app::addAllPanelMakers(m_registry->panelMakers());
        m_registry->init();
    }
    void TearDown() override {
        // The registry goes first, then the pooled nodes, and the sink last, so lines traced while
        // either is torn down still reach the list.
        GuiManager::destroy();
        engine::AutoreleasePool::getCurrent()->clear();
        Zov::setTraceSink(nullptr);
        EngineTestFixture::TearDown();
    }

    // Builds the class by name from its layout; null when it cannot.
    Panel* build(const std::string& name) {
        // A failed build and a node that is not a panel both come out as null, so the tests need a
        // single check. Nothing here retains the panel: a caller that clears the pool must be done
        // with it.
        engine::Node* node = m_registry->newNode(name, nullptr, std::string());
        return node != nullptr && node->getNodeKind() == engine::Node::KIND_PANEL ? dynamic_cast<Panel*>(node)
                                                                                  : nullptr;
    }

    TempDir m_dir;
    GuiManager* m_registry = nullptr;
};

// Looks at the table alone, without a registry, so it uses no fixture. The counts are fixed on
// purpose: adding or renaming a row means changing them here too.
TEST(PanelTable, HoldsTheRowsAsTranscribed) {
    const std::vector<Row>& rows = tableRows();
    ASSERT_EQ(423u, rows.size());
    std::set<std::string> names;
    std::map<std::string, std::vector<std::string>> byLayout;
    int same = 0;
    int caseOnly = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Row numbers start at 1, so the row at index 0 has to carry 1; a gap or a swapped pair
        // shows up here.
        EXPECT_EQ(static_cast<int>(i + 1), rows[i].row) << "rows in order";
        names.insert(rows[i].className);
        byLayout[rows[i].layout].push_back(rows[i].className);
        if (rows[i].layout == rows[i].className) {
            // A layout name falls in one of three groups: the same as the class (118), different
            // in case alone (25), or different altogether (423 - 118 - 25 = 280).
            ++same;
        } else if (lower(rows[i].layout) == lower(rows[i].className)) {
            ++caseOnly;
        }
    }
    EXPECT_EQ(423u, names.size()) << "every class name once";
    EXPECT_EQ(118, same);
    EXPECT_EQ(305, 423 - same);
    EXPECT_EQ(25, caseOnly);
    // Two fewer than the classes, because two layouts serve two classes each.
    EXPECT_EQ(421u, byLayout.size());
    std::map<std::string, std::vector<std::string>> shared;
    for (const auto& entry : byLayout) {
        if (entry.second.size() > 1) {
            shared.insert(entry);
        }
    }
    // The classes under a layout stand in table order, since they were pushed row by row. That
    // order matters: the second binds to the name of the first.
    const std::map<std::string, std::vector<std::string>> wantShared = {
        {"CreateRole", {"CreateRoleLayer", "CreateName"}},
        {"vipMain", {"PvpRightPanel", "VipInfoMainPanel"}}};
    EXPECT_EQ(wantShared, shared);
    // Layout names as written.
    EXPECT_EQ("0MemTest", rows[1].layout);
    EXPECT_EQ("scaleprogressbar", rows[17].layout);
    EXPECT_EQ("BattleEndCell75", rows[357].layout);
    EXPECT_EQ("Castle_War_Rank_List_PlayerCell", rows[291].layout);
    // Only the second class of each shared layout binds to the first's name.
    for (const Row& row : rows) {
        if (row.className == "CreateName") {
            EXPECT_EQ("CreateRoleLayer", row.binding);
        } else if (row.className == "VipInfoMainPanel") {
            EXPECT_EQ("PvpRightPanel", row.binding);
        } else {
            EXPECT_EQ("", row.binding) << row.className;
        }
    }
}

TEST_F(PanelTableTest, InitRegistersEveryRowWithItsOwnLoaderAndTheSixWidgets) {
    EXPECT_FALSE(tracedLine("no loader for panel class MemTest"));
    // Searches for the words anywhere in a line, so a missing loader of any class fails the test
    // with its trace as the message.
    for (const std::string& line : traced()) {
        EXPECT_EQ(std::string::npos, line.find("no loader")) << line;
    }
    EXPECT_EQ(423u, m_registry->getCreatorCount());
    // One maker per class; the material sources popup's alone has no row.
    EXPECT_EQ(424u, m_registry->panelMakers().size());
    EXPECT_NE(nullptr, m_registry->panelMakers().find("ExtraMaterialGetPanel"));
    EXPECT_EQ(nullptr, m_registry->findCreators("ExtraMaterialGetPanel"));
    // Loaders are told apart by address. A loader used for two rows would make the second insert
    // return false.
    std::set<const TypeLoader*> loaders;
    for (const Row& row : tableRows()) {
        const std::vector<PanelCreateItem*>* items = m_registry->findCreators(row.className);
        ASSERT_NE(nullptr, items) << row.className;
        // The registry keeps a list per name; with one row for a class that list has one item.
        ASSERT_EQ(1u, items->size()) << row.className;
        const PanelCreateItem* item = items->front();
        EXPECT_EQ(row.layout, item->getCcbi());
        ASSERT_NE(nullptr, item->getLoader());
        EXPECT_EQ(row.className, item->getLoader()->getClassTypename());
        EXPECT_TRUE(loaders.insert(item->getLoader()).second) << "a loader of its own: " << row.className;
        // An empty binding in the table has become the class's own name by the time it is
        // registered. CreateName, for example, keeps "CreateRoleLayer", while MemTest gets
        // "MemTest".
        EXPECT_EQ(row.binding.empty() ? row.className : row.binding, item->getBindingClassname());
    }
    for (const char* widget :
         {"ComplexSprite", "ZovCheckBox", "ZovScrollView", "StarShow", "ZovTableView", "MScrollView"}) {
        // The widgets are known to the loader library by name but have no creator, so a layout can
        // use them while isRegistered answers false.
        engine::NodeLoader* loader = m_registry->getLoaderLibrary()->getNodeLoader(widget);
        ASSERT_NE(nullptr, loader) << widget;
        EXPECT_EQ(widget, dynamic_cast<TypeLoader*>(loader)->getClassTypename());
        EXPECT_FALSE(m_registry->isRegistered(widget)) << "no row: " << widget;
    }
    // init leaves a scene cache that exists and is empty; after uninit the pointer itself is null.
    ASSERT_NE(nullptr, m_registry->getSceneCache());
    EXPECT_TRUE(m_registry->getSceneCache()->empty());
}

TEST_F(PanelTableTest, EveryRowBuildsItsOwnClassFromItsLayout) {
    for (const Row& row : tableRows()) {
        Panel* panel = build(row.className);
        ASSERT_NE(nullptr, panel) << row.className << " from " << row.layout;
        EXPECT_EQ(row.className, panel->getTypeName());
        EXPECT_EQ(row.layout, panel->getCcbiName());
        // Frees the panel just built before the next one is made, so the rows' panels do not pile
        // up. It has to come after the last use of panel.
        engine::AutoreleasePool::getCurrent()->clear();
    }
    // The awkward spellings, by name.
    for (const char* name :
         {"chooseserviceTips", "choosezonecell", "entergamevisitor", "gachaHintCash", "relationInfoLayer",
          "taskControlTipView", "CheicinVIP", "CardStarSamllCell", "Checkincell", "CityGuanDiTxT",
          "NewEquipdef", "RecoverComfirm", "SameArmyWarnning"}) {
        Panel* panel = build(name);
        ASSERT_NE(nullptr, panel) << name;
        EXPECT_EQ(name, panel->getTypeName());
        // The name is checked at both ends, on the built object and on its loader, so a spelling
        // put right in one place alone is noticed.
        EXPECT_EQ(name, m_registry->findCreators(name)->front()->getLoader()->getClassTypename());
    }
}

// Sharing a layout, or binding under another class's name, must not change what is built:
// CreateName is read from "CreateRole" and bound as CreateRoleLayer, yet its type name is
// CreateName.
TEST_F(PanelTableTest, SharedLayoutsBuildEachRowsOwnClass) {
    for (const char* name : {"CreateRoleLayer", "CreateName", "PvpRightPanel", "VipInfoMainPanel"}) {
        Panel* panel = build(name);
        ASSERT_NE(nullptr, panel) << name;
        EXPECT_EQ(name, panel->getTypeName());
    }
}

TEST_F(PanelTableTest, LookupsAreExact) {
    // Three near misses and a widget. Two of the names differ from a registered one in case alone,
    // "Battle" is short of a full name, and ZovTableView is in the loader library but has no row.
    for (const char* name : {"ChoosePassCell", "Battle", "choosezoneCell", "ZovTableView"}) {
        EXPECT_EQ(nullptr, m_registry->createPanel(name)) << name;
        // The traced text says that creating the panel failed. The match is exact, down to the two
        // spaces before the name and the one after it.
        EXPECT_TRUE(tracedLine(std::string("创建Panel  ") + name + " 失败")) << name;
    }
    EXPECT_NE(nullptr, build("ChoosePasscell"));
    EXPECT_NE(nullptr, build("BattleSceneLayer"));
    EXPECT_NE(nullptr, build("MemTest")) << "the layout \"0MemTest\"";
}

TEST_F(PanelTableTest, AWidgetNamedInALayoutIsBuiltInsideAPanel) {
    std::filesystem::create_directories(m_dir.path() + "layout");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before build reads it. The path is joined without a separator because path() already ends in
    // one.
    std::ofstream(m_dir.path() + "layout/0MemTest.ccbi")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<layout>\n"
           "  <node class=\"CCLayer\" customClass=\"MemTest\">\n"
           "    <node class=\"CCLayer\" customClass=\"ZovTableView\"/>\n"
           "    <node class=\"CCLayer\" customClass=\"StarShow\"/>\n"
           "  </node>\n</layout>\n";
    Panel* panel = build("MemTest");
    ASSERT_NE(nullptr, panel);
    // The children stand in the order of the layout file, so index 0 is the table view and index 1
    // the star widget.
    ASSERT_EQ(2u, panel->getChildren().size());
    EXPECT_NE(nullptr, dynamic_cast<ZovTableView*>(panel->getChildren()[0]));
    auto* star = dynamic_cast<StarShow*>(panel->getChildren()[1]);
    ASSERT_NE(nullptr, star);
    EXPECT_EQ("StarShow", star->getTypeName());
}

TEST_F(PanelTableTest, ASecondRegistrationKeepsTheFirstRow) {
    const PanelCreateItem* first = m_registry->findCreators("MemTest")->front();
    const TypeLoader* loader = first->getLoader();
    // Offers another loader and another layout under a name already taken. If this registration
    // won, build would return null below, because FailingPanel's init fails.
    m_registry->registCreator("MemTest", new FailingPanel::Loader(), "HuishouTips", "");
    const std::vector<PanelCreateItem*>* items = m_registry->findCreators("MemTest");
    ASSERT_EQ(1u, items->size());
    EXPECT_EQ(loader, items->front()->getLoader());
    EXPECT_EQ("0MemTest", items->front()->getCcbi());
    Panel* panel = build("MemTest");
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ("MemTest", panel->getTypeName());
}

TEST_F(PanelTableTest, AfterUninitNoNameBuildsAndASecondUninitIsHarmless) {
    // Drops the creators while the registry object itself stays, so the calls below still have
    // something to ask.
    m_registry->uninit();
    EXPECT_EQ(nullptr, m_registry->getSceneCache());
    EXPECT_EQ(0u, m_registry->getCreatorCount());
    for (const Row& row : tableRows()) {
        EXPECT_EQ(nullptr, m_registry->newNode(row.className, nullptr, std::string())) << row.className;
    }
    // This call finds the creators and the scene cache already gone.
    m_registry->uninit();
    EXPECT_EQ(0u, m_registry->getCreatorCount());
}

TEST_F(PanelTableTest, FactoriesMakeFreshPooledObjectsAndLoadersNeverAttach) {
    engine::AutoreleasePool* pool = engine::AutoreleasePool::getCurrent();
    // Starts from an empty pool, so that the membership and counts below are about this test's
    // objects.
    pool->clear();
    StarShow* a = StarShow::create();
    StarShow* b = StarShow::create();
    ASSERT_NE(nullptr, a);
    ASSERT_NE(a, b);
    // The single reference is the pool's: create() hands out an object that dies with the next
    // clear unless something retains it.
    EXPECT_EQ(1u, a->getReferenceCount());
    EXPECT_EQ(1u, b->getReferenceCount());
    EXPECT_TRUE(pool->contains(a));
    EXPECT_TRUE(pool->contains(b));

    // The two star widgets are still pooled, so the count is compared with itself before and
    // after, not with zero.
    const size_t before = pool->getObjects().size();
    EXPECT_EQ(nullptr, FailingPanel::create());
    FailingPanel::Loader failing;
    EXPECT_EQ(nullptr, failing.loadNode(nullptr, nullptr));
    EXPECT_EQ(before, pool->getObjects().size()) << "a failed init leaves the pool as it was";

    // Every row's loader: a null parent is fine and the node is not attached.
    for (const Row& row : tableRows()) {
        TypeLoader* loader = m_registry->findCreators(row.className)->front()->getLoader();
        engine::Node* node = loader->loadNode(nullptr, nullptr);
        ASSERT_NE(nullptr, node) << row.className;
        EXPECT_EQ(nullptr, node->getParent());
        EXPECT_EQ(1u, node->getReferenceCount());
        // Drops the node just loaded. Its parent and reference count therefore have to be read
        // first.
        pool->clear();
    }
    engine::Node* parent = engine::Node::create();
    ZovTableView::Loader tableLoader;
    // Even with a parent given, loadNode does not attach the node; that is left to the caller.
    engine::Node* table = tableLoader.loadNode(parent, nullptr);
    ASSERT_NE(nullptr, table);
    EXPECT_EQ(nullptr, table->getParent());
    EXPECT_EQ(0u, parent->getChildren().size());

    // The type name is a copy.
    StarShow::Loader starLoader;
    std::string name = starLoader.getClassTypename();
    // Writes into the local string. Neither the loader's answer nor the static name of the class
    // may change with it.
    name[0] = 'x';
    EXPECT_EQ("StarShow", starLoader.getClassTypename());
    EXPECT_STREQ("StarShow", StarShow::msClassTypeName);
}

}  // namespace
