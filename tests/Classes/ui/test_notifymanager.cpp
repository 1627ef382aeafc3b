// Toasts under the virtual clock: the queue of three, the half-second timer,
// the bulletin's place and motion on the top UI layer, the error-code texts
// from a real `errorcode` table, the lasting centre tip, and callers on
// several threads.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "TableCatalogue.h"
#include "TableMgr.h"
#include "UiTestSupport.h"
#include "XMLParser.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "errorcode.pb.h"
#include "notifymanager.h"
#include "support/PngFixture.h"
#include "support/TableText.h"

namespace {

// The length of one frame. Times measured by stepping are multiples of it, which is why the checks
// allow two frames either way.
constexpr double kStep = 1.0 / 60.0;

// Loads the table `errorcode` of the program from protobuf text.
void loadErrorCodes(const std::string& text) {
    // The text becomes the bytes that a table file would hold. The small XML document only names
    // the table and a path; no file is read, because the callback supplies the bytes itself.
    const std::string bytes = ZovTest::tableBytesFromText("errorcode", text);
    Zov::XMLParser doc;
    doc.load_from_string("<tbx><file name=\"pb.errorcode\" path=\"e.tbx\"/></tbx>");
    tbx::mgr loader;
    loader.loadconfig(doc);
    loader.load_table("pb.errorcode", tbx::tables::errorcode,
                      [&bytes](const std::string&, unsigned char*& buffer, int& length) {
                          // The bytes are copied into a new[] array and handed out through the
                          // reference, so the loader does not depend on the local string.
                          buffer = new unsigned char[bytes.size()];
                          std::copy(bytes.begin(), bytes.end(), buffer);
                          length = static_cast<int>(bytes.size());
                      });
}

class NotifyManagerTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::Image* image = fixtureImage({"WWWW", "WWWW"});
        engine::Texture2D* texture = engine::Texture2D::createWithImage(image, "warning_bg");
        image->release();
        // The frame claims 200 x 60 although the picture behind it is only 4 x 2. Bulletins take
        // their size from the frame, so the label's centre is expected at (100, 30).
        engine::SpriteFrame* frame = engine::SpriteFrame::create(texture, engine::Rect(0, 0, 200, 60), false,
                                                                 engine::Vec2(), engine::Size(200, 60));
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, "warning_bg.png");
        m_manager = notifymanager::instance();
    }
    void TearDown() override {
        // The manager goes first, while the scheduler that its timer runs on still exists.
        notifymanager::destroyInstance();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        UiFixture::TearDown();
    }

    // The bulletins on the top UI layer, in the order added.
    std::vector<engine::Sprite*> bulletins() const {
        std::vector<engine::Sprite*> found;
        for (engine::Node* child : m_registry->getTopUILayer()->getChildren()) {
            // The z-order is the mark of a bulletin, and the cast below relies on it: a child with
            // this value is taken to be a sprite.
            if (child->getZOrder() == notifymanager::kBulletinZ) {
                found.push_back(static_cast<engine::Sprite*>(child));
            }
        }
        return found;
    }
    static std::string textOf(engine::Node* bulletin) {
        // The label is expected as the first child; at() throws if a bulletin has none.
        return static_cast<engine::LabelTTF*>(bulletin->getChildren().at(0))->getString();
    }
    // Steps frame by frame until a new bulletin appears (at most `limit` s);
    // returns the time waited, or a negative value.
    double untilNewBulletin(double limit) {
        // Only a growing number of bulletins counts as a new one, so a wait should be shorter than
        // the life of those already shown.
        const size_t before = bulletins().size();
        for (double t = 0.0; t <= limit; t += kStep) {
            advance(kStep);
            if (bulletins().size() > before) {
                return t + kStep;
            }
        }
        // Negative means that nothing came in time. Callers compare with 0.0 and need no separate
        // flag.
        return -1.0;
    }

    notifymanager* m_manager = nullptr;
};

