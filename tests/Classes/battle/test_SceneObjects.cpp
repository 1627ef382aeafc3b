// The objects on battle tiles, on the virtual clock with the battle's fixture
// layouts and sheets: flag stones (their kinds and layouts, appearing,
// breaking and being taken with the queue's lock, leaving the map, an item
// box's icons and a board box's picture, missing frames told by name) and
// blocks (their picture or the stand-in, fading in and out).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionRecords.h"
#include "BattleSceneTestSupport.h"
#include "BlockObject.h"
#include "FlagStoneObject.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "notifymanager.h"
#include "obstacledata.pb.h"

namespace {

// Enters a battle view and gives the tests its flag stone layer, to which stones are added as
// children. Tests start a timeline and then move the director's clock by hand, checking just
// before and just after the moment a timeline should end. What they watch is whether the object
// still has its parent, whether the action queue is locked, and which toasts wait in the
// notifymanager singleton.
class SceneObjectsTest : public BattleViewTest::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The manager outlives a test, so toasts left by another one would be counted here.
        notifymanager::instance()->clear();
        _scene = enterBattleView();
        startBattle();
        // Lets the start of the battle play out first, so that a lock seen later belongs to the
        // object under test.
        drain();
        _layer = _scene->getOrderLayer(BattleScene::kFlagStoneLayer);
    }
    void TearDown() override {
        notifymanager::instance()->clear();
        SceneFixture::TearDown();
    }

    // Creates a stone and puts it in the layer, which then keeps it alive. Null is passed on when
    // creation fails, so callers check before use.
    FlagStoneObject* placed(uint32_t kind, const stItemCollect* record = nullptr) {
        FlagStoneObject* stone = FlagStoneObject::createFlagStoneObject(kind, record);
        if (stone != nullptr) {
            _layer->addChild(stone);
        }
        return stone;
    }
    static std::string running(FlagStoneObject* stone) {
        return stone->getFlagStoneNode()->getCCBAnimationManager()->getRunningSequenceName();
    }
    // A null node or one that is no sprite gives false, since the cast then yields null; callers
    // can pass a child lookup straight in.
    static bool shows(engine::Node* node, const char* frame) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite != nullptr &&
               sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->findSpriteFrame(frame));
    }
    // Returns the texts in their waiting order and checks on the way that each has the Notify4
    // type. A test that reads twice clears the manager in between.
    static std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
            EXPECT_EQ(info.type, notifymanager::Notify4) << info.text;
            out.push_back(info.text);
        }
        return out;
    }

    BattleScene* _scene = nullptr;
    engine::Node* _layer = nullptr;
};

