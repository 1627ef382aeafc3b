// The city's residence pop-ups and side menu on the registry's top UI layer:
// built by their loaders from the game's layouts (as the tests find them)
// over fixture rows of city_main, the menu's buttons from frames put in the
// frame cache. What the menu asks of the shell is seen through recording
// services; the log is captured whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CityGuanDi.h"
#include "CityGuanDiTxT.h"
#include "CitySmallControl.h"
#include "Classes/main/MainServicesFakes.h"
#include "Classes/ui/UiTestSupport.h"
#include "GameSetting.h"
#include "MirraVIPView.h"
#include "PanelAnimation.h"
#include "SceneMainCharacter.h"
#include "ShopPanelClasses.h"
#include "TableCatalogue.h"
#include "ZBase64.h"
#include "city_main.pb.h"
#include "engine/core/EngineLog.h"
#include "engine/labels/LabelTTF.h"
#include "engine/layout/AnimationManager.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/ui/ControlButton.h"
#include "support/PngFixture.h"
#include "support/TableLoad.h"

namespace {

// The shell as the menu sees it: switches, platform, zone, login values and
// page settings set by the test; the pages opened recorded.
class MenuServices : public MainTest::AllMainServices {
  public:
    // Each answer is read from its field at the time of the call, so a test can change a field
    // after the object is installed, or even after the menu is made, and the next question gets
    // the new value.
    bool isReview() override { return review; }
    bool isPelandoOk() override { return club; }
    int loginPlatform() override { return platform; }
    uint32_t zoneId() override { return zone; }
    mainscreen::PlatformLoginValues platformLoginValues() override { return login; }
    mainscreen::PublisherPages publisherPages() override { return pages; }
    // Nothing is opened; the address is only appended. A test that presses more than once clears
    // the list in between, or counts on the order of the presses.
    void openInGameBrowser(const std::string& url) override { opened.push_back(url); }

