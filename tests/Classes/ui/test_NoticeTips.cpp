// The notice banner on the registry's top UI layer of a running scene, on the
// virtual clock (a 520-wide "NoticeTips" layout; texts in the banner's font,
// size 24: an ASCII character 12 wide), and the floating bitmap-font tips
// over fixture fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "BmpMessageTip.h"
#include "CCMediaText.h"
#include "NoticeTips.h"
#include "PanelAnimation.h"
#include "UiTestSupport.h"
#include "engine/input/Touch.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/layout/AnimationManager.h"
#include "support/PngFixture.h"

namespace {

using engine::Vec2;

// The sequence names and the member name are what the banner and the tests look up. Size and font
// fix the numbers below: 520 x 40 is the clip, and the texts are expected in this font under its
// name without the extension.
const char* const kBannerLayout = R"(<layout>
  <sequence name="turn in" duration="0.5"/>
  <sequence name="turn out" duration="0.5"/>
  <node class="CCLayer" customClass="NoticeTips" contentSize="520,40">
    <node class="CCLabelTTF" memberName="noticeLabel" string="notice" fontName="HYb9gj.ttf" fontSize="24"
          position="260,20"/>
  </node>
</layout>)";

// Whether it was visited, and the scissor state then.
class Probe : public engine::Node {
  public:
    static Probe* create() {
        auto* probe = new Probe();
        probe->init();
        probe->autorelease();
        return probe;
    }
    // Counts in visit and not in draw, so the count stands still as soon as the banner stops
    // passing visits to its children.
    void visit() override {
        const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        ++visits;
        on = view->isScissorEnabled();
        rect = view->getScissorRect();
    }
    int visits = 0;
    bool on = false;
    engine::Rect rect;
};

// Builds a text of known width, 12 points a character: 3 give 36, 10 give 120 and 80 give 960.
std::string ascii(int count) {
    return "<text>" + std::string(static_cast<size_t>(count), 'a') + "</text>";
}

// Puts a banner on the registry's top layer. The layout file must be written and the creator
// registered before createPanelOnly, which needs both to build the panel.
class NoticeTipsTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        writeLayout("NoticeTips", kBannerLayout);
        m_registry->registCreator("NoticeTips", new NoticeTips::Loader(), "NoticeTips", "");
        m_banner = ZovGuiManager::createPanelOnly<NoticeTips>();
        ASSERT_NE(nullptr, m_banner);
        m_banner->setPosition(60, 900);
        m_registry->getTopUILayer()->addChild(m_banner);
    }
    float textX() const { return m_banner->getMediaText()->getPosition().x; }
    // Names the last sequence that ran to its end, so a timeline still playing does not show yet.
    // Without an animation manager the result is empty.
    std::string timeline() const {
        engine::AnimationManager* manager = m_banner->getPanelAnimation()->GetAnimationMgr();
        return manager != nullptr ? manager->getLastCompletedSequenceName() : "";
    }

    NoticeTips* m_banner = nullptr;
};

TEST_F(NoticeTipsTest, HiddenUntilAPushAndNeverTakesATouch) {
    EXPECT_FALSE(m_banner->isVisible());
    EXPECT_FALSE(m_banner->getNoticeLabel()->isVisible()) << "the rich text draws the texts";
    // The point lies within the banner, which covers x 60 to 580 and y 900 to 940, so a refusal is
    // not due to a miss.
    engine::Touch* touch = engine::Touch::create(0, Vec2(100, 910));
    EXPECT_FALSE(m_banner->ccTouchBegan(touch));
    m_banner->pushString(ascii(1), false);
    EXPECT_TRUE(m_banner->isVisible());
    EXPECT_TRUE(m_banner->isActive());
}

// A short text is centred by its width: (520 - 120) / 2 = 200, and for three characters (520 - 36)
// / 2 = 242. The six seconds are bracketed by 0.6 + 5.3 = 5.9 s, still the first text, and 6.1 s,
// already the next.
TEST_F(NoticeTipsTest, AShortTextStandsCentredForSixSecondsAndTheFrontOneComesFirst) {
    m_banner->pushString(ascii(3), false);
    // Both pushes come before the first frame, so the flag can still put this text ahead of the
    // one pushed earlier.
    m_banner->pushString(ascii(10), true);
    frame();
    EXPECT_EQ(ascii(10), m_banner->getCurrentText()) << "pushed in front";
    ASSERT_NE(nullptr, m_banner->getMediaText());
    EXPECT_EQ(engine::Size(20000, 40), m_banner->getMediaText()->getContentSize());
    EXPECT_EQ("HYb9gj", m_banner->getMediaText()->getDefaultFontName());
    EXPECT_EQ(200.0f, textX()) << "120 wide in 520";
    EXPECT_EQ(20.0f, m_banner->getMediaText()->getPosition().y);
    // Just past the 0.5 s of the sequence, which must have finished to be reported.
    advance(0.6);
    EXPECT_EQ("turn in", timeline());

    advance(5.3);
    EXPECT_EQ(ascii(10), m_banner->getCurrentText());
    advance(0.2);
    EXPECT_EQ(ascii(3), m_banner->getCurrentText()) << "the next one after six seconds";
    EXPECT_EQ(242.0f, textX());
    advance(6.1);
    EXPECT_TRUE(m_banner->getCurrentText().empty());
    advance(0.6);
    EXPECT_EQ("turn out", timeline()) << "the last one left with its timeline";
}