TEST_F(NotifyManagerTest, FiveInOneFrameShowTheLastThreeHalfASecondApartInOrder) {
    for (const char* text : {"a", "b", "c", "d", "e"}) {
        m_manager->showmsg(text, notifymanager::Notify2, 0.0f);
    }
    // The queue holds three; each further message pushes out the oldest, so a and b are gone
    // before anything is shown.
    ASSERT_EQ(3u, m_manager->waiting().size());
    EXPECT_EQ("c", m_manager->waiting().front().text);

    ASSERT_GT(untilNewBulletin(0.6), 0.0);
    for (int i = 0; i < 2; ++i) {
        const double gap = untilNewBulletin(0.6);
        // One message is taken at each half-second tick, so the three never appear in the same
        // frame.
        EXPECT_NEAR(0.5, gap, 2 * kStep);
    }
    const std::vector<engine::Sprite*> shown = bulletins();
    ASSERT_EQ(3u, shown.size());
    EXPECT_EQ("c", textOf(shown[0]));
    EXPECT_EQ("d", textOf(shown[1]));
    EXPECT_EQ("e", textOf(shown[2]));
    EXPECT_LT(untilNewBulletin(1.0), 0.0) << "the queue is empty";
}

TEST_F(NotifyManagerTest, TheBulletinSitsOnTheTopLayerInTheToastStyle) {
    m_manager->showmsg("钻石不足", notifymanager::Notify2, 0.0f);
    ASSERT_GT(untilNewBulletin(0.6), 0.0);
    engine::Sprite* bulletin = bulletins().at(0);
    EXPECT_EQ(m_registry->getTopUILayer(), bulletin->getParent());
    EXPECT_FLOAT_EQ(320.0f, bulletin->getPosition().x);
    // Seven tenths of the 960 high screen is 672, and 320 is the middle of its width of 640.
    EXPECT_FLOAT_EQ(0.7f * 960.0f, bulletin->getPosition().y);
    auto* label = static_cast<engine::LabelTTF*>(bulletin->getChildren().at(0));
    EXPECT_EQ("钻石不足", label->getString());
    EXPECT_EQ("HYb9gj.ttf", label->getFontName());
    EXPECT_FLOAT_EQ(30.0f, label->getFontSize());
    EXPECT_TRUE(label->isStrokeEnabled());
    EXPECT_FLOAT_EQ(2.0f, label->getStrokeSize());
    // The channels cannot be negative, so a sum of 0 means that each is 0: the stroke is black.
    EXPECT_EQ(0, label->getStrokeColor().r + label->getStrokeColor().g + label->getStrokeColor().b);
    EXPECT_EQ(255, label->getColor().r);
    EXPECT_EQ(255, label->getColor().g);
    EXPECT_EQ(255, label->getColor().b);
    EXPECT_FLOAT_EQ(100.0f, label->getPosition().x);
    EXPECT_FLOAT_EQ(30.0f, label->getPosition().y);
}

TEST_F(NotifyManagerTest, ADelayedToastWaitsShowsRisesFadesAndGoes) {
    m_manager->showmsg("later", notifymanager::Notify4, 2.0f);
    ASSERT_GT(untilNewBulletin(0.6), 0.0);
    engine::Sprite* bulletin = bulletins().at(0);
    // The bulletin is read again after it has left the layer, and without this reference it could
    // be freed by then.
    bulletin->retain();
    // Counted from the bulletin's appearance, the checks fall at 1.9, 2.1, 2.95, 3.25 and 3.55 s.
    // With a delay of 2 s that is hidden, visible, still at rest just before its second is over,
    // rising and fading, and gone.
    advance(1.9);
    EXPECT_FALSE(bulletin->isVisible()) << "hidden for the delay";
    advance(0.2);
    EXPECT_TRUE(bulletin->isVisible());
    advance(0.85);
    EXPECT_TRUE(bulletin->isVisible());
    EXPECT_FLOAT_EQ(0.7f * 960.0f, bulletin->getPosition().y) << "still for the second shown";
    EXPECT_EQ(255, bulletin->getOpacity());
    advance(0.3);
    EXPECT_GT(bulletin->getPosition().y, 0.7f * 960.0f);
    EXPECT_LT(bulletin->getOpacity(), 255);
    EXPECT_NE(nullptr, bulletin->getParent());
    advance(0.3);
    EXPECT_EQ(nullptr, bulletin->getParent()) << "removed after rising";
    // It rises from 0.7 to 0.85 of the height, from 672 to 816, and ends fully transparent.
    EXPECT_NEAR(0.85f * 960.0f, bulletin->getPosition().y, 0.5f);
    EXPECT_EQ(0, bulletin->getOpacity());
    bulletin->release();
}