    // Unless a test says otherwise the menu sees no review, no club, platform 0, zone 0 and
    // whatever a default-made login and page setting hold.
    bool review = false;
    bool club = false;
    int platform = 0;
    uint32_t zone = 0;
    mainscreen::PlatformLoginValues login;
    mainscreen::PublisherPages pages;
    std::vector<std::string> opened;
};

// Expected codes go through ZBase64 as well, so the page tests check which text is encoded and
// where it lands in the address, not the encoding itself.
std::string base64(const std::string& text) {
    return ZBase64::Encode(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// Normal and highlighted frame of each button, in pairs. addFrames tells the two apart by "liang"
// in the name, and TearDown removes exactly these names, so a frame added under another name would
// stay in the shared cache for later tests.
const char* const kMenuFrames[] = {"index_shezhi_putong.png",  "index_shezhi_liang.png",
                                   "index_gonglue_putong.png", "index_gonglue_liang.png",
                                   "index_pelando.png",        "index_pelando_liang.png"};

// Fixture of all the tests here. It puts the layouts into the test's own directory, registers the
// panels, loads five tier rows and swaps the shell's services for _services. Frames are left to
// each test, because which buttons the menu can make depends on them.
class CityPanelsTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        // Runs first: the lines below need the directory and the registry it provides.
        UiFixture::SetUp();
        for (const char* layout : {"CityGuanDi", "CityGuanDiTxT", "CitySmallControl"}) {
            std::ifstream source(std::string(ZOV_GENERATED_ASSETS) + "/layout/" + layout + ".ccbi");
            // A layout that can't be read ends SetUp here with its name, and the test body is then
            // not run.
            ASSERT_TRUE(source.good()) << layout;
            writeLayout(layout, std::string(std::istreambuf_iterator<char>(source), {}));
        }
        // The settings and club view panels only have to open, so a layout with just a root of the
        // right class is enough for them.
        writeRootOnly("Setting", "GameSetting");
        writeRootOnly("MirraVIPView", "MirraVIPView");
        m_registry->registCreator("CityGuanDi", new CityGuanDi::Loader(), "CityGuanDi", "");
        m_registry->registCreator("CityGuanDiTxT", new CityGuanDiTxT::Loader(), "CityGuanDiTxT", "");
        m_registry->registCreator("CitySmallControl", new CitySmallControl::Loader(), "CitySmallControl", "");
        // The class name and the layout name differ here: the panel GameSetting is built from the
        // layout "Setting", the file written above.
        m_registry->registCreator("GameSetting", new GameSetting::Loader(), "Setting", "");
        m_registry->registCreator("MirraVIPView", new MirraVIPView::Loader(), "MirraVIPView", "");
        // Tier n is reached at level 10 n or VIP n + 1 (tier 1 by neither).
        std::string rows;
        // For tier 3 this gives unlockLevel 30, unlockVip 4 and the texts "unlock 3", "houses 3"
        // and "opens 3"; tier 1 gets unlockLevel 5 instead of 10. The tier number in each text
        // lets a test see which row a label came from.
        for (int tier = 1; tier <= 5; ++tier) {
            const std::string n = std::to_string(tier);
            rows += "datas { tbxid: " + n + " unlockLevel: " + std::to_string(tier == 1 ? 5 : 10 * tier) +
                    " unlockVip: " + std::to_string(tier + 1) + " unlockTxt: \"unlock " + n +
                    "\" MinJuTxt: \"houses " + n + "\" unlockSystemTxt: \"opens " + n + "\" }";
        }
        ZovTest::loadWholeTable(tbx::city_main(), rows);
        // The character is a shared instance, so each test sets it anew instead of inheriting the
        // last test's player. Level 1 with VIP 0 lies below all five rows.
        setPlayer(1, 0);
        // Must come before the install. Saving afterwards would store _services itself, and
        // restore() would then leave the shell pointing at a member of a destroyed fixture.
        _saved = MainTest::saveMainServices();
        MainTest::installMainServices(&_services);
        // The sink holds this fixture's address, so it is valid only until the fixture goes;
        // TearDown takes it out first.
        engine::EngineLog::setSink([this](const std::string& line) { _log.push_back(line); });
    }
    void TearDown() override {
        engine::EngineLog::setSink(nullptr);
        _saved.restore();
        // Goes through all six names whatever the test added, since the frame cache is shared and
        // a leftover frame would give a later test's menu a button it doesn't expect.
        for (const char* name : kMenuFrames) {
            engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(name);
        }
        UiFixture::TearDown();
    }

    // Fields not passed are zero, through the braces. The id matters only to the club page, which
    // sends it as role_id, so other tests leave it at 1.
    static void setPlayer(uint32_t level, uint32_t vip, uint64_t id = 1) {
        Cmd::CharacterMainData data{};
        data.level = level;
        data.vipLevel = vip;
        data.charid = id;
        SceneMainCharacter::instance()->SetMainData(&data);
    }
    // White pictures in the frame cache under those names; the normal
    // frames 3 points square, the highlighted ones 2.
    static void addFrames(const std::vector<std::string>& names) {
        // One picture of 4 by 4 points serves all the frames; both frame sizes, 3 and 2, fit
        // inside it. The image is needed only to make the texture and is released right after.
        engine::Image* image = fixtureImage({"WWWW", "WWWW", "WWWW", "WWWW"});
        engine::Texture2D* texture = engine::Texture2D::createWithImage(image, "menu-frames");
        image->release();
        for (const std::string& name : names) {
            // "index_pelando_liang.png" becomes 2 by 2 and "index_pelando.png" 3 by 3. The
            // differing sides are how a test recognises which of the two a button state shows.
            const float side = name.find("liang") != std::string::npos ? 2.0f : 3.0f;
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(
                engine::SpriteFrame::create(texture, engine::Rect(0, 0, side, side), false, engine::Vec2(),
                                            engine::Size(side, side)),
                name);
        }
    }
    static void addAllFrames() {
        addFrames(std::vector<std::string>(std::begin(kMenuFrames), std::end(kMenuFrames)));
    }

    engine::Node* top() const { return m_registry->getTopUILayer(); }
    // Looks at the layer's direct children only and keeps their order. The pointers are not
    // retained, so the list has to be fetched again after a press that may close a panel.
    template <class T>
    std::vector<T*> onTop() const {
        std::vector<T*> found;
        for (engine::Node* child : top()->getChildren()) {
            if (auto* panel = dynamic_cast<T*>(child)) {
                found.push_back(panel);
            }
        }
        return found;
    }
    // The residence as the city shows it: on the top UI layer.
    CityGuanDi* openResidence() {
        // createPanelOnly makes the panel without a parent; show() is what puts it on the layer. A
        // failed creation or a panel of another class gives null, which the callers assert
        // against.
        auto* residence = dynamic_cast<CityGuanDi*>(ZovGuiManager::createPanelOnly("CityGuanDi"));
        if (residence != nullptr) {
            residence->show(top(), true, engine::Vec2(0.0f, 0.0f));
        }
        return residence;
    }
    // The slots are already filled when this returns, so frames and the review, club and platform
    // values have to be set before the call. What a press does with the services is decided later,
    // at the press.
    CitySmallControl* makeMenu() {
        auto* menu = dynamic_cast<CitySmallControl*>(ZovGuiManager::createPanelOnly("CitySmallControl"));
        if (menu != nullptr) {
            top()->addChild(menu);
        }
        return menu;
    }
    // A missing node or one that isn't a label gives "(none)", not an empty string, so a test
    // expecting "" still fails when the label itself is absent.
    static std::string text(engine::Node* node) {
        auto* label = dynamic_cast<engine::LabelTTF*>(node);
        return label != nullptr ? label->getString() : std::string("(none)");
    }
    // The tag of the button made in code in a slot node, 0 for none.
    static int slotTag(CitySmallControl* menu, int slot) {
        // Slots are numbered from 1 to 4, as in the members' names. An absent slot node and an
        // empty one both give 0.
        engine::Node* node = menu->getMember("m_pBtnNode" + std::to_string(slot));
        if (node == nullptr || node->getChildren().empty()) {
            return 0;
        }
        return node->getChildren().at(0)->getTag();
    }
    // The layout's button of that tag (a direct child of the panel).
    static engine::ControlButton* layoutButton(engine::Node* panel, int tag) {
        // Tag and type must both match: a child with the tag that isn't a button is passed over
        // and the search goes on. Null means none was found, and press() reports it.
        for (engine::Node* child : panel->getChildren()) {
            if (child->getTag() == tag) {
                if (auto* button = dynamic_cast<engine::ControlButton*>(child)) {
                    return button;
                }
            }
        }
        return nullptr;
    }
    // Sends the release event straight to the button's handlers, without a touch or a position.
    // The assertion returns from this helper only, so after a null button the test is marked
    // failed but continues with its next line.
    static void press(engine::ControlButton* button) {
        ASSERT_NE(nullptr, button);
        button->sendActionsForControlEvents(engine::Control::TOUCH_UP_INSIDE);
    }
    // The marks shown, as tier numbers.
    static std::vector<int> marks(CityGuanDi* residence) {
        // The mark members count from 0 and the tiers from 1: m_pChooseSp3 visible is reported as
        // 4. All visible marks are returned, so a second mark left on would make the comparison
        // fail.
        std::vector<int> shown;
        for (int i = 0; i < 5; ++i) {
            engine::Node* mark = residence->getMember("m_pChooseSp" + std::to_string(i));
            if (mark != nullptr && mark->isVisible()) {
                shown.push_back(i + 1);
            }
        }
        return shown;
    }

    // Installed by address into all the interfaces, so it has to outlive them as the installed
    // object; TearDown restores the old ones before the fixture is destroyed.
    MenuServices _services;
    MainTest::SavedMainServices _saved;
    std::vector<std::string> _log;
};

// --- the residence ---------------------------------------------------------------------

TEST_F(CityPanelsTest, TheResidenceMarksTheHighestTierTheLevelOrTheVipReaches) {
    struct Case {
        uint32_t level, vip;
        std::vector<int> marked;
    };
    // The higher of the two ways counts. Level 20 meets row 2 and VIP 5 meets row 4 (unlockVip 5),
    // so tier 4 is marked, and only that one. Level 29 is one short of row 3's 30 and stays at
    // tier 2.
    const Case cases[] = {
        {1, 0, {1}},   // below every row: tier 1
        {20, 5, {4}},  // tier 2 by level, tier 4 by VIP
        {50, 0, {5}},  // every tier by level
        {29, 0, {2}},
    };
    for (const Case& c : cases) {
        // Set before opening, because the marks are read from the residence as it was opened for
        // this player.
        setPlayer(c.level, c.vip);
        CityGuanDi* residence = openResidence();
        ASSERT_NE(nullptr, residence);
        EXPECT_EQ(c.marked, marks(residence)) << c.level << " " << c.vip;
        for (int tier = 1; tier <= 5; ++tier) {
            EXPECT_EQ("unlock " + std::to_string(tier),
                      text(residence->getMember("m_pUnlockLabel" + std::to_string(tier))));
        }
        EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, residence->getEventLockMode());
        // Takes the residence and its event lock off the layer before the next case opens a new
        // one.
        residence->removeFromParentAndCleanup(true);
    }
}