// The text is 440 wider than the banner and moves by half of that, 220, which puts its centre at
// 480 - 220 = 260, the middle of 520. At a steady speed it is at -110 after five of the ten
// seconds. The checks at 15.8 s and 16.2 s bracket the end at 10 + 6 s.
TEST_F(NoticeTipsTest, AWideTextSlidesTenSecondsThenStaysSix) {
    m_banner->pushString(ascii(80), false);  // 960 wide, 440 more than the banner
    frame();
    EXPECT_EQ(0.0f, textX());
    advance(5.0);
    EXPECT_NEAR(-110.0f, textX(), 1.0f);
    advance(4.9);
    EXPECT_GT(textX(), -220.0f);
    advance(0.2);
    EXPECT_EQ(-220.0f, textX()) << "its centre on the banner's";
    advance(5.7);
    EXPECT_EQ(ascii(80), m_banner->getCurrentText());
    advance(0.4);
    EXPECT_TRUE(m_banner->getCurrentText().empty());
}

TEST_F(NoticeTipsTest, APushWhileShowingQueuesAndAnEmptyQueueDrawsNothing) {
    Probe* probe = Probe::create();
    m_banner->addChild(probe);
    m_banner->pushString(ascii(1), false);
    frame();
    m_banner->pushString(ascii(2), false);
    frame();
    EXPECT_EQ(ascii(1), m_banner->getCurrentText());
    // The queue holds just the waiting texts; the one on show has already been taken out.
    EXPECT_EQ(1u, m_banner->getQueue().size());
    EXPECT_TRUE(probe->on);
    EXPECT_EQ(engine::Rect(60, 900, 520, 40), probe->rect) << "clipped to the banner";
    EXPECT_FALSE(m_director->getOpenGLView()->isScissorEnabled());

    advance(6.1);
    EXPECT_EQ(ascii(2), m_banner->getCurrentText());
    advance(6.1);
    frame();
    EXPECT_FALSE(m_banner->isActive()) << "all shown";
    // The count is taken once the banner is idle, so a single later visit would show up in the
    // comparison.
    const int visits = probe->visits;
    advance(1.0);
    EXPECT_EQ(visits, probe->visits) << "nothing drawn";

    // A clip in force is restored.
    m_banner->pushString(ascii(1), false);
    m_director->getOpenGLView()->enableScissorTest();
    // This clip does not touch the banner at all. It has to come back unchanged after the frame,
    // rather than being switched off or left cut down to the overlap.
    m_director->getOpenGLView()->setScissorInPoints(1, 2, 3, 4);
    frame();
    EXPECT_EQ(visits + 1, probe->visits);
    EXPECT_TRUE(m_director->getOpenGLView()->isScissorEnabled());
    EXPECT_EQ(engine::Rect(1, 2, 3, 4), m_director->getOpenGLView()->getScissorRect());
    m_director->getOpenGLView()->disableScissorTest();
}

TEST_F(NoticeTipsTest, ATextCutOffByCleanupLetsTheNextOneShow) {
    m_banner->pushString(ascii(1), false);
    frame();
    m_banner->pushString(ascii(2), false);
    // Keeps the banner alive between leaving the layer and being added again; it is released once
    // the layer holds it once more.
    m_banner->retain();
    // With the timers gone, nothing would ever end the first text. The banner must not go on
    // waiting for it, or the queue would stand still for good.
    m_banner->removeFromParentAndCleanup(true);  // its timers go with the cleanup
    m_registry->getTopUILayer()->addChild(m_banner);
    m_banner->release();
    frame();
    EXPECT_EQ(ascii(2), m_banner->getCurrentText());
}

// Bitmap fonts "images/font_1.fnt" and "images/fontExp.fnt" of the digits 1 and 2.
class BmpMessageTipTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        std::filesystem::create_directories(m_dir.path() + "images");
        for (const char* name : {"font_1", "fontExp"}) {
            // The image is 4 x 2 with two glyphs of 2 x 2 side by side, matching the picture
            // written below. Both fonts share it and differ by file name alone, which is what the
            // tests compare.
            std::ofstream(m_dir.path() + "images/" + name + ".fnt")
                << "common lineHeight=4 base=3 scaleW=4 scaleH=2 pages=1\n"
                   "page id=0 file=\"digits.png\"\n"
                   "char id=49 x=0 y=0 width=2 height=2 xoffset=0 yoffset=0 xadvance=3 page=0\n"
                   "char id=50 x=2 y=0 width=2 height=2 xoffset=0 yoffset=0 xadvance=3 page=0\n";
        }
        std::ofstream(m_dir.path() + "images/digits.png", std::ios::binary) << fixturePng({"WWWW", "WWWW"});
        engine::FileUtils::getInstance()->addSearchPath(m_dir.path());
        m_scene = engine::Scene::create();
        m_director->runWithScene(m_scene);
        m_director->mainLoop(0.0f);
    }
    // The tip has to be in the running scene, since its labels' actions advance with the
    // director's clock.
    BmpMessageTip* tip(BmpMessageTipType kind) {
        BmpMessageTip* made = BmpMessageTip::create("0", kind);
        m_scene->addChild(made);
        return made;
    }

    TempDir m_dir;
    engine::Scene* m_scene = nullptr;
};

