// The loot distribution over loopback TCP, on the layouts of assets/layout/:
// the gateway's share list opens the panel on a cleared dungeon of three
// members and six items (one already stored on the server), items are dragged
// with real touches through the icons onto the member rows, the confirm
// button's request is checked byte for byte, and the share reply reloads the
// working copy, also in the middle of a drag.
#include <google/protobuf/stubs/logging.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "BattleEndCell.h"
#include "GuildFB_main.pb.h"
#include "GuildPanelFixture.h"
#include "LegionRewardCell.h"
#include "LegionRewardIcon.h"
#include "LegionRewardItemCell.h"
#include "LegionRewardLayer.h"
#include "Trace.h"
#include "ZovGuiManager.h"
#include "engine/input/Touch.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/ui/TableView.h"
#include "itemlistdata.pb.h"
#include "union_fb.pb.h"
#include "unitquality.pb.h"

namespace {

using loopservers::guildReply;

// The message's full protobuf name. It picks the sent requests out with nth() and also names the
// server's reply, since both directions use the same message.
const std::string kShare = union_fb::union_copy_share().GetTypeName();
// At namespace scope because the trace sink set in SetUp is a lambda without captures and can
// reach only static storage.
std::vector<std::string> g_traces;

// Members 11 (damage 300), 12 (200) and 13 (100, holding 902 on the server);
// items 901 to 906, counts 1, 2, 3, 1, 1, 1.
const char* const kShareList =
    "id: 5001 copy_id: 1 "
    "items { baseid: 906 num: 1 } items { baseid: 901 num: 1 } items { baseid: 902 num: 2 } "
    "items { baseid: 903 num: 3 } items { baseid: 904 num: 1 } items { baseid: 905 num: 1 } "
    "members { user_id: 13 user_name: '丙' damage_value: 100 active_value: 3 } "
    "members { user_id: 11 user_name: '甲' damage_value: 300 active_value: 1 } "
    "members { user_id: 12 user_name: '乙' damage_value: 200 active_value: 2 }";

// Each test starts with the panel already opened by the two replies SetUp delivers. held() and
// recipients() read the working copy behind the panel, rowPictures() and slotShown() read the
// nodes on screen, so a test that checks both sees whether a drag changed the data and the drawing
// alike.
class LegionRewardTest : public GuildPanelTest {
  protected:
    void SetUp() override {
        GuildPanelTest::SetUp();
        // Protobuf's log is silenced only while the tables load; the handler that was set before
        // is put back right after.
        google::protobuf::LogHandler* previous = google::protobuf::SetLogHandler(nullptr);
        ZovTest::loadWholeTable(tbx::GuildFB_main(),
                                "datas { tbxid: 1 id: 1 name: '虎牢关' type: 1 time: 90 level: '201,1' }");
        // Yields five rows, 901 to 904 and 906. Item 905 is still in the share list, which gives
        // the tests an item without a table row.
        std::string items;
        for (int id = 901; id <= 906; ++id) {
            if (id == 905) {
                continue;  // an item the table lacks
            }
            const std::string n = std::to_string(id);
            items += "datas { tbxid: " + n + " item_id: " + n + " id: " + n + " name: 'i' itemPicS: 's" + n +
                     ".png' type: 1 level: 1 }";
        }
        ZovTest::loadWholeTable(tbx::itemlistdata(), items);
        ZovTest::loadWholeTable(tbx::unitquality(), "datas { tbxid: 1 id: 1 frameS: 'q1.png' }");
        google::protobuf::SetLogHandler(previous);
        // The small pictures exist, so the toasts the replies give are not
        // pushed out of the queue by missing-frame ones.
        for (int id = 901; id <= 906; ++id) {
            addFrame("s" + std::to_string(id) + ".png");
        }
        addFrame("q1.png");
        LegionData::destroy();
        g_traces.clear();
        // Set before the delivery, because the trace for item 905 is written while the replies
        // fill the panel and the first test looks for it.
        Zov::traceLog().setSink([](const char* text) { g_traces.emplace_back(text); });
        // The order matters: the first reply records that member 13 already holds 902, then the
        // share list opens the panel on top of that. When an assertion fails here, the test body
        // is skipped but TearDown still runs.
        ASSERT_TRUE(deliver(
            {guildReply("union_fb.union_copy",
                        "infos { id: 5001 copy_id: 1 share_info { user_id: 13 baseid: 902 num: 2 } }"),
             guildReply("union_fb.union_copy_share_list", kShareList)}));
        _panel = ZovGuiManager::getPanel<LegionRewardLayer>();
        ASSERT_NE(_panel, nullptr);
        ASSERT_NE(_panel->getParent(), nullptr);
        // Whatever the opening put into the toast queue is dropped, so toasts() later returns only
        // what the test itself caused.
        clearToasts();
    }
    void TearDown() override {
        // The sink goes first, so closing the panel adds nothing more to g_traces.
        Zov::traceLog().setSink(nullptr);
        // Looked up by name and not through _panel, which is still null when SetUp stopped at its
        // first assertion.
        if (Panel* panel = GuiManager::instance()->getPanel("LegionRewardLayer")) {
            panel->removeFromParent();
        }
        removePanels({"LegionRewardLayer"});
        GuildPanelTest::TearDown();
    }