TEST_F(SceneObjectsTest, EachKindHasItsLayoutAndAppearsWithItsFirstTimeline) {
    struct Case {
        uint32_t kind;
        const char* layout;
    } cases[] = {{3, "U_board"}, {4, "U_heart"}, {5, "UI_itembox"}, {6, "UI_boardbox"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(FlagStoneObject::layoutOf(c.kind), c.layout);
        FlagStoneObject* stone = placed(c.kind);
        ASSERT_NE(stone, nullptr);
        EXPECT_EQ(stone->getKind(), c.kind);
        ASSERT_NE(stone->getFlagStoneNode(), nullptr);
        EXPECT_EQ(stone->getFlagStoneNode()->getParent(), stone);
        stone->objectAppear();
        EXPECT_EQ(running(stone), "before_list");
        // Long enough for the first timeline to finish; ending it must not take the stone away, as
        // the end of "break" or "eat" does.
        m_director->advance(0.6);
        EXPECT_EQ(stone->getParent(), _layer) << "\"before_list\" ends and the stone stays";
    }
    // Kinds around the range 3 to 6 have no layout, and creation answers with null rather than an
    // empty stone.
    for (uint32_t kind : {0u, 2u, 7u}) {
        EXPECT_EQ(FlagStoneObject::createFlagStoneObject(kind, nullptr), nullptr) << kind;
    }
}

TEST_F(SceneObjectsTest, AStoneWhoseLayoutIsNoAnimationNodeIsNone) {
    // Kind 3 loads U_board, so giving that layout a root of another class makes the creation fail
    // as a whole.
    writeLayout("U_board", R"(<layout><node class="CCNode" customClass="LabelAnimateNode"/></layout>)");
    EXPECT_EQ(FlagStoneObject::createFlagStoneObject(3, nullptr), nullptr);
}

TEST_F(SceneObjectsTest, BreakingHoldsTheQueueAndAnItemBoxDoesNotBreak) {
    FlagStoneObject* board = placed(3);
    ASSERT_NE(board, nullptr);
    // The lock is taken within the call that starts the break, once under its own name, and is to
    // last the 0.5 s of the timeline.
    expectHeld(heldFor([&] {
                   board->objectDisAppear();
                   EXPECT_EQ(running(board), "break");
                   EXPECT_EQ(heldLocks(),
                             std::vector<std::string>{"lock name:ACTION_TYPE_SHIBAN_EFFECT lockNum:1"});
               }),
               0.5);
    // Moves the clock a little past the end of the timeline, by which time the stone must have
    // left its parent.
    m_director->advance(0.1);
    EXPECT_EQ(_layer->getChildrenCount(), 0u) << "broken stones leave";

    FlagStoneObject* box = placed(5);
    ASSERT_NE(box, nullptr);
    // Kept for comparison: for kind 5 the call must neither change the timeline nor take the lock.
    const std::string before = running(box);
    box->objectDisAppear();
    EXPECT_FALSE(control()->checkActionQueueLock());
    EXPECT_EQ(running(box), before) << "nothing played";
}

TEST_F(SceneObjectsTest, TakingPlaysEatAndHoldsTheQueueOnlyWhenAsked) {
    FlagStoneObject* heart = placed(4);
    ASSERT_NE(heart, nullptr);
    // With true the queue stays locked for the 0.4 s that "eat" runs.
    expectHeld(heldFor([&] { heart->pickObject(true); }), 0.4);
    m_director->advance(0.1);
    EXPECT_EQ(_layer->getChildrenCount(), 0u);

    FlagStoneObject* board = placed(3);
    ASSERT_NE(board, nullptr);
    // With false the same timeline plays, but the queue is free to go on meanwhile.
    board->pickObject(false);
    EXPECT_EQ(running(board), "eat");
    EXPECT_FALSE(control()->checkActionQueueLock());
    // 0.3 s of the 0.4 s have passed here; the 0.2 s further down bring the total to 0.5 s, past
    // the end.
    m_director->advance(0.3);
    EXPECT_EQ(board->getParent(), _layer) << "not before \"eat\" ends";
    m_director->advance(0.2);
    EXPECT_EQ(_layer->getChildrenCount(), 0u);
    // A stone that took no lock must not give one back when it leaves; doing so would be logged as
    // an unlock error.
    EXPECT_FALSE(logged("unlock error"));
}

TEST_F(SceneObjectsTest, AnItemBoxLeavesOnceItsDropHasPlayed) {
    FlagStoneObject* box = placed(5);
    ASSERT_NE(box, nullptr);
    // Starts the layout's own automatic timeline with no blending time.
    box->getFlagStoneNode()->runAutoAnimate(0.0f);
    EXPECT_EQ(running(box), "itembox");
    // The stone is still there at 0.55 s and gone at 0.65 s, so it leaves when the drop's timeline
    // ends and not earlier.
    m_director->advance(0.55);
    EXPECT_EQ(box->getParent(), _layer);
    m_director->advance(0.1);
    EXPECT_EQ(_layer->getChildrenCount(), 0u);
}

TEST_F(SceneObjectsTest, AnItemBoxShowsFiveDropsWithCountsBadgesAndQualityFrames) {
    // The type picks the badge, with 3 having none, and the level picks the row of the quality
    // table whose frame surrounds the icon.
    loadRows(tbx::itemlistdata(),
             "datas { tbxid: 1 item_id: 1 itemPicS: 'item_1.png' type: 12 level: 1 }"
             "datas { tbxid: 2 item_id: 2 itemPicS: 'item_2.png' type: 15 level: 2 }"
             "datas { tbxid: 3 item_id: 3 itemPicS: 'item_3.png' type: 21 level: 1 }"
             "datas { tbxid: 4 item_id: 4 itemPicS: 'item_4.png' type: 26 level: 2 }"
             "datas { tbxid: 5 item_id: 5 itemPicS: 'item_5.png' type: 3 level: 1 }"
             "datas { tbxid: 6 item_id: 6 itemPicS: 'item_6.png' type: 3 level: 1 }");
    loadRows(tbx::itemlistquality(),
             "datas { tbxid: 1 id: 1 frameSmall: 'quality_1.png' }"
             "datas { tbxid: 2 id: 2 frameSmall: 'quality_2.png' }");
    stItemCollect drops;
    // In no particular order: the slots follow the item ids.
    for (const auto& [item, count] :
         std::vector<std::pair<uint32_t, uint32_t>>{{6, 1}, {2, 2}, {5, 9}, {1, 1}, {4, 3}, {3, 1}}) {
        // Six items for five slots: in id order item 6 comes last and is the one left out,
        // although it was added first.
        drops.items.emplace(item, count);
    }
    FlagStoneObject* box = placed(5, &drops);
    ASSERT_NE(box, nullptr);
    engine::Node* slots = box->getFlagStoneNode()->getChildByTag(1);
    ASSERT_NE(slots, nullptr);
    const struct {
        const char* picture;
        const char* count;  // null: no count shown
        const char* badge;  // null: no badge
        // Expected slots in order. A count of 1 is not shown as a number, which is why items 1 and
        // 3 have null there.
        const char* quality;
    } want[] = {{"item_1.png", nullptr, "bolizha_xiao.png", "quality_1.png"},
                {"item_2.png", "2", "bolizha_bao_xiao.png", "quality_2.png"},
                {"item_3.png", nullptr, "bolizha_zhuang_xiao.png", "quality_1.png"},
                {"item_4.png", "3", "bolizha_dao_xiao.png", "quality_2.png"},
                {"item_5.png", "9", nullptr, "quality_1.png"}};
    ASSERT_EQ(slots->getChildrenCount(), 5u);
    for (int slot = 1; slot <= 5; ++slot) {
        SCOPED_TRACE(slot);
        // Slot tags start at 1 and the array at 0. Within a cell, tag 1 is the picture and tag 2
        // the quality frame; the count (tag 3) and the badge (tag 4) are children of the picture.
        const auto& w = want[slot - 1];
        engine::Node* cell = slots->getChildByTag(slot);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->isVisible());
        engine::Node* picture = cell->getChildByTag(1);
        EXPECT_TRUE(shows(picture, w.picture));
        auto* count = dynamic_cast<engine::LabelBMFont*>(picture->getChildByTag(3));
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->isVisible(), w.count != nullptr);
        if (w.count != nullptr) {
            EXPECT_EQ(count->getString(), w.count);
        }
        engine::Node* badge = picture->getChildByTag(4);
        EXPECT_EQ(badge->isVisible(), w.badge != nullptr);
        if (w.badge != nullptr) {
            EXPECT_TRUE(shows(badge, w.badge));
        }
        EXPECT_TRUE(shows(cell->getChildByTag(2), w.quality));
    }
    EXPECT_TRUE(toasts().empty());

    stItemCollect one;
    // Item 2 alone must go to slot 1: the slot follows the item's rank among the drops, not its
    // id. The remaining slots are hidden, not removed.
    one.items.emplace(2, 1);
    FlagStoneObject* single = placed(5, &one);
    engine::Node* singleSlots = single->getFlagStoneNode()->getChildByTag(1);
    EXPECT_TRUE(singleSlots->getChildByTag(1)->isVisible());
    for (int slot = 2; slot <= 5; ++slot) {
        EXPECT_FALSE(singleSlots->getChildByTag(slot)->isVisible()) << slot;
    }
}