TEST_F(NotifyManagerTest, KindSevenIsDroppedAndTheNextComesOneTickLater) {
    m_manager->showmsg("ok", notifymanager::Notify2, 0.0f);
    m_manager->showmsg("unseen", static_cast<notifymanager::eNotifyType>(7), 0.0f);
    m_manager->showmsg("next", notifymanager::Notify2, 0.0f);
    ASSERT_GT(untilNewBulletin(0.6), 0.0);
    // The unknown kind uses up its own tick without showing anything, so the gap is two ticks of
    // 0.5 s. The first bulletin is still on the layer then, which is why two are counted.
    EXPECT_NEAR(1.0, untilNewBulletin(1.2), 2 * kStep);
    ASSERT_EQ(2u, bulletins().size());
    EXPECT_EQ("next", textOf(bulletins()[1]));
}

TEST_F(NotifyManagerTest, AMissingBackgroundFrameDropsTheToast) {
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("warning_bg.png");
    m_manager->showmsg("lost", notifymanager::Notify2, 0.0f);
    EXPECT_LT(untilNewBulletin(0.6), 0.0);
    // The message left the queue when its tick came, so it is not tried again once the frame is
    // back.
    EXPECT_TRUE(m_manager->waiting().empty()) << "taken and dropped";
}

TEST_F(NotifyManagerTest, ErrorStatesGiveTheirFixedTexts) {
    // States without a text of their own, here 9 and -1, give an empty message that is queued all
    // the same.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "金币不足"}, {1, "英雄等级不足"}, {2, "操作成功"}, {3, "道具不足"}, {9, ""}, {-1, ""}};
    for (const auto& [state, text] : cases) {
        // Empties the queue for each case; otherwise earlier messages would still be waiting and
        // the count of 1 would fail.
        m_manager->clear();
        m_manager->showErrorMsgByErrorState(state);
        ASSERT_EQ(1u, m_manager->waiting().size());
        EXPECT_EQ(text, m_manager->waiting()[0].text) << state;
        EXPECT_EQ(notifymanager::Notify2, m_manager->waiting()[0].type);
        EXPECT_EQ(0.0f, m_manager->waiting()[0].delay);
    }
    m_manager->clear();
    m_manager->showErrorMsgByErrorState(9);
    ASSERT_GT(untilNewBulletin(0.6), 0.0) << "state 9 shows an empty bulletin";
    EXPECT_EQ("", textOf(bulletins()[0]));
}