    // Registers a white, opaque picture of 2 by 2 pixels under the name: 4 pixels of 4 bytes make
    // the 16 bytes below. The image comes from new and is released here once the texture is made;
    // the texture and the frame come from create() and are not released.
    static void addFrame(const std::string& name) {
        auto* image = new engine::Image();
        const unsigned char rgba[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                                        255, 255, 255, 255, 255, 255, 255, 255};
        image->initWithRawData(rgba, 2, 2);
        engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
        image->release();
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(texture, engine::Rect(0, 0, 2, 2), false, engine::Vec2(0, 0),
                                        engine::Size(2, 2)),
            name);
    }
    // The reward cell is a child of the table's own cell, found by tag. Null when the table has no
    // cell at that index at the moment, so look a row up again after a reload and don't keep the
    // pointer.
    LegionRewardCell* row(unsigned i) const {
        engine::TableViewCell* cell = _panel->getTableView()->cellAtIndex(i);
        return cell != nullptr
                   ? dynamic_cast<LegionRewardCell*>(cell->getChildByTag(LegionRewardLayer::kCellTag))
                   : nullptr;
    }
    LegionRewardIcon* rowIcon(unsigned i) const {
        LegionRewardCell* r = row(i);
        return r != nullptr ? r->getRewardIcon() : nullptr;
    }
    LegionRewardIcon* pool(size_t s) const { return _panel->getPoolIcon(s); }
    // Half the icon's side in its own coordinates, turned into world space, which is what the
    // touches carry.
    static engine::Vec2 centreOf(engine::Node* node) {
        return node->convertToWorldSpace(
            engine::Vec2(LegionRewardIcon::kSide / 2, LegionRewardIcon::kSide / 2));
    }
    // A finger put on the icon, moved to the point (world space) and lifted;
    // false when the icon refused it.
    static bool drag(LegionRewardIcon* icon, const engine::Vec2& to) {
        // A missing icon counts as a refusal, like one that turns the touch down.
        if (icon == nullptr) {
            return false;
        }
        engine::Touch* touch = engine::Touch::create(1, centreOf(icon));
        // After a refusal neither a move nor a lift is sent, so a refused drag ends here and the
        // icon sees only the first call.
        if (!icon->ccTouchBegan(touch)) {
            return false;
        }
        // The touch itself carries the position, so it has to move before the icon is told.
        touch->moveTo(to);
        icon->ccTouchMoved(touch);
        icon->ccTouchEnded(touch);
        return true;
    }
    // Drops on the middle of the target row's icon. False means either that the row has no icon or
    // that the dragged icon refused the touch.
    bool dragTo(LegionRewardIcon* icon, unsigned targetRow) {
        LegionRewardIcon* target = rowIcon(targetRow);
        return target != nullptr && drag(icon, centreOf(target));
    }
    // Each member's item, in row order.
    std::vector<uint32_t> held() const {
        // Rows follow the damage order, so the entries stand for members 11, 12 and 13, and 0
        // means no item. Right after SetUp the result is 0, 0, 902.
        std::vector<uint32_t> out;
        for (const LegionRewardMem& m : _panel->getRewardInfo().memberList) {
            out.push_back(m.itemId);
        }
        return out;
    }
    // What each row's icon shows: its item id, 0 when hidden.
    std::vector<int> rowPictures() const {
        // Reads exactly three rows, the size of the list SetUp delivers. A hidden cell gives 0
        // whatever id it still holds.
        std::vector<int> out;
        for (unsigned i = 0; i < 3; ++i) {
            LegionRewardIcon* icon = rowIcon(i);
            LegionRewardItemCell* cell = icon != nullptr ? icon->getItemCell() : nullptr;
            out.push_back(cell != nullptr && cell->isVisible() ? cell->getCardID() : 0);
        }
        return out;
    }
    // The recipient of each pool entry (0: in the pool).
    std::vector<uint64_t> recipients() const {
        // One entry for each item of the pool, 901 to 906 in that order, so 906 is covered
        // although no slot shows it. The member id is read only when the item is allocated.
        std::vector<uint64_t> out;
        for (const auto& [id, reward] : _panel->getRewardInfo().itemMap) {
            out.push_back(reward.allocated ? reward.memberId : 0);
        }
        return out;
    }
    // The marker tells a missing label, or a node that is no label, from a label with empty text.
    static std::string text(engine::Node* node) {
        auto* label = dynamic_cast<engine::LabelTTF*>(node);
        return label != nullptr ? label->getString() : "<none>";
    }
    // A missing node reads the same as a hidden one, so a false result alone does not prove that
    // the node exists.
    bool slotShown(const char* name) const {
        engine::Node* slot = _panel->getMember(name);
        return slot != nullptr && slot->isVisible();
    }
    // Builds the expected request for copy 5001. Each inner list is user id, item id, count: {12,
    // 901, 1} gives item 901 once to member 12. The entries keep the order given, and as the bytes
    // are compared, that order is part of the check. An empty list gives a message with the id
    // alone.
    static std::string shareBytes(const std::vector<std::vector<uint64_t>>& infos) {
        union_fb::union_copy_share m;
        m.set_id(5001);
        for (const auto& i : infos) {
            union_fb::union_copy_share_info* info = m.add_infos();
            info->set_user_id(i[0]);
            info->set_baseid(static_cast<uint32_t>(i[1]));
            info->set_num(static_cast<uint32_t>(i[2]));
        }
        return m.SerializeAsString();
    }

