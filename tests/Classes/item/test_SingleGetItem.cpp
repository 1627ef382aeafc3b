// The obtained-item cell built by the real registry from its layout
// ("BagGetCell"), over the real item and quality tables: the picture, the
// quality frame and the count it draws for an item id and a count.
#include <gtest/gtest.h>

#include <string>

#include "GuiManager.h"
#include "LabelDrawing.h"
#include "ShellUiServices.h"
#include "SingleGetItem.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Node.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "notifymanager.h"
#include "support/EngineTestFixture.h"
#include "support/TableLoad.h"

namespace {

// Drives one obtained-item cell through its public calls and reads back what its named members
// show. The fixture reloads both tables before a test, and the test registers just the picture
// frames it wants to exist. The cell is then built under a retained parent, given an id and a
// count, and told to update. Sprites are compared with the very frame objects registered earlier,
// so leaving a frame unregistered is how the not-loaded case is produced.
class SingleGetItemTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        // 900 of quality 3, 901 of quality 2 whose frame picture is not
        // loaded, 902 without a quality.
        ZovTest::loadWholeTable(tbx::itemlistdata(), R"(
            datas { tbxid: 900 item_id: 900 id: 900 type: 1 level: 3 itemPic: "i900.png" }
            datas { tbxid: 901 item_id: 901 id: 901 type: 1 level: 2 itemPic: "i901.png" }
            datas { tbxid: 902 item_id: 902 id: 902 type: 1 level: 0 itemPic: "i902.png" })");
        // An item's level picks its quality row: 900 has level 3 and so gets q3.png from row 3,
        // while 902 has level 0 and finds no row.
        ZovTest::loadWholeTable(tbx::itemlistquality(), R"(
            datas { tbxid: 2 id: 2 frameBig: "q2_missing.png" }
            datas { tbxid: 3 id: 3 frameBig: "q3.png" })");
        engine::FileUtils::getInstance()->addSearchPath(ZOV_GENERATED_ASSETS);
        // The makers have to be in place before make() asks for a panel by its type name.
        app::addAllPanelMakers(GuiManager::instance()->panelMakers());
        app::installUiServices();
        notifymanager::instance()->clear();
        _kept = engine::Node::create();
        // create() returns an autoreleased node, so this reference keeps it alive until TearDown
        // gives it back.
        _kept->retain();
    }
    void TearDown() override {
        // Given up first, while the GUI manager and the engine that the cells were built with
        // still exist.
        _kept->release();
        notifymanager::instance()->clear();
        GuiManager::destroy();
        EngineTestFixture::TearDown();
    }
    SingleGetItem* make() {
        // The cast gives null for a panel of another type as well as for a failed build, so tests
        // assert on the result before using it.
        auto* cell =
            dynamic_cast<SingleGetItem*>(ZovGuiManager::createPanelOnly(SingleGetItem::msClassTypeName));
        if (cell != nullptr) {
            // The parent holds the cell for the rest of the test, which lets callers keep a plain
            // pointer.
            _kept->addChild(cell);
        }
        return cell;
    }
    static engine::SpriteFrame* addFrame(const std::string& name) {
        auto* image = new engine::Image();
        // Two by two pixels of four bytes each make up the 16 bytes.
        const unsigned char rgba[16] = {};
        EXPECT_TRUE(image->initWithRawData(rgba, 2, 2));
        engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
        image->release();
        engine::SpriteFrame* frame = engine::SpriteFrame::create(texture, engine::Rect(0, 0, 2, 2), false,
                                                                 engine::Vec2(0, 0), engine::Size(2, 2));
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
        // Handing back the frame lets a test check that a sprite shows this object and not merely
        // one of the same size.
        return frame;
    }
    static engine::Sprite* sprite(SingleGetItem* cell, const char* member) {
        // Null when the member is absent or is not a sprite.
        return dynamic_cast<engine::Sprite*>(cell->getMember(member));
    }

    engine::Node* _kept = nullptr;  // retained
};