TEST_F(NotifyManagerTest, ErrorCodeTextsAreFilledNeverFormatted) {
    // The rows hold one placeholder, two placeholders, and a mix with other percent signs that a
    // printf call would act on.
    loadErrorCodes(R"(datas { tbxid: 1 id: 1 alertCn: "玩家%s不在线" }
                      datas { tbxid: 2 id: 2 alertCn: "%s 送给 %s" }
                      datas { tbxid: 3 id: 3 alertCn: "第%d关 %n %x %s 100%%" })");
    struct Case {
        int code;
        const char* a;
        const char* b;
        // Needed as a separate flag, because a null second text is itself one of the cases and
        // cannot stand for a call with one argument.
        bool twoArgs;
        std::string shown;
    };
    // Only %s is replaced, from left to right, and a placeholder with no argument left stays as it
    // is. %d, %n and %x are plain text. A null argument turns filling off altogether, even if the
    // other one is given, and then %% also stays doubled; when the text is filled, %% becomes a
    // single sign. An unknown code gives an empty message.
    const std::vector<Case> cases = {
        {1, "张飞", nullptr, false, "玩家张飞不在线"},
        {1, nullptr, nullptr, false, "玩家%s不在线"},
        {2, "甲", nullptr, false, "甲 送给 %s"},
        {2, "甲", "乙", true, "甲 送给 乙"},
        {2, "甲", nullptr, true, "%s 送给 %s"},
        {2, nullptr, "乙", true, "%s 送给 %s"},
        {3, "x", nullptr, false, "第%d关 %n %x x 100%"},
        {3, nullptr, nullptr, false, "第%d关 %n %x %s 100%%"},
        {99, "x", nullptr, false, ""},
        {99, "x", "y", true, ""},
    };
    for (const Case& c : cases) {
        m_manager->clear();
        if (c.twoArgs) {
            m_manager->showMsgErrorCode(c.code, c.a, c.b, notifymanager::Notify4, 1.5f);
        } else {
            m_manager->showMsgErrorCode(c.code, c.a, notifymanager::Notify4, 1.5f);
        }
        ASSERT_EQ(1u, m_manager->waiting().size());
        EXPECT_EQ(c.shown, m_manager->waiting()[0].text) << c.code;
        EXPECT_EQ(notifymanager::Notify4, m_manager->waiting()[0].type);
        EXPECT_EQ(1.5f, m_manager->waiting()[0].delay);
    }
    // The table outlives this test, so it is loaded again from empty text to keep these rows from
    // the tests that follow.
    loadErrorCodes("");
}

TEST(NotifyManagerText, FilledTextIsCutAtACharacterBoundary) {
    const std::string wide(600, 'a');
    // The two halves would make 1200 bytes; the result stops at 1023.
    EXPECT_EQ(1023u, notifymanager::fillPlaceholders("%s%s", {wide.c_str(), wide.c_str()}).size());
    std::string han;
    for (int i = 0; i < 400; ++i) {
        han += "关";  // three bytes each
    }
    const std::string cut = notifymanager::fillPlaceholders("x%s", {han.c_str()});
    // After the x there is room for 1022 bytes. That holds 340 whole characters of three bytes
    // with 2 bytes to spare, so the text ends at 1021 and the next character is not split.
    EXPECT_EQ(1 + 340 * 3, cut.size());
    // A percent sign at the very end has nothing after it to look at and is kept.
    EXPECT_EQ("%", notifymanager::fillPlaceholders("%", {}));
    EXPECT_EQ("%s", notifymanager::fillPlaceholders("%s", {}));
}

TEST_F(NotifyManagerTest, TwoTipsShareOneNodeThatGrowsWithItsText) {
    std::filesystem::create_directories(m_dir.path() + "images");
    // The tip loads its background from a file and not from the frame cache, so the picture has to
    // be on disk before showTip is called.
    std::ofstream(m_dir.path() + "images/biankuang.png", std::ios::binary) << fixturePng({"WW", "WW"});
    m_manager->showTip("ab");
    engine::Node* shown = m_scene->getChildByTag(notifymanager::kTipTag);
    ASSERT_NE(nullptr, shown);
    EXPECT_FLOAT_EQ(320.0f, shown->getPosition().x);
    // The tip stands 30 points below the middle of the 960 high screen.
    EXPECT_FLOAT_EQ(480.0f - 30.0f, shown->getPosition().y);
    auto* back = static_cast<engine::Scale9Sprite*>(shown->getChildByTag(1));
    auto* label = static_cast<engine::LabelTTF*>(shown->getChildByTag(2));
    ASSERT_NE(nullptr, back);
    ASSERT_NE(nullptr, label);
    EXPECT_EQ("helvetica", label->getFontName());
    // Copied now, because the second tip resizes this same background.
    const float firstWidth = back->getPreferredSize().width;
    EXPECT_FLOAT_EQ(label->getContentSize().width + 50.0f, firstWidth);

    m_manager->showTip("a much longer tip");
    // The node found is the same as before, so the pointers to its background and label remain
    // valid for the checks below.
    EXPECT_EQ(shown, m_scene->getChildByTag(notifymanager::kTipTag));
    EXPECT_EQ("a much longer tip", label->getString());
    // The background is the label's size plus 50 in each direction, worked out again for the new
    // text.
    EXPECT_FLOAT_EQ(label->getContentSize().width + 50.0f, back->getPreferredSize().width);
    EXPECT_GT(back->getPreferredSize().width, firstWidth);
    EXPECT_FLOAT_EQ(label->getContentSize().height + 50.0f, back->getPreferredSize().height);

    m_manager->removeTip();
    EXPECT_EQ(nullptr, m_scene->getChildByTag(notifymanager::kTipTag));
}