    // Not owned here. The confirm test still reads it after the close button has taken it off its
    // parent.
    LegionRewardLayer* _panel = nullptr;
};

// The reply names the members as 13, 11, 12 and starts its items with 906, so the order seen here
// comes from sorting and not from the message.
TEST_F(LegionRewardTest, TheShareListShowsTheMembersByDamageAndTheFiveLowestItems) {
    EXPECT_EQ(text(_panel->getMember("LegionName")), "虎牢关");
    EXPECT_EQ(_panel->getEventLockMode(), engine::Node::EVENT_LOCK_ALL);
    ASSERT_EQ(_panel->getTableView()->getNumberOfCells(), 3u);
    EXPECT_EQ(text(row(0)->getMember("nameLabel")), "甲");
    EXPECT_EQ(text(row(0)->getMember("demageLabel")), "300");
    EXPECT_EQ(text(row(0)->getMember("activeNum")), "1");
    EXPECT_EQ(text(row(2)->getMember("nameLabel")), "丙");
    EXPECT_EQ(rowPictures(), (std::vector<int>{0, 0, 902})) << "the stored item shows on its member";

    std::vector<int> shown;
    for (size_t s = 0; s < LegionRewardLayer::kPoolSlots; ++s) {
        ASSERT_NE(pool(s), nullptr) << s;
        shown.push_back(pool(s)->getItemCell()->getCardID());
    }
    // Six items meet five slots: the lowest five ids are shown and 906 has none.
    EXPECT_EQ(shown, (std::vector<int>{901, 902, 903, 904, 905}));
    // The first slot's name has a capital letter, the others do not.
    EXPECT_FALSE(slotShown("Item1"));
    EXPECT_TRUE(slotShown("item2")) << "902 is given";

    // The count shows from 2; an unknown item is traced and keeps its picture.
    auto* one = dynamic_cast<engine::LabelTTF*>(pool(0)->getItemCell()->getMember("num"));
    auto* three = dynamic_cast<engine::LabelTTF*>(pool(2)->getItemCell()->getMember("num"));
    ASSERT_NE(one, nullptr);
    ASSERT_NE(three, nullptr);
    EXPECT_FALSE(one->isVisible());
    EXPECT_TRUE(three->isVisible());
    EXPECT_EQ(three->getString(), "3");
    EXPECT_NE(std::find(g_traces.begin(), g_traces.end(), "unknow item :905"), g_traces.end());
    auto* unknownNum = dynamic_cast<engine::LabelTTF*>(pool(4)->getItemCell()->getMember("num"));
    ASSERT_NE(unknownNum, nullptr);
    EXPECT_EQ(unknownNum->getString(), "") << "nothing drawn for it";
    auto* picture = dynamic_cast<engine::Sprite*>(pool(4)->getItemCell()->getMember("_card_icon_sprite_"));
    auto* known = dynamic_cast<engine::Sprite*>(pool(3)->getItemCell()->getMember("_card_icon_sprite_"));
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(known, nullptr);
    engine::SpriteFrame* small = engine::SpriteFrameCache::getInstance()->spriteFrameByName("s904.png");
    EXPECT_TRUE(known->isFrameDisplayed(small));
    // The cell of the unknown item is first given 904, so that it has a known picture. Going back
    // to 905 must then change the id and leave that picture; without the detour, a kept picture
    // could not be told from one never set.
    LegionRewardItemCell* cell = pool(4)->getItemCell();
    cell->updateCell(904, 1);
    EXPECT_TRUE(picture->isFrameDisplayed(small));
    cell->updateCell(905, 1);
    EXPECT_EQ(cell->getCardID(), 905);
    EXPECT_TRUE(picture->isFrameDisplayed(small)) << "the picture it had is kept";
}