TEST_F(SingleGetItemTest, TheRegistryBuildsItFromItsLayout) {
    SingleGetItem* cell = make();
    ASSERT_NE(nullptr, cell);
    EXPECT_EQ("SingleGetItem", cell->getTypeName());
    EXPECT_NE(nullptr, sprite(cell, "itemFrame"));
    EXPECT_NE(nullptr, sprite(cell, "itemIcon"));
    EXPECT_NE(nullptr, cell->getMember("itemNum"));
    // Before any setter is called, both the id and the count read as zero.
    EXPECT_EQ(0u, cell->getBaseId());
    EXPECT_EQ(0, cell->getNum());
}

TEST_F(SingleGetItemTest, ShowsTheItemsPictureItsQualityFrameAndTheCountAsGiven) {
    engine::SpriteFrame* icon = addFrame("i900.png");
    engine::SpriteFrame* frame = addFrame("q3.png");
    SingleGetItem* cell = make();
    ASSERT_NE(nullptr, cell);
    // The count is written as it is: no hiding of 1, no "many" for a large one.
    struct Case {
        int num;
        const char* shown;
    };
    // The order matters at the end: -3 comes last, so it is the text still on the label when the
    // loop is left.
    for (const Case& c :
         {Case{1, "1"}, Case{0, "0"}, Case{25, "25"}, Case{10000000, "10000000"}, Case{-3, "-3"}}) {
        cell->setBaseId(900);
        cell->setNum(c.num);
        cell->updateItemInfo();
        EXPECT_EQ(900u, cell->getBaseId());
        EXPECT_EQ(c.num, cell->getNum());
        EXPECT_EQ(c.shown, ui::textOf(cell->getMember("itemNum"))) << c.num;
        EXPECT_TRUE(cell->getMember("itemNum")->isVisible()) << c.num;
        EXPECT_TRUE(sprite(cell, "itemIcon")->isFrameDisplayed(icon));
        EXPECT_TRUE(sprite(cell, "itemFrame")->isFrameDisplayed(frame));
    }
    // The setters only store: the cell draws when it is told to.
    cell->setNum(7);
    EXPECT_EQ("-3", ui::textOf(cell->getMember("itemNum")));
    cell->updateItemInfo();
    EXPECT_EQ("7", ui::textOf(cell->getMember("itemNum")));
}

// Item 900 is drawn first so that both sprites hold known frames; only then can a later update
// show that it left them alone.
TEST_F(SingleGetItemTest, APictureNotLoadedOrAMissingQualityLeavesTheSpriteAsItWas) {
    engine::SpriteFrame* icon900 = addFrame("i900.png");
    engine::SpriteFrame* frame3 = addFrame("q3.png");
    engine::SpriteFrame* icon902 = addFrame("i902.png");
    SingleGetItem* cell = make();
    ASSERT_NE(nullptr, cell);
    cell->setBaseId(900);
    cell->setNum(2);
    cell->updateItemInfo();
    ASSERT_TRUE(sprite(cell, "itemFrame")->isFrameDisplayed(frame3));

    // 901: neither its picture nor its quality's frame is loaded.
    notifymanager::instance()->clear();
    cell->setBaseId(901);
    cell->setNum(4);
    cell->updateItemInfo();
    // Still the picture of 900, although the cell's id is now 901.
    EXPECT_TRUE(sprite(cell, "itemIcon")->isFrameDisplayed(icon900));
    EXPECT_TRUE(sprite(cell, "itemFrame")->isFrameDisplayed(frame3));
    // The count moves from 2 to 4 all the same, so a picture that is not loaded does not stop the
    // rest of the update.
    EXPECT_EQ("4", ui::textOf(cell->getMember("itemNum")));

    // 902: its picture, and no quality row to take a frame from.
    cell->setBaseId(902);
    cell->updateItemInfo();
    // The icon changes again here, so the failed lookup for 901 does not block later ones.
    EXPECT_TRUE(sprite(cell, "itemIcon")->isFrameDisplayed(icon902));
    EXPECT_TRUE(sprite(cell, "itemFrame")->isFrameDisplayed(frame3));
}

}  // namespace
