// The guild's applications and their settings over loopback TCP, on the
// layouts of assets/layout/: the list opened from the member page as the
// gateway's replies fill it, accept against the level's member limit, refuse,
// refuse all and close, byte for byte; who may open the settings; the
// settings boxes' checks, resets and what they send.
#include <cstdint>
#include <string>
#include <vector>

#include "ArmyMainUi.h"
#include "GuildApplyCell.h"
#include "GuildApplyList.h"
#include "GuildApplySet.h"
#include "GuildMemberList.h"
#include "GuildPanelFixture.h"
#include "Guild_position.pb.h"
#include "MyEditBox.h"
#include "PanelCacheData.h"
#include "SceneMainCharacter.h"
#include "ZovGuiManager.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/TableView.h"
#include "union.pb.h"

namespace {

using loopservers::guildReply;

const std::string kHandle = Union::union_apply_handle().GetTypeName();
const std::string kSet = Union::union_apply_set().GetTypeName();
const std::string kMember = Union::union_member().GetTypeName();

class GuildApplyTest : public GuildPanelTest {
  protected:
    void SetUp() override {
        GuildPanelTest::SetUp();
        // The leader and the vice leader may set the requirements; an elite not.
        ZovTest::loadWholeTable(tbx::Guild_position(), R"(
            datas { tbxid: 1 id: 1 positionName: "团长" require: 1 }
            datas { tbxid: 2 id: 2 positionName: "副团长" require: 0 }
            datas { tbxid: 3 id: 3 positionName: "精英" require: 1 }
            datas { tbxid: 4 id: 4 positionName: "成员" require: 0 })");
        PanelCacheData::instance()->clearPanelCacheData();
        _self = SceneMainCharacter::instance()->GetMainData()->charid;
    }
    void TearDown() override {
        for (const char* name : {"GuildApplySet", "GuildApplyList", "GuildMemberList", "ArmyMainUi"}) {
            if (Panel* panel = GuiManager::instance()->getPanel(name)) {
                panel->removeFromParent();
            }
        }
        removePanels({"GuildApplySet", "GuildApplyList", "GuildMemberList", "ArmyMainUi"});
        PanelCacheData::instance()->clearPanelCacheData();
        GuildPanelTest::TearDown();
    }

    // The guild of that level with `members` members, the player the first
    // of them with that title.
    void deliverGuild(uint32_t level, int members, uint32_t title, const std::string& extra = "") {
        ASSERT_TRUE(deliver(guildReply("Union.union_info",
                                       "union_id: 77 union_level: " + std::to_string(level) + " " + extra)));
        std::string text =
            "members { user_id: " + std::to_string(_self) + " title: " + std::to_string(title) + " } ";
        for (int i = 1; i < members; ++i) {
            text += "members { user_id: " + std::to_string(7000 + i) + " title: 4 } ";
        }
        ASSERT_TRUE(deliver(guildReply("Union.union_member", text)));
    }

    // The list as the member page's applications button opens it over the
    // main screen.
    GuildApplyList* openList() {
        auto* main = dynamic_cast<ArmyMainUi*>(ZovGuiManager::registry()->createPanel("ArmyMainUi", true));
        EXPECT_NE(main, nullptr);
        if (main == nullptr) {
            return nullptr;
        }
        engine::Director::getInstance()->getRunningScene()->addChild(main);
        main->click(2);
        EXPECT_NE(main->getMemberList(), nullptr);
        if (main->getMemberList() == nullptr) {
            return nullptr;
        }
        main->getMemberList()->clickJoinGuild(nullptr, 0);
        auto* list = ZovGuiManager::getPanel<GuildApplyList>();
        EXPECT_NE(list, nullptr);
        EXPECT_EQ(list != nullptr ? list->getParent() : nullptr, main);
        return list;
    }