// One long sequence in which each step starts from what the last one left, so a step cannot be
// moved or removed without working out the expected lists again. Icons are looked up afresh for
// each drag.
TEST_F(LegionRewardTest, DraggingGivesSwapsMovesAndReturnsItems) {
    // A pool item onto an empty member.
    ASSERT_TRUE(dragTo(pool(0), 0));
    EXPECT_EQ(held(), (std::vector<uint32_t>{901, 0, 902}));
    EXPECT_EQ(rowPictures(), (std::vector<int>{901, 0, 902}));
    EXPECT_TRUE(slotShown("Item1"));
    EXPECT_FALSE(drag(pool(0), centreOf(rowIcon(1)))) << "an allocated pool item stays put";

    // Another pool item onto the same member: the first returns to the pool.
    ASSERT_TRUE(dragTo(pool(2), 0));
    EXPECT_EQ(held(), (std::vector<uint32_t>{903, 0, 902}));
    // 901 is back in the pool, 902 stays with 13, and 903 has gone to member 11 in row 0.
    EXPECT_EQ(recipients(), (std::vector<uint64_t>{0, 13, 11, 0, 0, 0}));
    EXPECT_FALSE(slotShown("Item1"));
    EXPECT_TRUE(slotShown("item3"));

    // Member to an empty member moves; member to member swaps.
    ASSERT_TRUE(dragTo(rowIcon(0), 1));
    EXPECT_EQ(held(), (std::vector<uint32_t>{0, 903, 902}));
    EXPECT_EQ(rowPictures(), (std::vector<int>{0, 903, 902}));
    // 901 goes to row 0 while row 1 holds 903. The next drag, from row 0 to row 1, exchanges them,
    // leaving 903 with member 11 and 901 with member 12.
    ASSERT_TRUE(dragTo(pool(0), 0));
    ASSERT_TRUE(dragTo(rowIcon(0), 1));
    EXPECT_EQ(held(), (std::vector<uint32_t>{903, 901, 902}));
    EXPECT_EQ(recipients(), (std::vector<uint64_t>{12, 13, 11, 0, 0, 0}));
    EXPECT_FALSE(drag(rowIcon(2), centreOf(rowIcon(0)))) << "a stored item cannot be picked";
    EXPECT_FALSE(drag(pool(1), centreOf(rowIcon(0)))) << "nor from the pool";

    // Lifted outside the table, beside a row's icon, on a stored row: back to
    // the pool, the source row empty.
    ASSERT_TRUE(drag(rowIcon(0), engine::Vec2(5000.0f, 5000.0f)));
    EXPECT_EQ(held(), (std::vector<uint32_t>{0, 901, 902}));
    EXPECT_EQ(recipients(), (std::vector<uint64_t>{12, 13, 0, 0, 0, 0}));
    ASSERT_TRUE(dragTo(pool(2), 0));
    // 903 is given to row 0 once more and lifted 300 units left of row 1's icon. Row 1 keeps its
    // 901, and 903 returns to the pool.
    ASSERT_TRUE(drag(rowIcon(0), centreOf(rowIcon(1)) - engine::Vec2(300.0f, 0.0f)));
    EXPECT_EQ(held(), (std::vector<uint32_t>{0, 901, 902}));
    // Row 2 holds the stored 902 and takes nothing: 901 goes back to the pool and leaves row 1
    // empty.
    ASSERT_TRUE(dragTo(rowIcon(1), 2));
    EXPECT_EQ(held(), (std::vector<uint32_t>{0, 0, 902}));
    EXPECT_EQ(recipients(), (std::vector<uint64_t>{0, 13, 0, 0, 0, 0}));
    EXPECT_EQ(rowPictures(), (std::vector<int>{0, 0, 902}));
    EXPECT_FALSE(drag(rowIcon(0), centreOf(rowIcon(1)))) << "an empty row has nothing to pick";
    // Also holds after the refused touches above: none of them leaves a drag open or the dragged
    // picture showing.
    EXPECT_FALSE(_panel->isDragging());
    EXPECT_FALSE(_panel->getDragCell()->isVisible());
}

