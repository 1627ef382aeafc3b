// The member confirmation over loopback TCP: an appointment checked for
// membership before rank, what the gateway receives byte for byte, and the
// confirmation and the action popup after each answer.
#include <string>
#include <utility>
#include <vector>

#include "GuildPanelFixture.h"
#include "GuildSmallControl.h"
#include "GuildTips.h"
#include "engine/nodes/Node.h"
#include "union.pb.h"

namespace {

class GuildTipsTest : public GuildPanelTest {
  protected:
    void SetUp() override {
        GuildPanelTest::SetUp();
        Union::union_member members;
        for (const auto& [id, title] : {std::pair<uint64_t, uint32_t>{11, 1}, {12, 2}, {13, 3}, {14, 4}}) {
            Union::union_member_info* m = members.add_members();
            m->set_user_id(id);
            m->set_title(title);
        }
        getLegionData()->updateUnionMember(members);
        _parent = engine::Node::create();
        _parent->retain();
    }
    void TearDown() override {
        _parent->release();
        GuildPanelTest::TearDown();
    }
    GuildTips* confirmation(uint64_t target) {
        GuildTips* tips = GuildTips::create();
        _parent->addChild(tips);
        tips->setPanelUsage(2);
        tips->setUserId(target);
        tips->updateBaseInfo();
        return tips;
    }
    static std::string appointBytes(uint64_t id, uint32_t title) {
        Union::union_appoint request;
        request.set_member_id(id);
        request.set_title(title);
        return request.SerializeAsString();
    }
    engine::Node* _parent = nullptr;
};

TEST_F(GuildTipsTest, TheSameRankIsRefusedAndTheConfirmationStays) {
    const struct {
        uint64_t target;
        int tag;
        const char* toast;
    } cases[] = {
        {12, 1, "任命失败，该成员已经是副团长"},
        {13, 2, "任命失败，该成员已经是精英"},
        {14, 3, "任命失败，该成员已经是普通成员"},
    };
    for (const auto& c : cases) {
        clearToasts();
        GuildTips* tips = confirmation(c.target);
        tips->assign(c.tag);
        EXPECT_EQ(toasts(), std::vector<std::string>{c.toast});
        EXPECT_EQ(tips->getParent(), _parent) << "stays open";
        tips->removeFromParent();
    }
    // The first appointment the gateway receives is the one that passed.
    GuildTips* tips = confirmation(14);
    tips->assign(1);
    EXPECT_EQ(nth(Union::union_appoint().GetTypeName(), 1), appointBytes(14, 2));
    EXPECT_EQ(tips->getParent(), nullptr);
}

TEST_F(GuildTipsTest, ADepartedMemberIsRefusedAndTheConfirmationCloses) {
    GuildTips* tips = confirmation(99);
    tips->assign(3);
    EXPECT_EQ(toasts(), std::vector<std::string>{"任命失败，该成员不属于本军团"});
    EXPECT_EQ(tips->getParent(), nullptr);
    EXPECT_TRUE(received(Union::union_appoint().GetTypeName()).empty());
}

TEST_F(GuildTipsTest, ExpelAndLeaveSendAtOnceAndClose) {
    GuildTips* kick = confirmation(13);
    kick->clickKnick(nullptr, 0);
    Union::union_kick expected;
    expected.set_member_id(13);
    EXPECT_EQ(nth(Union::union_kick().GetTypeName(), 1), expected.SerializeAsString());
    EXPECT_EQ(kick->getParent(), nullptr);

    GuildTips* quit = confirmation(0);
    quit->clickQuit(nullptr, 0);
    ASSERT_TRUE(_gateway->waitForProto(Union::union_quit().GetTypeName(), 3000, 1));
    EXPECT_EQ(received(Union::union_quit().GetTypeName()), std::vector<std::string>{""}) << "no field set";
    EXPECT_EQ(quit->getParent(), nullptr);
}

}  // namespace