// The label swells in place for 0.8 s and then rises 200 points in 2 s. At 0.8 + 1.95 s it has
// done 1.95 / 2 of the way, which is 195. The last advance reaches 2.85 s, past the end at 2.8 s.
TEST_F(BmpMessageTipTest, TheExperienceKindSwellsThenRisesAndFadesInTwoSeconds) {
    BmpMessageTip* exp = tip(BMP_MESSAGE_TIP_EXP);
    exp->runActionWithStr("12");
    ASSERT_EQ(1u, exp->getLabelsInFlight().size());
    engine::LabelBMFont* label = exp->getLabelsInFlight()[0];
    EXPECT_EQ("images/fontExp.fnt", label->getFntFile());
    EXPECT_EQ("12", label->getString());
    EXPECT_TRUE(exp->isBusy());
    m_director->advance(0.8);
    EXPECT_NEAR(1.1f, label->getScaleX(), 0.01f);
    EXPECT_NEAR(0.0f, label->getPosition().y, 0.01f);
    m_director->advance(1.95);
    EXPECT_NEAR(195.0f, label->getPosition().y, 4.0f);
    EXPECT_EQ(1u, exp->getLabelsInFlight().size());
    m_director->advance(0.1);
    EXPECT_TRUE(exp->getLabelsInFlight().empty()) << "free at 2.8 s";
    ASSERT_EQ(1u, exp->getFreeLabels().size());
    // The free list has to hold its own reference, because the label has left its parent by then
    // and is still used here.
    EXPECT_EQ(label, exp->getFreeLabels()[0]);
    EXPECT_EQ(nullptr, label->getParent());
    EXPECT_FALSE(exp->isBusy());
}

// The two advances stop at 1.35 s and 1.45 s, either side of the end. For a kind without a font no
// label is created at all, so the tip does not become busy.
TEST_F(BmpMessageTipTest, OtherKindsTakeOneSecondAndAKindWithoutAFontShowsNothing) {
    BmpMessageTip* plain = BmpMessageTip::create();
    m_scene->addChild(plain);
    EXPECT_EQ(BMP_MESSAGE_TIP_FONT_1, plain->getKind());
    plain->runActionWithStr("1");
    m_director->advance(1.35);
    EXPECT_EQ(1u, plain->getLabelsInFlight().size());
    m_director->advance(0.1);
    EXPECT_TRUE(plain->getLabelsInFlight().empty()) << "free at 1.4 s";

    BmpMessageTip* none = tip(static_cast<BmpMessageTipType>(5));
    none->runActionWithStr("1");
    EXPECT_TRUE(none->getChildren().empty());
    EXPECT_FALSE(none->isBusy());
}

TEST_F(BmpMessageTipTest, LabelsInFlightAreTwoAndTheNextTwoReuseThem) {
    BmpMessageTip* plain = tip(BMP_MESSAGE_TIP_FONT_1);
    plain->runActionWithStr("1");
    plain->runActionWithStr("2");
    ASSERT_EQ(2u, plain->getLabelsInFlight().size());
    // Compared as sets, because the order in which labels come back from the free list does not
    // matter.
    const std::set<engine::LabelBMFont*> first(plain->getLabelsInFlight().begin(),
                                               plain->getLabelsInFlight().end());
    EXPECT_EQ(2u, first.size()) << "a label each";
    // Longer than the 1.4 s a label of this kind is in flight, so both are back in the free list.
    m_director->advance(1.5);
    EXPECT_EQ(2u, plain->getFreeLabels().size());

    plain->runActionWithStr("21");
    plain->runActionWithStr("12");
    const std::set<engine::LabelBMFont*> second(plain->getLabelsInFlight().begin(),
                                                plain->getLabelsInFlight().end());
    EXPECT_EQ(first, second) << "the same two labels";
    EXPECT_TRUE(plain->getFreeLabels().empty()) << "taken out of the free list";
    // The earlier run left the labels faded, risen and without a parent, so reuse has to reset all
    // three.
    for (engine::LabelBMFont* label : second) {
        EXPECT_EQ(255, label->getOpacity()) << "shown again from full opacity";
        EXPECT_EQ(Vec2(0, 0), label->getPosition());
        EXPECT_EQ(plain, label->getParent());
    }
}

}  // namespace