TEST_F(SceneObjectsTest, AMissingFrameIsToldByItsNameAndThePictureStays) {
    // Item 1 lacks both its icon and, through level 9, its quality frame, so one drop gives two
    // toasts, the icon's first. Items 7 and 8 fill itemPic, which a board box shows, instead of
    // itemPicS.
    loadRows(tbx::itemlistdata(),
             "datas { tbxid: 1 item_id: 1 itemPicS: 'lost_icon.png' type: 3 level: 9 }"
             "datas { tbxid: 7 item_id: 7 itemPic: 'lost_picture.png' }"
             "datas { tbxid: 8 item_id: 8 itemPic: 'item_big_1.png' }");
    loadRows(tbx::itemlistquality(), "datas { tbxid: 9 id: 9 frameSmall: 'lost_frame.png' }");
    stItemCollect drops;
    drops.items.emplace(1, 1);
    FlagStoneObject* box = placed(5, &drops);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(toasts(), (std::vector<std::string>{"lost_icon.png", "lost_frame.png"}));
    notifymanager::instance()->clear();

    FlagStoneObject* boardBox = placed(6);
    ASSERT_NE(boardBox, nullptr);
    engine::Sprite* picture = boardBox->getFlagStoneNode()->getDefaultSprite();
    ASSERT_NE(picture, nullptr);
    // The picture that exists goes first, so the failed update after it has something known to
    // leave in place.
    boardBox->updateItem(8);
    EXPECT_TRUE(shows(picture, "item_big_1.png"));
    boardBox->updateItem(7);
    EXPECT_EQ(toasts(), std::vector<std::string>{"lost_picture.png"});
    EXPECT_TRUE(shows(picture, "item_big_1.png")) << "the old picture stays";

    notifymanager::instance()->clear();
    FlagStoneObject* board = placed(3);
    // Item 8's frame exists, so a toast here could not be blamed on the item.
    board->updateItem(8);  // only a board box has an item picture
    EXPECT_TRUE(toasts().empty());
}