TEST_F(CityPanelsTest, CloseRemovesTheResidenceAtOnce) {
    CityGuanDi* residence = openResidence();
    ASSERT_NE(nullptr, residence);
    // Closing takes the panel off its parent, which could free it. The extra reference keeps it
    // readable for the checks below and is given back at the end.
    residence->retain();
    // Found by its title, as no tag constant is used for it; a button with tag 1 is excluded even
    // if it has that title. If none matches, the pointer stays null and press() fails the test.
    engine::ControlButton* close = nullptr;
    for (engine::Node* child : residence->getChildren()) {
        auto* button = dynamic_cast<engine::ControlButton*>(child);
        if (button != nullptr && button->getTag() != 1 &&
            button->getTitleForState(engine::Control::STATE_NORMAL) == "关闭") {
            close = button;
        }
    }
    press(close);
    EXPECT_EQ(nullptr, residence->getParent()) << "no closing animation to wait for";
    EXPECT_EQ(engine::Node::EVENT_LOCK_NORMAL, residence->getEventLockMode());
    residence->release();
}

// --- the tier texts --------------------------------------------------------------------

TEST_F(CityPanelsTest, ATierButtonOpensItsTextsOverTheResidenceAndTagOneClosesThem) {
    CityGuanDi* residence = openResidence();
    ASSERT_NE(nullptr, residence);
    // The button's tag is the tier: tag 3 opens a pop-up with cell type 3, filled from row 3.
    press(layoutButton(residence, 3));
    std::vector<CityGuanDiTxT*> texts = onTop<CityGuanDiTxT>();
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ(3, texts[0]->getCellType());
    EXPECT_EQ("unlock 3", text(texts[0]->getMember("m_pUnlockLabel")));
    EXPECT_EQ("houses 3", text(texts[0]->getMember("m_pMinJuLabel")));
    EXPECT_EQ("opens 3", text(texts[0]->getMember("m_pUnlockSysLabel")));

    press(layoutButton(residence, 3));
    texts = onTop<CityGuanDiTxT>();
    ASSERT_EQ(2u, texts.size()) << "a second pop-up over the first";
    EXPECT_NE(texts[0], texts[1]);

    // Only the pop-up whose button was pressed goes; the other one and the residence beneath stay.
    press(layoutButton(texts[1], CityGuanDiTxT::kCloseTag));
    EXPECT_EQ(1u, onTop<CityGuanDiTxT>().size());
    EXPECT_EQ(top(), residence->getParent()) << "the residence stays";
}