TEST_F(LegionRewardTest, ConfirmSendsTheNewAllocationsAndTheReplyReloads) {
    // Dragged in the order 904, 901 on purpose: the request must list 901 first, so its order
    // cannot be that of the drags.
    ASSERT_TRUE(dragTo(pool(3), 0));  // 904 to 11
    ASSERT_TRUE(dragTo(pool(0), 1));  // 901 to 12
    // Button 1 confirms and button 2, pressed at the end, closes the panel.
    ASSERT_TRUE(press(_panel, 1));
    EXPECT_EQ(nth(kShare, 1), shareBytes({{12, 901, 1}, {11, 904, 1}})) << "ascending item id, 902 stored";
    EXPECT_NE(_panel->getParent(), nullptr) << "the panel stays";

    // Refused: the toast, and the reload drops the unconfirmed moves.
    clearToasts();
    // The server's list has not changed, so the reload brings back only the 902 of member 13; 901
    // and 904 are in the pool again.
    ASSERT_TRUE(deliver(guildReply(kShare, "ret: 1")));
    EXPECT_EQ(toasts(), std::vector<std::string>{"必须团长或副团长才能分配战利品"});
    EXPECT_EQ(held(), (std::vector<uint32_t>{0, 0, 902}));
    EXPECT_EQ(rowPictures(), (std::vector<int>{0, 0, 902}));

    // Nothing new: two requests without infos.
    ASSERT_TRUE(press(_panel, 1));
    ASSERT_TRUE(press(_panel, 1));
    EXPECT_EQ(nth(kShare, 2), shareBytes({}));
    EXPECT_EQ(nth(kShare, 3), shareBytes({}));
    ASSERT_TRUE(press(_panel, 2));
    EXPECT_EQ(_panel->getParent(), nullptr);
}

// The finger goes down on the old working copy and is lifted on the new one, so the drag must not
// hold on to anything the reload replaced.
TEST_F(LegionRewardTest, AReloadInTheMiddleOfADragLeavesNothingStale) {
    engine::Touch* touch = engine::Touch::create(1, centreOf(pool(0)));
    ASSERT_TRUE(pool(0)->ccTouchBegan(touch));
    EXPECT_TRUE(_panel->isDragging());
    EXPECT_TRUE(_panel->getDragCell()->isVisible());
    // A second finger during the drag is taken but starts nothing.
    engine::Touch* second = engine::Touch::create(2, centreOf(pool(3)));
    // The touch is accepted, so its lift arrives later too, and that must not count as a drop of
    // 904.
    EXPECT_TRUE(pool(3)->ccTouchBegan(second));

    // The new list shrinks three members to one and six items to one, so old row or item positions
    // beyond the first no longer exist.
    ASSERT_TRUE(deliver(guildReply("union_fb.union_copy_share_list",
                                   "id: 5001 copy_id: 1 items { baseid: 901 num: 1 } "
                                   "members { user_id: 11 user_name: '甲' damage_value: 300 }")));
    ASSERT_EQ(_panel->getTableView()->getNumberOfCells(), 1u);
    // The target is computed after the reload, from the row that exists now.
    touch->moveTo(centreOf(rowIcon(0)));
    pool(0)->ccTouchMoved(touch);
    pool(0)->ccTouchEnded(touch);
    EXPECT_EQ(held(), std::vector<uint32_t>{901}) << "dropped on the new copy";
    EXPECT_FALSE(_panel->isDragging());
    pool(3)->ccTouchEnded(second);  // the second finger's lift: nothing left to drop
    EXPECT_EQ(held(), std::vector<uint32_t>{901});
}

}  // namespace