    // Each row's user id, level, name and fight texts, in table order.
    static std::vector<std::string> rows(GuildApplyList* list) {
        std::vector<std::string> out;
        engine::TableView* table = list->getTableView();
        if (table == nullptr) {
            return out;
        }
        for (unsigned i = 0; i < list->numberOfCellsInTableView(table); ++i) {
            auto* row = dynamic_cast<GuildApplyCell*>(
                list->tableCellAtIndex(table, i)->getChildByTag(GuildApplyList::kCellTag));
            std::string line = row != nullptr ? std::to_string(row->getUserId()) : "none";
            if (row != nullptr) {
                for (const std::string& text : shownTexts(row)) {
                    line += " " + text;
                }
            }
            out.push_back(line);
        }
        return out;
    }
    static GuildApplyCell* row(GuildApplyList* list, unsigned i) {
        return dynamic_cast<GuildApplyCell*>(
            list->tableCellAtIndex(list->getTableView(), i)->getChildByTag(GuildApplyList::kCellTag));
    }

    static std::string handle(uint64_t member, uint32_t type) {
        Union::union_apply_handle request;
        if (member != 0) {
            request.set_member_id(member);
        }
        request.set_type(type);
        return request.SerializeAsString();
    }

    // The plain toasts (type 0) queued since the last clear.
    static std::vector<std::string> plainToasts() {
        std::vector<std::string> out;
        for (const notifymanager::MessageInfo& m : notifymanager::instance()->waiting()) {
            if (m.type == notifymanager::Notify0) {
                out.push_back(m.text);
            }
        }
        return out;
    }

    // The settings opened from the list, as the leader.
    GuildApplySet* openSettings(GuildApplyList* list) {
        list->clickSet(nullptr, 0);
        auto* settings = ZovGuiManager::getPanel<GuildApplySet>();
        EXPECT_NE(settings, nullptr);
        if (settings != nullptr) {
            EXPECT_EQ(settings->getParent(), list);
            EXPECT_NE(settings->getFightBox(), nullptr);
            EXPECT_NE(settings->getLevelBox(), nullptr);
        }
        return settings;
    }