TEST_F(NotifyManagerTest, ATipWithoutItsBackgroundIsNotMade) {
    // create gives null when the picture cannot be loaded. showTip has to accept that and add
    // nothing to the scene; this test writes no background file for it.
    EXPECT_EQ(nullptr, tip::create("missing/none.png", "x"));
    m_manager->showTip("x");
    EXPECT_EQ(nullptr, m_scene->getChildByTag(notifymanager::kTipTag));
}

TEST_F(NotifyManagerTest, FourThreadsQueueAtOnce) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The thread number is copied into the lambda, since the loop goes on changing t while the
        // thread runs.
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) {
                const std::string text = std::to_string(t) + ":" + std::to_string(i);
                notifymanager::instance()->showmsg(text.c_str(), notifymanager::Notify2, 0.0f);
            }
        });
    }
    // All threads must have ended before the queue is read, or the last messages might not be in
    // it yet.
    for (std::thread& thread : threads) {
        thread.join();
    }
    const std::vector<notifymanager::MessageInfo> left = m_manager->waiting();
    ASSERT_EQ(3u, left.size());
    // The newest three overall: per thread, its last ones in the order sent.
    std::map<char, std::vector<int>> byThread;
    for (const auto& info : left) {
        // A text such as 2:199 is split at fixed places: the first character is the thread, the
        // number starts at the third. This needs thread numbers of one digit.
        byThread[info.text[0]].push_back(std::stoi(info.text.substr(2)));
    }
    for (const auto& [thread, numbers] : byThread) {
        for (size_t i = 0; i < numbers.size(); ++i) {
            // Which threads own the last three messages depends on timing, but whatever a thread
            // has left must be its final ones in order. With two left they are 198 and 199.
            EXPECT_EQ(static_cast<int>(200 - numbers.size() + i), numbers[i]) << thread;
        }
    }
}

TEST_F(NotifyManagerTest, TheFirstUseOnAnotherThreadSchedulesOnTheMainThread) {
    // The instance made in SetUp has to go, so that the first call to instance() really happens on
    // the other thread.
    notifymanager::destroyInstance();
    std::thread([] { notifymanager::instance()->showmsg("from afar", notifymanager::Notify2, 0.0f); }).join();
    // The old pointer is dead since destroyInstance, so it is fetched again after the thread has
    // been joined.
    m_manager = notifymanager::instance();
    EXPECT_FALSE(m_director->getScheduler()->isScheduled(&notifymanager::showMsgQueue, m_manager))
        << "posted, not scheduled from the other thread";
    // A little longer than the usual 0.6 s, because the half-second timer starts only after the
    // posted call has run on the main thread.
    ASSERT_GT(untilNewBulletin(0.7), 0.0);
    EXPECT_EQ("from afar", textOf(bulletins()[0]));
}

TEST_F(NotifyManagerTest, AfterTeardownTheClockCallsNothing) {
    m_manager->showmsg("pending", notifymanager::Notify2, 0.0f);
    // The message is still waiting at this point. TearDown calls this function once more, so it
    // must also work when there is no instance.
    notifymanager::destroyInstance();
    EXPECT_FALSE(notifymanager::exists());
    advance(2.0);  // a timer left behind would call into freed memory
    EXPECT_TRUE(bulletins().empty());
}

}  // namespace