TEST_F(CityPanelsTest, ACellTypeWithoutItsRowShowsTheEmptyDefaultTexts) {
    // The rows run from 1 to 5, so these lie just below, above and on the negative side. The panel
    // needs no layer for this: setCellType followed by refreshView fills the labels.
    for (int type : {0, 9, -1}) {
        auto* texts = dynamic_cast<CityGuanDiTxT*>(ZovGuiManager::createPanelOnly("CityGuanDiTxT"));
        ASSERT_NE(nullptr, texts);
        texts->setCellType(type);
        texts->refreshView();
        EXPECT_EQ("", text(texts->getMember("m_pUnlockLabel"))) << type;
        EXPECT_EQ("", text(texts->getMember("m_pMinJuLabel"))) << type;
        EXPECT_EQ("", text(texts->getMember("m_pUnlockSysLabel"))) << type;
    }
}

TEST_F(CityPanelsTest, WithoutTheTextsLayoutATierButtonDoesNothing) {
    CityGuanDi* residence = openResidence();
    ASSERT_NE(nullptr, residence);
    // Removed only after the residence is built, so it is the press that meets the missing layout.
    // The child count then shows that no half-made panel was added either.
    std::filesystem::remove(m_dir.path() + "layout/CityGuanDiTxT.ccbi");
    const size_t children = top()->getChildren().size();
    press(layoutButton(residence, 2));
    EXPECT_EQ(children, top()->getChildren().size());
    EXPECT_TRUE(onTop<CityGuanDiTxT>().empty());
}