TEST_F(SceneObjectsTest, AStoneNeverPlacedIsFreed) {
    // The node listens to its stone without keeping it: nothing is left for
    // the leak check at exit.
    FlagStoneObject* stone = FlagStoneObject::createFlagStoneObject(3, nullptr);
    ASSERT_NE(stone, nullptr);
    AnimateNode* node = stone->getFlagStoneNode();
    // Keeps the node past its stone, so that it can still be asked for its delegate afterwards.
    node->retain();
    // The stone was never added to a parent, so clearing the pool drops its last reference and
    // destroys it.
    engine::AutoreleasePool::getCurrent()->clear();
    EXPECT_EQ(node->getAniDelegate(), nullptr) << "the stone has gone and let go of its node";
    node->release();
}

// --- blocks --------------------------------------------------------------------------------

TEST_F(SceneObjectsTest, ABlockShowsItsFrameOrTheStandInAndFadesInAndOut) {
    // Obstacle 1 names a frame that exists and obstacle 2 one that does not, so the second must
    // fall back to the common block image and log the name.
    loadRows(tbx::obstacledata(),
             "datas { tbxid: 1 obstacleID: 1 Res: 'block_rock.png' }"
             "datas { tbxid: 2 obstacleID: 2 Res: 'no_such_block.png' }");
    engine::Node* blocks = _scene->getOrderLayer(BattleScene::kBlockLayer);
    BlockObject* rock = BlockObject::createBlockObject(1);
    ASSERT_NE(rock, nullptr);
    EXPECT_TRUE(shows(rock->getChildByTag(1), "block_rock.png"));
    // Checked before the second block is made, because that one does write such a line.
    EXPECT_FALSE(logged("create Sprite"));
    BlockObject* other = BlockObject::createBlockObject(2);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(logged("create Sprite no_such_block.png error"));
    auto* standIn = dynamic_cast<engine::Sprite*>(other->getChildByTag(1));
    ASSERT_NE(standIn, nullptr);
    // Rules out null first; otherwise two null textures would pass the comparison that follows.
    EXPECT_NE(standIn->getTexture(), nullptr);
    EXPECT_EQ(standIn->getTexture(), engine::TextureCache::getInstance()->addImage("images/block.png"));
    blocks->addChild(rock);
    blocks->addChild(other);

    // However long it waits, a block stays at opacity 0 until objectAppear is called.
    m_director->advance(1.0);
    EXPECT_EQ(rock->getChildByTag(1)->getOpacity(), 0) << "never shown, never seen";
    rock->objectAppear();
    // Midway through the fade; the wide bounds of 60 and 200 leave room for how the clock is
    // divided into frames.
    m_director->advance(0.15);
    EXPECT_GT(rock->getChildByTag(1)->getOpacity(), 60) << "fading in";
    EXPECT_LT(rock->getChildByTag(1)->getOpacity(), 200);
    m_director->advance(0.2);
    EXPECT_EQ(rock->getChildByTag(1)->getOpacity(), 255);

    rock->objectDisAppear();
    // The two advances reach 0.25 s and then 0.35 s, one on each side of the 0.3 s fade after
    // which the block removes itself.
    m_director->advance(0.25);
    EXPECT_EQ(rock->getParent(), blocks) << "not before 0.3 s";
    m_director->advance(0.1);
    EXPECT_EQ(blocks->getChildrenCount(), 1u) << "faded out and gone";
    // The block that was not told to disappear has to be the one that remains.
    EXPECT_EQ(blocks->getChildren()[0], other);
}

TEST_F(SceneObjectsTest, ABlockWithoutEitherPictureIsNone) {
    engine::FileUtils::getInstance()->setSearchPaths({});
    loadRows(tbx::obstacledata(), "datas { tbxid: 2 obstacleID: 2 Res: 'no_such_block.png' }");
    // The cache has to be emptied too, since an image loaded earlier would still be served from
    // memory.
    engine::TextureCache::getInstance()->removeAllTextures();
    EXPECT_EQ(BlockObject::createBlockObject(2), nullptr);
}

}  // namespace