    uint64_t _self = 0;
};

TEST_F(GuildApplyTest, TheListShowsTheCountAndOneRowPerApplicationInReplyOrder) {
    deliverGuild(1, 12, 1);
    GuildApplyList* list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(shows(list, "12/20")) << "memberMax of level 1";
    ASSERT_TRUE(_gateway->waitForProto(Union::union_apply_list().GetTypeName(), 3000, 2));
    const uint64_t big = 0xF000000000000001ULL;
    ASSERT_TRUE(
        deliver(guildReply("Union.union_apply_list",
                           "infos { user_id: 9021 name: \"云起\" level: 19 fight_capacity: 9100 } "
                           "infos { user_id: " +
                               std::to_string(big) + " name: \"方舟\" level: 16 fight_capacity: 7200 }")));
    EXPECT_EQ(rows(list), (std::vector<std::string>{"9021 19 云起 9100 同意 拒绝",
                                                    std::to_string(big) + " 16 方舟 7200 同意 拒绝"}))
        << "redrawn as the reply is stored";
    ASSERT_TRUE(deliver(guildReply("Union.union_apply_list", "")));
    EXPECT_TRUE(rows(list).empty());
}

TEST_F(GuildApplyTest, AcceptRefuseRefuseAllAndCloseSendTheirRequests) {
    deliverGuild(1, 19, 1);
    GuildApplyList* list = openList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(deliver(guildReply("Union.union_apply_list", "infos { user_id: 9021 name: \"云起\" }")));
    GuildApplyCell* first = row(list, 0);
    ASSERT_NE(first, nullptr);
    clearToasts();
    first->clickReceive(nullptr, 0);
    EXPECT_EQ(nth(kHandle, 1), handle(9021, 1)) << "19 of 20: accepted";
    first->clickRefuse(nullptr, 0);
    EXPECT_EQ(nth(kHandle, 2), handle(9021, 2));
    list->clickRefuse(nullptr, 0);
    EXPECT_EQ(nth(kHandle, 3), handle(0, 3)) << "no member id";
    EXPECT_TRUE(toasts().empty());

    // A full guild: the toast, nothing sent; refuse still goes.
    deliverGuild(1, 20, 1);
    first = row(list, 0);
    ASSERT_NE(first, nullptr);
    first->clickReceive(nullptr, 0);
    EXPECT_EQ(toasts(), std::vector<std::string>{"军团成员数量已达到上限"});
    first->clickRefuse(nullptr, 0);
    EXPECT_EQ(nth(kHandle, 4), handle(9021, 2));
    EXPECT_EQ(received(kHandle).size(), 4u) << "the full guild's accept sent nothing";

    // Close: the list goes and the members are asked for again.
    const size_t membersBefore = received(kMember).size();
    list->clickClose(nullptr, 0);
    EXPECT_EQ(list->getParent(), nullptr);
    EXPECT_EQ(nth(kMember, membersBefore + 1), "");
}

TEST_F(GuildApplyTest, TheSettingsOpenByThePositionsRight) {
    const struct {
        uint32_t title;
        bool opens;
    } cases[] = {{1, true}, {2, false}, {3, true}, {4, true}};  // a member's title is not checked
    GuildApplyList* list = openList();
    ASSERT_NE(list, nullptr);
    for (const auto& c : cases) {
        if (Panel* open = GuiManager::instance()->getPanel("GuildApplySet")) {
            open->removeFromParent();
        }
        removePanels({"GuildApplySet"});
        deliverGuild(1, 2, c.title);
        clearToasts();
        list->clickSet(nullptr, 0);
        GuildApplySet* settings = ZovGuiManager::getPanel<GuildApplySet>();
        EXPECT_EQ(settings != nullptr && settings->getParent() == list, c.opens) << c.title;
        EXPECT_EQ(toasts(),
                  c.opens ? std::vector<std::string>{} : std::vector<std::string>{"只有军团长可以设置"})
            << c.title;
    }
}

TEST_F(GuildApplyTest, TheBoxesShowTheStoredRequirementsAndKeepWhatIsTyped) {
    deliverGuild(1, 2, 1, "union_require_level: 100 union_require_fight: 4294967");
    GuildApplyList* list = openList();
    ASSERT_NE(list, nullptr);
    GuildApplySet* settings = openSettings(list);
    ASSERT_NE(settings, nullptr);
    MyEditBox* fight = settings->getFightBox();
    MyEditBox* level = settings->getLevelBox();
    EXPECT_EQ(fight->getMaxLength(), 7);
    EXPECT_EQ(level->getMaxLength(), 2);
    EXPECT_EQ(level->getText(), "100") << "a stored 100 is shown whole";
    EXPECT_EQ(fight->getText(), "4294967");
    fight->setText("120");
    list->clickSet(nullptr, 0);
    EXPECT_EQ(fight->getText(), "120") << "the boxes are made once";
    fight->setText("9999999");
    settings->clickSure(nullptr, 0);
    Union::union_apply_set expected;
    expected.set_level(100);
    expected.set_fight_capacity(9999999);
    EXPECT_EQ(nth(kSet, 1), expected.SerializeAsString()) << "a shown 100 saves";
    EXPECT_EQ(settings->getParent(), nullptr) << "saving closes";
}

TEST_F(GuildApplyTest, SaveChecksTheLengthsOfStoredTexts) {
    deliverGuild(1, 2, 1);
    GuildApplyList* list = openList();
    ASSERT_NE(list, nullptr);
    // Texts longer than typing allows come from the stored record.
    const struct {
        const char* level;
        const char* fight;
        const char* toast;
    } cases[] = {
        {"101", "100", "等级不可以超过100"},
        {"1000", "100", "等级不可以超过100"},
        {"10", "99999999", "战斗力长度不可以超过7位"},
        {"10", "4294967295", "战斗力长度不可以超过7位"},
        {"1000", "99999999", "战斗力长度不可以超过7位"},  // the fight value's length first
    };
    for (const auto& c : cases) {
        if (Panel* open = GuiManager::instance()->getPanel("GuildApplySet")) {
            open->removeFromParent();
        }
        removePanels({"GuildApplySet"});
        ASSERT_TRUE(deliver(guildReply("Union.union_info", std::string("union_id: 77 union_level: 1 ") +
                                                               "union_require_level: " + c.level +
                                                               " union_require_fight: " + c.fight)));
        GuildApplySet* settings = openSettings(list);
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->getLevelBox()->getText(), c.level);
        EXPECT_EQ(settings->getFightBox()->getText(), c.fight);
        clearToasts();
        settings->clickSure(nullptr, 0);
        EXPECT_EQ(toasts(), std::vector<std::string>{c.toast}) << c.level << " / " << c.fight;
        EXPECT_EQ(settings->getParent(), list) << "stays open";
        EXPECT_EQ(settings->getLevelBox()->getText(), c.level) << "kept";
    }
    pumpFor(100);
    EXPECT_TRUE(received(kSet).empty());
}