// --- the side menu's slots -------------------------------------------------------------

TEST_F(CityPanelsTest, TheButtonsMadeInCodeTakeTheFirstFreeSlots) {
    addAllFrames();
    struct Case {
        const char* what;
        bool review, club;
        int platform;
        int slots[4];
    };
    // The numbers are button tags: 5 settings, 6 forum, 7 club, and 0 an empty slot. Review drops
    // the forum; the club needs its switch on and a platform other than 3. A dropped button leaves
    // no gap: in the first case the forum is out, so the club moves up to slot 2.
    const Case cases[] = {
        {"review, club on, platform 1", true, true, 1, {5, 7, 0, 0}},
        {"not review, club off", false, false, 1, {5, 6, 0, 0}},
        {"not review, club on, platform 2", false, true, 2, {5, 6, 7, 0}},
        {"platform 3 never has the club", false, true, 3, {5, 6, 0, 0}},
        {"review, platform 3", true, true, 3, {5, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        _services.review = c.review;
        _services.club = c.club;
        _services.platform = c.platform;
        // Menus of earlier cases stay on the layer; that does no harm, as each case reads the
        // slots of its own menu only.
        CitySmallControl* menu = makeMenu();
        ASSERT_NE(nullptr, menu) << c.what;
        for (int slot = 1; slot <= 4; ++slot) {
            EXPECT_EQ(c.slots[slot - 1], slotTag(menu, slot)) << c.what << ", slot " << slot;
        }
        EXPECT_FALSE(menu->isUnfolded());
    }
}

TEST_F(CityPanelsTest, AButtonIsItsNormalFramesSizeAndLacksOnlyAMissingHighlight) {
    // Just the normal settings frame exists, which covers both halves of the rule: settings lacks
    // its highlight but is made, while the forum lacks its normal frame and isn't.
    addFrames({"index_shezhi_putong.png"});
    _services.platform = 1;
    CitySmallControl* menu = makeMenu();
    ASSERT_NE(nullptr, menu);
    ASSERT_EQ(5, slotTag(menu, 1)) << "a missing highlighted frame still makes the button";
    EXPECT_EQ(0, slotTag(menu, 2)) << "no forum frame: no forum button";
    auto* settings =
        dynamic_cast<engine::ControlButton*>(menu->getMember("m_pBtnNode1")->getChildren().at(0));
    ASSERT_NE(nullptr, settings);
    EXPECT_EQ(engine::Size(3, 3), settings->getPreferredSize());
    // No background of its own: the highlighted state shows the normal one.
    EXPECT_EQ(settings->getBackgroundSpriteForState(engine::Control::STATE_NORMAL),
              settings->getBackgroundSpriteForState(engine::Control::STATE_HIGHLIGHTED));

    addAllFrames();
    engine::ControlButton* made = menu->createBtn("index_pelando.png", "index_pelando_liang.png");
    ASSERT_NE(nullptr, made);
    engine::Scale9Sprite* high = made->getBackgroundSpriteForState(engine::Control::STATE_HIGHLIGHTED);
    ASSERT_NE(nullptr, high);
    // Width 2 is the highlighted frame's, so the state has its own picture here and isn't falling
    // back to the normal one, which is 3 wide.
    EXPECT_EQ(2.0f, high->getTextureRect().size.width);
    // The normal frame decides: without it there is no button, even though the highlighted frame
    // is in the cache.
    EXPECT_EQ(nullptr, menu->createBtn("no_such.png", "index_pelando_liang.png"));
}

TEST_F(CityPanelsTest, WithoutTheForumFrameTheClubTakesTheSecondSlot) {
    addAllFrames();
    // Only the normal frame is taken away; the highlighted one stays in the cache and isn't enough
    // to make the button.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("index_gonglue_putong.png");
    _services.club = true;
    _services.platform = 1;
    CitySmallControl* menu = makeMenu();
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(5, slotTag(menu, 1));
    EXPECT_EQ(7, slotTag(menu, 2));
    EXPECT_EQ(0, slotTag(menu, 3));
}

TEST_F(CityPanelsTest, WithoutTheFirstSlotNodeNoButtonMadeInCodeIsPlaced) {
    addAllFrames();
    _services.club = true;
    _services.platform = 1;
    // Bound as a layout without m_pBtnNode1 binds it.
    CitySmallControl* menu = CitySmallControl::create();
    ASSERT_NE(nullptr, menu);
    std::vector<engine::Node*> slots;
    // Slots 2 to 4 are there and could take buttons, so their staying empty shows that a missing
    // first node stops the placing altogether instead of shifting it along.
    for (int slot = 2; slot <= 4; ++slot) {
        engine::Node* node = engine::Node::create();
        menu->addChild(node);
        ASSERT_TRUE(menu->onAssignCCBMemberVariable(menu, "m_pBtnNode" + std::to_string(slot), node));
        slots.push_back(node);
    }
    // Called by hand because no loader built this menu, and only once the slot nodes are bound, so
    // that it finds them.
    menu->onCreate();
    for (engine::Node* node : slots) {
        EXPECT_TRUE(node->getChildren().empty());
    }
}

TEST_F(CityPanelsTest, TheToggleUnfoldsFoldsAndUnfolds) {
    CitySmallControl* menu = makeMenu();
    ASSERT_NE(nullptr, menu);
    engine::AnimationManager* animations = menu->getPanelAnimation()->GetAnimationMgr();
    ASSERT_NE(nullptr, animations);
    // "fang" is the unfolding sequence and "shou" the folding one. The panel's own size changes
    // with them, 400 by 220 when open and 10 by 10 when folded. The third press shows that folding
    // leaves the menu able to open again.
    const std::pair<const char*, engine::Size> presses[] = {
        {"fang", engine::Size(400, 220)}, {"shou", engine::Size(10, 10)}, {"fang", engine::Size(400, 220)}};
    for (const auto& expected : presses) {
        press(layoutButton(menu, CitySmallControl::kToggleTag));
        EXPECT_EQ(expected.first, animations->getRunningSequenceName());
        EXPECT_EQ(expected.second, menu->getContentSize()) << expected.first;
    }
    EXPECT_TRUE(menu->isUnfolded());
}

// --- the pages -------------------------------------------------------------------------

class CityPagesTest : public CityPanelsTest {
  protected:
    void SetUp() override {
        // Has to come first: it installs the services and sets a player with id 1, which the last
        // line here replaces.
        CityPanelsTest::SetUp();
        _services.pages = {"https://forum.test/forum.php", "7", "https://club.test/redirect?", "42"};
        _services.zone = 7;
        // Four different short values, so that an address shows which of them was used: "acc" and
        // "pay" are the two tokens the pages choose between.
        _services.login = {"oid", "acc", "pay", "app"};
        // The largest 64-bit number. Handled as signed it would print as -1, and in a narrower
        // type it would be cut; the club address must carry all 20 digits.
        setPlayer(1, 0, 18446744073709551615ull);
    }
    // Nothing of the pages reached the log: no token, no code, no address.
    void expectCleanLog() {
        // The codes are searched for in encoded form too, since a logged address would contain
        // "oid,pay,app,1" only as base64. The traced lines are gone through separately, as they
        // don't pass through the log sink.
        for (const std::string& line : _log) {
            for (const std::string& secret :
                 {std::string("acc"), std::string("pay"), std::string("oid"), std::string("forum.test"),
                  std::string("club.test"), std::string("opencode"), base64("oid,pay,app,1"),
                  base64("oid,acc,app,1"), base64("oid,acc,app,2")}) {
                EXPECT_EQ(std::string::npos, line.find(secret)) << line;
            }
        }
        for (const std::string& line : uitest::traced()) {
            EXPECT_EQ(std::string::npos, line.find("opencode")) << line;
            EXPECT_EQ(std::string::npos, line.find("acc")) << line;
        }
    }
};

TEST_F(CityPagesTest, TheForumAndClubPagesCarryTheSignInCode) {
    CitySmallControl* menu = makeMenu();
    ASSERT_NE(nullptr, menu);
    struct Case {
        int platform;
        int tag;
        std::string address;
    };
    // The menu adds the "?" and the query to the forum's address, while the club's configured
    // address already ends in "?".
    const std::string forum = "https://forum.test/forum.php?mod=forumdisplay&fid=7&opencode=";
    // The code is the base64 of id, token, app and platform joined by commas. On platform 1 the
    // forum takes the "pay" token and the club "acc"; on platform 2 the forum takes "acc". The
    // club's partition_id is the zone and its role_id the character's id.
    const Case cases[] = {
        {1, CitySmallControl::kForumTag, forum + base64("oid,pay,app,1")},
        {2, CitySmallControl::kForumTag, forum + base64("oid,acc,app,2")},
        {1, CitySmallControl::kClubTag,
         "https://club.test/redirect?game_id=42&opencode=" + base64("oid,acc,app,1") +
             "&partition_id=7&role_id=18446744073709551615"},
    };
    for (const Case& c : cases) {
        _services.opened.clear();
        _services.platform = c.platform;
        // Calls the handler by tag, so no frames or buttons are needed, and the platform set just
        // above is the one used although the menu was made earlier.
        menu->pressed(c.tag);
        ASSERT_EQ(1u, _services.opened.size()) << c.address;
        EXPECT_EQ(c.address, _services.opened[0]);
    }
    // A guest without tokens: the empty fields stay between the commas.
    _services.login = {"oid", "", "", "app"};
    // Platform 3 gets no club button in the slots, yet the handler still answers the club tag, so
    // both pages can be checked here.
    _services.platform = 3;
    _services.opened.clear();
    menu->pressed(CitySmallControl::kForumTag);
    menu->pressed(CitySmallControl::kClubTag);
    ASSERT_EQ(2u, _services.opened.size());
    EXPECT_EQ(forum + base64("oid,,app,3"), _services.opened[0]);
    EXPECT_NE(std::string::npos, _services.opened[1].find("&opencode=" + base64("oid,,app,3") + "&"));
    expectCleanLog();
}

TEST_F(CityPagesTest, AnUnsetPageOpensNothingAndSaysSo) {
    CitySmallControl* menu = makeMenu();
    ASSERT_NE(nullptr, menu);
    _services.platform = 1;
    // Only the address is emptied; the forum id, login and zone remain set, so the address alone
    // decides whether the page opens.
    _services.pages.forumUrl.clear();
    menu->pressed(CitySmallControl::kForumTag);
    EXPECT_TRUE(_services.opened.empty());
    // The whole captured log is counted, so the line must appear exactly once for the one press.
    EXPECT_EQ(1, std::count(_log.begin(), _log.end(), "forum page not set"));
    _services.pages.clubUrl.clear();
    menu->pressed(CitySmallControl::kClubTag);
    EXPECT_TRUE(_services.opened.empty());
    EXPECT_EQ(1, std::count(_log.begin(), _log.end(), "club page not set"));
    expectCleanLog();
}

// --- the other tags --------------------------------------------------------------------

TEST_F(CityPanelsTest, SettingsAndTheClubViewShowOnTheTopLayerAndTagsTwoAndNineDoNothing) {
    CitySmallControl* menu = makeMenu();
    ASSERT_NE(nullptr, menu);
    // Counted after the menu was added, so any panel that tags 2 or 9 opened would show as a
    // difference.
    const size_t children = top()->getChildren().size();
    menu->pressed(2);
    menu->pressed(9);
    EXPECT_EQ(children, top()->getChildren().size());

    menu->pressed(CitySmallControl::kSettingsTag);
    ASSERT_EQ(1u, onTop<GameSetting>().size());
    GameSetting* settings = onTop<GameSetting>()[0];
    menu->pressed(CitySmallControl::kSettingsTag);
    ASSERT_EQ(1u, onTop<GameSetting>().size()) << "the open one, not a second";
    // The same object, so the second press neither adds a panel nor replaces the open one with a
    // new one.
    EXPECT_EQ(settings, onTop<GameSetting>()[0]);

    // A different tag from kClubTag: this one shows a panel on the layer, where the other opens a
    // page in the browser.
    menu->pressed(CitySmallControl::kClubViewTag);
    EXPECT_EQ(1u, onTop<MirraVIPView>().size());
}

}  // namespace
