// The guild notice editor and the rules popup over loopback TCP, and the
// character count of typed texts: what is refused, what the gateway receives
// byte for byte, and the reply's toasts.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ArmyNoticeUi.h"
#include "ArmyRuleView.h"
#include "GuildPanelFixture.h"
#include "MyEditBox.h"
#include "union.pb.h"

namespace {

using loopservers::guildReply;

std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

// The count of the bytes as a zero-terminated text in a buffer of exactly
// their size plus the terminator, so a read past it is caught.
int countOf(const std::string& bytes) {
    std::unique_ptr<char[]> text(new char[bytes.size() + 1]);
    std::memcpy(text.get(), bytes.data(), bytes.size());
    text[bytes.size()] = '\0';
    return guild::GetUtf8StrLen(text.get());
}

TEST(GetUtf8StrLen, CountsCharactersNotBytes) {
    const struct {
        std::string text;
        int count;
    } cases[] = {
        {"", 0},
        {"abc123", 6},
        {repeated("军", 50), 50},
        {"αβγδ", 4},                // Greek: two bytes each
        {"Привет", 6},              // Cyrillic
        {"a\xF0\x9F\x98\x80z", 3},  // an emoji is one
        {"\x80\xBF"
         "a",
         1},                    // stray continuation bytes count none
        {"ab\xE5\x86", 2},      // a three-byte sequence cut short ends the count
        {"ab\xF0\x9F\x98", 2},  // a four-byte one too
        {"a\xC3", 1},           // a lead byte at the very end
        {"\xE5\x86\x9B"
         "b\xE5\x86",
         2},  // whole characters before the cut still count
    };
    for (const auto& c : cases) {
        EXPECT_EQ(countOf(c.text), c.count) << c.text;
    }
    EXPECT_EQ(guild::GetUtf8StrLen(nullptr), 0);
}

class ArmyNoticeUiTest : public GuildPanelTest {
  protected:
    static std::string publishBytes(const std::string& content) {
        Union::union_publish request;
        request.set_content(content);
        return request.SerializeAsString();
    }
};

TEST_F(ArmyNoticeUiTest, OpensOnTheStoredNoticeWithTheKeyboardUp) {
    ASSERT_TRUE(
        deliver(guildReply("Union.union_info", "union_id: 77 union_notice: \"今晚八点军团副本集合。\"")));
    auto* editor = openCentred<ArmyNoticeUi>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getEventLockMode(), engine::Node::EVENT_LOCK_ALL);
    MyEditBox* box = editor->getEditBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getText(), "今晚八点军团副本集合。");
    EXPECT_TRUE(box->isEditing()) << "the keyboard opened at once";
    EXPECT_EQ(box->getPlaceHolder(), "");
    EXPECT_EQ(box->getMaxLength(), 0);

    // A draft not published is gone when the editor opens again.
    box->testTypeText("草稿");
    box->testPressReturn();
    EXPECT_EQ(box->getText(), "今晚八点军团副本集合。草稿");
    editor->retain();
    ASSERT_TRUE(press(editor, ArmyNoticeUi::kCloseTag));
    EXPECT_EQ(editor->getParent(), nullptr);
    EXPECT_EQ(editor->getEventLockMode(), engine::Node::EVENT_LOCK_NORMAL);
    editor->release();
    editor = openCentred<ArmyNoticeUi>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getEditBox()->getText(), "今晚八点军团副本集合。");
}

// Refused notices keep the editor open with the text as typed and send
// nothing: the first publication the gateway receives is the 50-character
// one, and the editor closes after it.
TEST_F(ArmyNoticeUiTest, ANoticeIsPublishedWhenItPassesTheFilterAndFitsFiftyCharacters) {
    auto* editor = openCentred<ArmyNoticeUi>();
    ASSERT_NE(editor, nullptr);
    MyEditBox* box = editor->getEditBox();
    box->testPressReturn();  // the keyboard closed

    const struct {
        std::string text;
        std::string toast;
    } refusals[] = {
        {"", "输入存在非法字符"},
        {"集合\xF0\x9F\x98\x80", "输入存在非法字符"},
        {repeated("军", 51), "公告长度不能超过50个字哦"},
        {repeated("a", 51), "公告长度不能超过50个字哦"},
    };
    for (const auto& r : refusals) {
        box->setText(r.text);
        clearToasts();
        ASSERT_TRUE(press(editor, ArmyNoticeUi::kPublishTag));
        EXPECT_EQ(toasts(), std::vector<std::string>{r.toast}) << r.text;
        EXPECT_EQ(ZovGuiManager::getPanel<ArmyNoticeUi>(), editor) << "stays open";
        EXPECT_EQ(box->getText(), r.text);
    }

    const std::string notice = repeated("军", 50);
    ASSERT_EQ(notice.size(), 150u);
    box->setText(notice);
    clearToasts();
    ASSERT_TRUE(press(editor, ArmyNoticeUi::kPublishTag));
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(ZovGuiManager::getPanel<ArmyNoticeUi>(), nullptr) << "closed";
    EXPECT_EQ(nth("Union.union_publish", 1), publishBytes(notice));

    for (const auto& reply : {std::make_pair(0, "发布成功"), std::make_pair(1, "权限不足")}) {
        clearToasts();
        ASSERT_TRUE(deliver(guildReply("Union.union_publish", "ret: " + std::to_string(reply.first))));
        EXPECT_EQ(toasts(), std::vector<std::string>{reply.second});
    }

    // Greek letters count one each: fifty of them (100 bytes) pass.
    editor = openCentred<ArmyNoticeUi>();
    ASSERT_NE(editor, nullptr);
    editor->getEditBox()->setText(repeated("λ", 50));
    ASSERT_TRUE(press(editor, ArmyNoticeUi::kPublishTag));
    EXPECT_EQ(nth("Union.union_publish", 2), publishBytes(repeated("λ", 50)));
}

TEST_F(ArmyNoticeUiTest, TheRulesCloseOnAnyButton) {
    for (int tag : {1, -1}) {
        auto* rules = openCentred<ArmyRuleView>();
        ASSERT_NE(rules, nullptr);
        EXPECT_EQ(rules->getEventLockMode(), engine::Node::EVENT_LOCK_ALL);
        rules->retain();
        ASSERT_TRUE(press(rules, tag)) << tag;
        EXPECT_EQ(rules->getParent(), nullptr) << tag;
        EXPECT_EQ(ZovGuiManager::getPanel<ArmyRuleView>(), nullptr) << tag;
        EXPECT_EQ(rules->getEventLockMode(), engine::Node::EVENT_LOCK_NORMAL) << tag;
        rules->release();
    }
}

}  // namespace