TEST_F(GuildApplyTest, SaveChecksTheDigitsAndResetsWhatFails) {
    deliverGuild(1, 2, 1);
    GuildApplyList* list = openList();
    ASSERT_NE(list, nullptr);
    const struct {
        const char* fight;
        const char* level;
        std::vector<std::string> plainToasts;  // the digit check's (type 0)
        const char* fightAfter;
        const char* levelAfter;
    } cases[] = {
        {"100", "", {"信息并不完整"}, "100", "0"},
        {"1a", "10", {"包含非法字符"}, "0", "10"},
        // Only the fight text's toast; the level is reset without one.
        {"1a", "x", {"包含非法字符"}, "0", "0"},
        {"", "2b", {"信息并不完整"}, "0", "0"},
        {"50", "-1", {"包含非法字符"}, "50", "0"},
        {"１", "10", {"包含非法字符"}, "0", "10"},
    };
    for (const auto& c : cases) {
        GuildApplySet* settings = openSettings(list);
        ASSERT_NE(settings, nullptr);
        settings->getFightBox()->setText(c.fight);
        settings->getLevelBox()->setText(c.level);
        clearToasts();
        settings->clickSure(nullptr, 0);
        EXPECT_TRUE(toasts().empty()) << c.fight << " / " << c.level;
        EXPECT_EQ(plainToasts(), c.plainToasts) << c.fight << " / " << c.level;
        EXPECT_EQ(settings->getFightBox()->getText(), c.fightAfter) << c.fight;
        EXPECT_EQ(settings->getLevelBox()->getText(), c.levelAfter) << c.level;
        EXPECT_EQ(settings->getParent(), list) << "stays open";
    }
    pumpFor(100);
    EXPECT_TRUE(received(kSet).empty());

    // The clear button, then a level of 99 and a fight value of 0 are sent.
    GuildApplySet* settings = openSettings(list);
    ASSERT_NE(settings, nullptr);
    settings->clickClear(nullptr, 0);
    EXPECT_EQ(settings->getFightBox()->getText(), "0");
    EXPECT_EQ(settings->getLevelBox()->getText(), "0");
    settings->getLevelBox()->setText("99");
    settings->clickSure(nullptr, 0);
    Union::union_apply_set expected;
    expected.set_level(99);
    expected.set_fight_capacity(0);
    EXPECT_EQ(nth(kSet, 1), expected.SerializeAsString());
}

TEST_F(GuildApplyTest, EditingEmptiesZerosAndRefillsAnEmptyBox) {
    deliverGuild(1, 2, 1, "union_require_level: 0 union_require_fight: 500");
    GuildApplyList* list = openList();
    ASSERT_NE(list, nullptr);
    GuildApplySet* settings = openSettings(list);
    ASSERT_NE(settings, nullptr);
    MyEditBox* level = settings->getLevelBox();
    MyEditBox* fight = settings->getFightBox();
    ASSERT_TRUE(level->testBeginEditing());
    EXPECT_EQ(level->getText(), "") << "a lone 0 is emptied";
    level->testPressReturn();
    EXPECT_EQ(level->getText(), "0") << "left empty: 0 again";
    level->setText("000");
    ASSERT_TRUE(level->testBeginEditing());
    EXPECT_EQ(level->getText(), "");
    level->testTypeText("153");
    level->testPressReturn();
    EXPECT_EQ(level->getText(), "15") << "two characters typed at most";
    ASSERT_TRUE(fight->testBeginEditing());
    EXPECT_EQ(fight->getText(), "500") << "other texts stay";
    fight->testPressReturn();
    EXPECT_EQ(fight->getText(), "500");
}

}  // namespace
