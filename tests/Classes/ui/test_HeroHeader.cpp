// The hero header built through the registry from its fixture layout: what
// creation and entering leave, hero, card and item loads with their pictures,
// counts and overlays, the stars, the markers, the clicks with and without
// long touch under the virtual clock, the parked buttons, the card preview,
// missing pictures and nodes of the wrong kind.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "GuiManager.h"
#include "HeroHeader.h"
#include "TopUILayerBase.h"
#include "Trace.h"
#include "WidgetTestSupport.h"
#include "engine/input/Touch.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/ui/ControlButton.h"
#include "support/PanelRecorders.h"

namespace {

// The table misses traced while a test runs (the table store traces a lookup of id 0).
std::vector<std::string>& tableMisses() {
    // Shared by all tests of this file because the sink cannot carry state, so a test clears it
    // before installing the sink.
    static std::vector<std::string> lines;
    return lines;
}
void keepTableMiss(const char* text) {
    if (std::string(text).find("[tbx error]") != std::string::npos) {
        tableMisses().emplace_back(text);
    }
}

using widgettest::shows;
using widgettest::Toast;

// The header as the game builds it, keeping every node its layout bound.
class RecordingHeroHeader : public HeroHeader {
  public:
    // A name bound twice overwrites its entry in the map, while the list keeps both nodes in
    // order. The test with the doubled frame needs the earlier one. Recording comes before the
    // base class checks the node, so refused nodes are noted too.
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& name,
                                   engine::Node* node) override {
        if (target == this) {
            bound[name] = node;
            binds.emplace_back(name, node);
        }
        return HeroHeader::onAssignCCBMemberVariable(target, name, node);
    }
    // Null means either that the layout bound no such name or that the node has another type.
    template <class T = engine::Node>
    T* member(const std::string& name) const {
        const auto found = bound.find(name);
        return found != bound.end() ? dynamic_cast<T*>(found->second) : nullptr;
    }
    engine::Sprite* sprite(const std::string& name) const { return member<engine::Sprite>(name); }
    engine::LabelTTF* label(const std::string& name) const { return member<engine::LabelTTF>(name); }
    // Reads the node's own flag, not that of its parents: a label can count as visible while the
    // layer around it is hidden. An unbound name counts as hidden.
    bool visible(const std::string& name) const {
        engine::Node* node = member(name);
        return node != nullptr && node->isVisible();
    }

    std::map<std::string, engine::Node*> bound;  // the last node of each name (children, not retained)
    std::vector<std::pair<std::string, engine::Node*>> binds;
};

// The card preview and the item details, as the game names them.
class NewCard : public CCBIPanel {
    ZOV_PANEL(NewCard, CCBIPanel)
};
class ItemInfoPanel : public CCBIPanel {
    ZOV_PANEL(ItemInfoPanel, CCBIPanel)
};

// Writes the three callbacks into one list as text, so a test can compare their order and
// arguments together. A single click leaves three entries: idx, card, item.
struct Listener : HeroHeaderDelegate {
    void heroHeaderWithIdx(int id, const std::string& text) override {
        heard.push_back("idx(" + std::to_string(id) + "," + text + ")");
    }
    void heroHeaderWithCardID(uint64_t cardId) override {
        heard.push_back("card(" + std::to_string(cardId) + ")");
    }
    void heroHeaderWithIdxAndItem(int id, bool isItem) override {
        heard.push_back("item(" + std::to_string(id) + "," + (isItem ? "true" : "false") + ")");
    }
    std::vector<std::string> heard;
};

// Repeats the entries of one click n times in a flat list. Five clicks of three callbacks give
// fifteen entries.
std::vector<std::string> times(int n, const std::vector<std::string>& calls) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
        out.insert(out.end(), calls.begin(), calls.end());
    }
    return out;
}

// The recording header is registered under the real type name, so the registry builds it wherever
// a HeroHeader is asked for. The two pop-ups are empty panels, enough for the registry to open
// them by name.
class HeroHeaderTest : public widgettest::WidgetFixture {
  protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        m_registry->registCreator(HeroHeader::msClassTypeName,
                                  new ZovTest::RecordingLoader<RecordingHeroHeader>(), "HeroHeader", "");
        m_registry->registCreator("NewCard", new NewCard::Loader(), "", "");
        m_registry->registCreator("ItemInfoPanel", new ItemInfoPanel::Loader(), "", "");
    }

    // A header built like a list cell builds it, on the scene at (100, 100).
    RecordingHeroHeader* header() {
        // createPanelOnly() leaves the new header without a parent, so it enters the stage only at
        // addChild. That step hides the level, so tests set levels after calling this helper.
        HeroHeader* made = GuiManager::createPanelOnly<HeroHeader>();
        auto* recording = dynamic_cast<RecordingHeroHeader*>(made);
        EXPECT_NE(nullptr, recording);
        if (recording != nullptr) {
            recording->setPosition(100.0f, 100.0f);
            m_scene->addChild(recording);
        }
        return recording;
    }
    engine::Node* itemDetails() {
        return m_registry->getTopUILayer()->getChildByTag(GuiManager::kItemInfoTag);
    }
    // A tap on the middle of the small button (the header at (100, 100)).
    void tapSmall() {
        widgettest::down(137.0f, 137.0f);
        widgettest::up(137.0f, 137.0f);
    }
};

TEST_F(HeroHeaderTest, CreationBindsEveryMemberHidesTheMarkersAndBuildsTheBars) {
    RecordingHeroHeader* h = header();
    ASSERT_NE(nullptr, h);
    EXPECT_EQ("HeroHeader", h->getTypeName());
    const std::vector<std::string> names = {
        "headerBtnBig", "headerBtnSmall", "bigLayer",       "iconSprite",     "pinzhiSprite",
        "lieWenSprite", "enhanceLevel",   "starNumSp",      "daojuLayer",     "numLabel",
        "smartLayer",   "iconSpriteS",    "pinzhiSpriteS",  "lieWenSpriteS",  "enhanceLevelS",
        "daojuLayerS",  "numLabelS",      "levelBkgSprite", "levelLabel",     "m_pOnChiBi",
        "m_pDeathSp",   "m_HpAngerLayer", "m_pHpFrame",     "m_pHpSp",        "m_pAngerFrame",
        "m_pAngerSp",   "m_pCanChibi",    "m_pChibiBuff",   "m_pChibiBuffSp", "emptyItem"};
    for (const std::string& name : names) {
        ASSERT_NE(nullptr, h->member(name)) << name;
        // The hp and anger pictures have a second owner, the progress timer built around each of
        // them.
        const bool barPicture = name == "m_pHpSp" || name == "m_pAngerSp";
        EXPECT_EQ(barPicture ? 2u : 1u, widgettest::heldByOwners(h->member(name)))
            << name << ": the header holds it (and the bar its picture)";
    }
    // With all the names found above, equal sizes mean that the two sets are the same.
    EXPECT_EQ(names.size(), h->bound.size()) << "the layout binds no other name";
    // The hp and anger pictures are hidden themselves because the progress timers draw them
    // instead.
    for (const char* hidden : {"m_pOnChiBi", "m_pDeathSp", "m_HpAngerLayer", "starNumSp", "m_pCanChibi",
                               "m_pChibiBuff", "m_pHpSp", "m_pAngerSp"}) {
        EXPECT_FALSE(h->visible(hidden)) << hidden;
    }
    // The two bars sit in their holder, from the left end of their pictures.
    struct Bar {
        const char* picture;
        float percentage;
    };
    for (const Bar& want : {Bar{"m_pHpSp", 100.0f}, Bar{"m_pAngerSp", 0.0f}}) {
        SCOPED_TRACE(want.picture);
        // The timers are made in code and have no member name, so each is found among the holder's
        // children by the sprite it draws.
        engine::ProgressTimer* bar = nullptr;
        for (engine::Node* child : h->member("m_HpAngerLayer")->getChildren()) {
            auto* timer = dynamic_cast<engine::ProgressTimer*>(child);
            if (timer != nullptr && timer->getSprite() == h->sprite(want.picture)) {
                bar = timer;
            }
        }
        ASSERT_NE(nullptr, bar);
        EXPECT_EQ(engine::ProgressTimer::Type::BAR, bar->getType());
        EXPECT_FLOAT_EQ(want.percentage, bar->getPercentage());
        EXPECT_EQ(engine::Vec2(0.0f, 1.0f), bar->getMidpoint());
        EXPECT_EQ(engine::Vec2(0.0f, 0.5f), bar->getAnchorPoint());
        const engine::Vec2 at = h->sprite(want.picture)->getPosition();
        // The sprite sits on its centre and the bar on its left end. The bar is therefore placed
        // 80 / 2 = 40 to the left to cover the same area.
        EXPECT_EQ(engine::Vec2(at.x - 40.0f, at.y), bar->getPosition()) << "half of the 80 wide picture";
    }
    engine::Touch* touch = engine::Touch::create(0, engine::Vec2(150.0f, 150.0f));
    EXPECT_FALSE(h->ccTouchBegan(touch)) << "touches go to the buttons";
}

TEST_F(HeroHeaderTest, EnteringTheStageHidesTheLevel) {
    // Built by hand because header() would put it on the scene at once, and this test needs the
    // state before that.
    HeroHeader* made = GuiManager::createPanelOnly<HeroHeader>();
    auto* h = dynamic_cast<RecordingHeroHeader*>(made);
    ASSERT_NE(nullptr, h);
    h->setHeadLevel(12);
    EXPECT_TRUE(h->visible("levelLabel"));
    EXPECT_EQ("12", h->label("levelLabel")->getString());
    // Entering hides the label and its background even though a level was already set. A caller
    // has to set the level after adding the header, as the next call does.
    m_scene->addChild(h);
    EXPECT_FALSE(h->visible("levelLabel"));
    EXPECT_FALSE(h->visible("levelBkgSprite"));
    h->setHeadLevel(7);
    EXPECT_TRUE(h->visible("levelBkgSprite"));
    EXPECT_EQ("7", h->label("levelLabel")->getString());
}

TEST_F(HeroHeaderTest, CountTextsOfTheTwoVariants) {
    struct Case {
        int count;
        bool big;
        const char* text;
    };
    // Both limits are inclusive. The small variant prints up to 100000 in full, then whole units
    // of 10000: 100001 / 10000 gives 10万 with the rest dropped. Above 10000000 both variants show
    // 大量. The big variant has no 万 step, so 250000 stays as it is.
    const Case cases[] = {
        {100000, false, "100000"},   {100001, false, "10万"},   {250000, false, "25万"},
        {10000000, false, "1000万"}, {10000001, false, "大量"}, {10000000, true, "10000000"},
        {10000001, true, "大量"},    {0, false, "0"},           {250000, true, "250000"},
    };
    RecordingHeroHeader* h = header();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + (c.big ? " big" : " small"));
        h->loadDaoJuWithId(5001, c.count, c.big);
        EXPECT_EQ(c.text, h->label(c.big ? "numLabel" : "numLabelS")->getString());
        // Each load must switch both pairs of layers, since the cases change between the variants
        // on the same header.
        EXPECT_EQ(c.big, h->visible("daojuLayer"));
        EXPECT_EQ(!c.big, h->visible("daojuLayerS"));
        EXPECT_EQ(c.big, h->visible("bigLayer"));
        EXPECT_EQ(!c.big, h->visible("smartLayer"));
    }
    EXPECT_TRUE(widgettest::toasts().empty()) << "every picture was found";
}

TEST_F(HeroHeaderTest, AnItemShowsItsPicturesAndTheSizeOfItsVariant) {
    RecordingHeroHeader* h = header();
    h->loadDaoJuWithId(5001, 3, true);
    EXPECT_TRUE(shows(h->sprite("iconSprite"), "item_5001.png"));
    EXPECT_TRUE(shows(h->sprite("pinzhiSprite"), "qbig_2.png"));
    // The reported size follows the variant loaded last, 120 for big and 75 for small, so a list
    // that lays out by it must ask after the load.
    EXPECT_EQ(engine::Size(120.0f, 120.0f), h->getShowContentSize());
    EXPECT_EQ(5001u, h->getItemId());
    h->loadDaoJuWithId(5012, 3, false);
    EXPECT_TRUE(shows(h->sprite("iconSpriteS"), "item_5012_s.png"));
    EXPECT_TRUE(shows(h->sprite("pinzhiSpriteS"), "qsmall_3.png"));
    EXPECT_EQ(engine::Size(75.0f, 75.0f), h->getShowContentSize());
    EXPECT_EQ(5012u, h->getItemId());
}

TEST_F(HeroHeaderTest, ItemZeroHidesPicturesFramesAndEnhanceLabelsButSetsTheCount) {
    RecordingHeroHeader* h = header();
    for (bool big : {true, false}) {
        SCOPED_TRACE(big ? "big" : "small");
        // A real item and an enhance level come first, so that the icon, frame and label are
        // showing and item 0 has something to hide.
        h->loadDaoJuWithId(5001, 1, big);
        h->setEnhanceLevel(2, big);
        tableMisses().clear();
        Zov::setTraceSink(&keepTableMiss);
        h->loadDaoJuWithId(0, 42, big);
        Zov::setTraceSink(nullptr);
        // The message with front() is built only when the expectation fails, that is when the list
        // has an entry.
        EXPECT_TRUE(tableMisses().empty()) << "an empty head looks up no row: " << tableMisses().front();
        // The names cover both variants, because loading item 0 into one must not leave pictures
        // showing on the other.
        for (const char* name : {"iconSprite", "pinzhiSprite", "iconSpriteS", "pinzhiSpriteS", "enhanceLevel",
                                 "enhanceLevelS", "lieWenSprite", "lieWenSpriteS"}) {
            EXPECT_FALSE(h->visible(name)) << name;
        }
        EXPECT_EQ("42", h->label(big ? "numLabel" : "numLabelS")->getString());
        EXPECT_TRUE(h->visible(big ? "daojuLayer" : "daojuLayerS"));
    }
    EXPECT_TRUE(widgettest::toasts().empty()) << "item 0 asks for no picture";
}

TEST_F(HeroHeaderTest, ShardOverlaysByItemTypeOnTheLoadedVariant) {
    struct Case {
        unsigned int item;
        const char* big;  // null: no overlay
        const char* small;
    };
    const Case cases[] = {
        {5012, "HH_bolizha_da.png", "HH_bolizha_xiao.png"},
        {5015, "HH_bolizha_bao_da.png", "HH_bolizha_bao_xiao.png"},
        {5021, "HH_bolizha_zhuang_da.png", "HH_bolizha_zhuang_xiao.png"},
        {5026, "HH_bolizha_dao_da.png", "HH_bolizha_dao_xiao.png"},
        {5005, nullptr, nullptr},
        {5001, nullptr, nullptr},
    };
    RecordingHeroHeader* h = header();
    for (const Case& c : cases) {
        for (bool big : {true, false}) {
            SCOPED_TRACE(std::to_string(c.item) + (big ? " big" : " small"));
            h->loadDaoJuWithId(c.item, 1, big);
            // In the table the two overlay names are either both set or both null, so checking the
            // big one is enough.
            if (c.big == nullptr) {
                EXPECT_FALSE(h->visible("lieWenSprite"));
                EXPECT_FALSE(h->visible("lieWenSpriteS"));
                continue;
            }
            // The picture is set on both overlay sprites whichever variant is loaded, but only the
            // loaded variant's sprite is shown.
            EXPECT_TRUE(shows(h->sprite("lieWenSprite"), c.big));
            EXPECT_TRUE(shows(h->sprite("lieWenSpriteS"), c.small));
            EXPECT_EQ(big, h->visible("lieWenSprite"));
            EXPECT_EQ(!big, h->visible("lieWenSpriteS"));
        }
    }
}

TEST_F(HeroHeaderTest, AHeroCardItemOpensItsHeroAsACardPreviewAtTheVisibleCentre) {
    RecordingHeroHeader* h = header();
    // Other items, and heroes, open nothing.
    for (unsigned int item : {5001u, 5005u, 5015u}) {
        // 5015 has a shard overlay and still opens nothing, so the overlay is not what decides
        // whether there is a preview.
        h->loadDaoJuWithId(item, 1, false);
        h->headTouchedAction();
    }
    h->loadHeadWithBaseId(3001, 0, true);
    h->headTouchedAction();
    EXPECT_EQ(nullptr, m_registry->getPanel("NewCard"));
    EXPECT_TRUE(m_services.calls.empty());

    h->loadDaoJuWithId(5012, 1, false);
    h->headTouchedAction();
    Panel* card = m_registry->getPanel("NewCard");
    ASSERT_NE(nullptr, card);
    // Item 5012 leads to hero 3002, and that hero id, not the item's, goes to the service that
    // fills the card.
    EXPECT_EQ(std::vector<std::string>{"prepareCardPreview(NewCard,3002)"}, m_services.calls);
    EXPECT_EQ(m_registry->getTopUILayer(), card->getParent());
    EXPECT_EQ(card, m_registry->getPanelStack().back());
    // With the anchor in the middle and the anchor respected for positioning, the point set below
    // is the centre of the card.
    EXPECT_FALSE(card->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(engine::Vec2(0.5f, 0.5f), card->getAnchorPoint());
    // Half of a visible area of 640 by 960.
    EXPECT_EQ(engine::Vec2(320.0f, 480.0f), card->getPosition());

    // An item load clears the preview again.
    m_services.calls.clear();
    // The hero remembered from 5012 must be dropped by this load. If it stayed, the touch would
    // prepare the preview of 3002 again.
    h->loadDaoJuWithId(5001, 1, false);
    h->headTouchedAction();
    EXPECT_TRUE(m_services.calls.empty());
}

TEST_F(HeroHeaderTest, AHeroShowsItsPicturesOnTheChosenVariantAndLeavesTheRest) {
    RecordingHeroHeader* h = header();
    // Leaves a count of 77, a shard overlay, an enhance level and the empty placeholder behind, so
    // the hero load below can be seen to hide some of these and keep others.
    h->loadDaoJuWithId(5012, 77, false);
    h->setEnhanceLevel(4, false);
    h->showNoItem();
    h->loadHeadWithBaseId(3001, 0, true);
    EXPECT_TRUE(shows(h->sprite("iconSprite"), "hero_3001.png"));
    EXPECT_TRUE(shows(h->sprite("pinzhiSprite"), "frame_big_2.png"));
    EXPECT_TRUE(h->visible("iconSprite"));
    EXPECT_TRUE(h->visible("bigLayer"));
    EXPECT_FALSE(h->visible("smartLayer"));
    EXPECT_FALSE(h->visible("emptyItem"));
    EXPECT_EQ(engine::Size(120.0f, 120.0f), h->getShowContentSize());
    for (const char* hidden : {"lieWenSprite", "lieWenSpriteS", "daojuLayer", "daojuLayerS"}) {
        EXPECT_FALSE(h->visible(hidden)) << hidden;
    }
    // The label keeps its text although its count layer is now hidden, so a later count has to be
    // set by an item load.
    EXPECT_EQ("77", h->label("numLabelS")->getString()) << "counts are not touched";
    // The label's own flag is still set while the small layer around it is hidden, so it would
    // show again with the next small load.
    EXPECT_TRUE(h->visible("enhanceLevelS")) << "nor the enhance level";

    h->loadHeadWithBaseId(3002, 0, false);
    EXPECT_TRUE(shows(h->sprite("iconSpriteS"), "hero_3002_s.png"));
    EXPECT_TRUE(shows(h->sprite("pinzhiSpriteS"), "frame_small_3.png"));
    EXPECT_FALSE(h->visible("bigLayer"));
    EXPECT_TRUE(h->visible("smartLayer"));
    EXPECT_EQ(engine::Size(75.0f, 75.0f), h->getShowContentSize());
    EXPECT_TRUE(widgettest::toasts().empty());
}

TEST_F(HeroHeaderTest, CardLoadsGoThroughTheCardStore) {
    // Each entry holds the hero's id and its star count. The assist card is kept apart from the
    // store and has no id of its own here.
    m_services.cards[900001] = {3001, 5};
    m_services.assist = {3002, 3};
    Listener listener;
    RecordingHeroHeader* h = header();
    h->setHeroHeaderDelegate(&listener);

    h->loadHerdWithCardId(900001, 0, true, 0);
    EXPECT_TRUE(shows(h->sprite("iconSprite"), "hero_3001.png"));
    // The assist card: its hero, and the id as given.
    m_services.hasAssist = true;
    // With 1 as last argument the hero comes from the assist card, 3002, and the id is not looked
    // up in the store. The header still remembers 777 and reports it on a click.
    h->loadHerdWithCardId(777, 0, false, 1);
    EXPECT_TRUE(shows(h->sprite("iconSpriteS"), "hero_3002_s.png"));
    // The callback is called directly, so this test needs neither touches nor the virtual clock.
    h->buttonCallback(nullptr, engine::Control::TOUCH_UP_INSIDE);
    EXPECT_EQ((std::vector<std::string>{"idx(3002,)", "card(777)", "item(3002,false)"}), listener.heard);

    // Unknown cards, and no assist card, change nothing.
    listener.heard.clear();
    m_services.hasAssist = false;
    // Card 123 is not in the store and 124 is asked for with a source of 2. Both ask for the big
    // variant, so a load that went ahead would show the big layer.
    h->loadHerdWithCardId(123, 0, true, 0);
    h->loadHerdWithCardId(124, 0, true, 2);
    EXPECT_TRUE(h->visible("smartLayer"));
    EXPECT_FALSE(h->visible("bigLayer"));
    h->buttonCallback(nullptr, engine::Control::TOUCH_UP_INSIDE);
    // The same three entries as before: a failed load keeps the hero id, the card id and the item
    // flag of the last good one.
    EXPECT_EQ((std::vector<std::string>{"idx(3002,)", "card(777)", "item(3002,false)"}), listener.heard);
}

TEST_F(HeroHeaderTest, AfterAnItemLoadAHeroLoadStillReportsAnItem) {
    Listener listener;
    RecordingHeroHeader* h = header();
    h->setHeroHeaderDelegate(&listener);
    h->setExtString("slot 3");
    // The item load sets the item flag, and the hero load that follows changes the id to 3001
    // without clearing it. A listener therefore cannot take the flag as the kind of the last load.
    // The text from setExtString goes only into the idx callback.
    h->loadDaoJuWithId(5001, 2, false);
    h->loadHeadWithBaseId(3001, 0, false);
    h->buttonCallback(nullptr, engine::Control::TOUCH_UP_INSIDE);
    EXPECT_EQ((std::vector<std::string>{"idx(3001,slot 3)", "card(0)", "item(3001,true)"}), listener.heard);
}

TEST_F(HeroHeaderTest, StarStrips) {
    // The second number is the star count. The header reads it from the store through the card it
    // has loaded.
    m_services.cards[1] = {3001, 1};
    m_services.cards[5] = {3001, 5};
    RecordingHeroHeader* h = header();
    h->showHeadStar(true);
    EXPECT_FALSE(h->visible("starNumSp")) << "no card loaded";
    // A card with one star neither shows nor hides the strip. It is hidden here only because
    // creation left it so.
    h->loadHerdWithCardId(1, 0, true, 0);
    h->showHeadStar(true);
    EXPECT_FALSE(h->visible("starNumSp")) << "one star leaves the strip as it was";
    h->loadHerdWithCardId(5, 0, true, 0);
    h->showHeadStar(true);
    EXPECT_TRUE(h->visible("starNumSp"));
    EXPECT_TRUE(shows(h->sprite("starNumSp"), "mix_star5.png"));
    h->showHeadStar(false);
    EXPECT_FALSE(h->visible("starNumSp"));

    // setHeadStar takes the number from the caller, not from the card, and uses another set of
    // pictures than showHeadStar.
    h->setHeadStar(3);
    EXPECT_TRUE(h->visible("starNumSp"));
    EXPECT_TRUE(shows(h->sprite("starNumSp"), "HeroHeader_Star_3.png"));
    // For one star setHeadStar hides the strip, while setHeaderStar below shows a picture for the
    // same number.
    h->setHeadStar(1);
    EXPECT_FALSE(h->visible("starNumSp"));
    h->setHeaderStar(1);
    EXPECT_TRUE(h->visible("starNumSp"));
    EXPECT_TRUE(shows(h->sprite("starNumSp"), "HeroHeader_Star_1.png"));
}

TEST_F(HeroHeaderTest, EnhanceLevelShowsOnTheLabelOfItsVariant) {
    struct Case {
        int level;
        bool big;
        bool bigShown;
        bool smallShown;
    };
    RecordingHeroHeader* h = header();
    // The second case has to hide the big label that the first one showed. Levels of 0 and below
    // hide both.
    for (const Case& c : {Case{3, true, true, false}, Case{3, false, false, true},
                          Case{0, true, false, false}, Case{-1, false, false, false}}) {
        SCOPED_TRACE(c.level);
        h->setEnhanceLevel(c.level, c.big);
        EXPECT_EQ(c.bigShown, h->visible("enhanceLevel"));
        EXPECT_EQ(c.smallShown, h->visible("enhanceLevelS"));
        // Both labels get the text even when hidden: level 0 leaves \"+0\" and level -1 leaves
        // \"+-1\".
        EXPECT_EQ("+" + std::to_string(c.level), h->label("enhanceLevel")->getString());
        EXPECT_EQ("+" + std::to_string(c.level), h->label("enhanceLevelS")->getString());
    }
}

TEST_F(HeroHeaderTest, TheEventMarkersAndTheEmptyPlaceholder) {
    RecordingHeroHeader* h = header();
    // The flag works the other way round from the other setters here: true hides the marker and
    // false shows it.
    h->setCanChibi(true);
    EXPECT_FALSE(h->visible("m_pCanChibi"));
    h->setCanChibi(false);
    EXPECT_TRUE(h->visible("m_pCanChibi"));
    h->setHeaderOnChiBi(true);
    h->setHeaderDeath(true);
    h->setHpAngerVisible(true);
    h->setChibiBuff(true, "buff_fire.png");
    EXPECT_TRUE(h->visible("m_pOnChiBi"));
    EXPECT_TRUE(h->visible("m_pDeathSp"));
    EXPECT_TRUE(h->visible("m_HpAngerLayer"));
    EXPECT_TRUE(h->visible("m_pChibiBuff"));
    EXPECT_TRUE(shows(h->sprite("m_pChibiBuffSp"), "buff_fire.png"));
    // When the buff is switched off the picture name is ignored, so a name that does not exist
    // causes no toast.
    h->setChibiBuff(false, "not_asked.png");
    EXPECT_FALSE(h->visible("m_pChibiBuff"));
    EXPECT_TRUE(widgettest::toasts().empty()) << "a hidden buff asks for no picture";

    h->setChibiBuff(true, "buff_fire.png");
    // The level and the buff are shown again first, so that every marker in the list below is
    // visible before showNoItem has to hide it.
    h->setHeadLevel(5);
    h->showNoItem();
    EXPECT_TRUE(h->visible("emptyItem"));
    for (const char* hidden : {"bigLayer", "smartLayer", "m_pDeathSp", "m_HpAngerLayer", "levelBkgSprite",
                               "levelLabel", "m_pOnChiBi", "m_pChibiBuff", "m_pCanChibi"}) {
        EXPECT_FALSE(h->visible(hidden)) << hidden;
    }
    h->loadDaoJuWithId(5001, 1, true);
    EXPECT_FALSE(h->visible("emptyItem")) << "a load takes the placeholder away";
}

TEST_F(HeroHeaderTest, ALongTouchOnAnItemReportsEveryRepeatAndOpensTheDetails) {
    // With frames of 1/60 s each repeat, 0.05 s apart, falls in a frame of its own. Longer frames
    // could run several together and upset the count.
    m_director->setAnimationInterval(1.0 / 60.0);
    Listener listener;
    RecordingHeroHeader* h = header();
    h->setHeroHeaderDelegate(&listener);
    h->setExtString("x");
    h->loadDaoJuWithId(5001, 9, false);
    h->setButtonLongTouch(true);
    EXPECT_TRUE(h->member<engine::ControlButton>("headerBtnSmall")->isLongTouchMode());
    EXPECT_TRUE(h->member<engine::ControlButton>("headerBtnBig")->isLongTouchMode());

    widgettest::down(137.0f, 137.0f);
    // Still under the 0.8 s before the first repeat, so nothing may be reported yet.
    advance(0.75);
    EXPECT_TRUE(listener.heard.empty());
    advance(0.27);  // 1.02 s: clicks at 0.8, 0.85, 0.9, 0.95 and 1.0 s
    widgettest::up(137.0f, 137.0f);
    // The extra half second shows that the release stops the repeats and adds no click of its own.
    advance(0.5);
    EXPECT_EQ(times(5, {"idx(5001,x)", "card(0)", "item(5001,true)"}), listener.heard);
    ASSERT_NE(nullptr, itemDetails());
    EXPECT_EQ("ItemInfoPanel", dynamic_cast<Panel*>(itemDetails())->getTypeName());
    // All five repeats reach the listener, but the pop-up opened by the first one stays and is not
    // filled again.
    EXPECT_EQ(1, m_services.count("fillItemInfo(5001)")) << "one item pop-up at a time";
}

TEST_F(HeroHeaderTest, WithoutLongTouchATapIsOneReportAndNoDetails) {
    Listener listener;
    RecordingHeroHeader* h = header();
    h->setHeroHeaderDelegate(&listener);
    h->loadDaoJuWithId(5001, 9, false);
    widgettest::down(137.0f, 137.0f);
    // Far longer than the 0.8 s that would start the repeats in long touch mode. Here the hold
    // counts as one click, reported on release.
    advance(1.5);
    widgettest::up(137.0f, 137.0f);
    EXPECT_EQ((std::vector<std::string>{"idx(5001,)", "card(0)", "item(5001,true)"}), listener.heard);
    EXPECT_EQ(nullptr, itemDetails());
    // Without a listener a click does nothing at all.
    h->setHeroHeaderDelegate(nullptr);
    tapSmall();
    // The three entries are those of the first tap, so the second added none.
    EXPECT_EQ(3u, listener.heard.size());
    EXPECT_EQ(nullptr, itemDetails());
}

TEST_F(HeroHeaderTest, ButtonsDisabledTwiceComeBackToTheirLayoutPlaces) {
    Listener listener;
    RecordingHeroHeader* h = header();
    h->setHeroHeaderDelegate(&listener);
    // The small variant is loaded so that taps at (137, 137) land on a button that is showing.
    h->loadDaoJuWithId(5001, 1, false);
    auto* big = h->member<engine::ControlButton>("headerBtnBig");
    auto* small = h->member<engine::ControlButton>("headerBtnSmall");
    h->setButtonEnable(false);
    // The second call must not take the parked place for the layout place. If it did, enabling
    // would put the buttons back at 10000 and they could not be touched.
    h->setButtonEnable(false);
    EXPECT_FALSE(big->isVisible());
    EXPECT_EQ(engine::Vec2(10000.0f, 10000.0f), small->getPosition());
    tapSmall();
    EXPECT_TRUE(listener.heard.empty()) << "parked";

    h->setButtonEnable(true);
    EXPECT_TRUE(big->isVisible());
    EXPECT_TRUE(small->isVisible());
    // The places come back per button: the big one to the middle of its 120 square, the small one
    // to (37, 37).
    EXPECT_EQ(engine::Vec2(60.0f, 60.0f), big->getPosition());
    EXPECT_EQ(engine::Vec2(37.0f, 37.0f), small->getPosition());
    tapSmall();
    EXPECT_EQ(3u, listener.heard.size()) << "touchable again";

    // Enabling buttons that were never parked moves nothing.
    h->setButtonEnable(true);
    // No saved place exists at this point, so enabling must leave the position alone and not write
    // an unset one.
    EXPECT_EQ(engine::Vec2(37.0f, 37.0f), small->getPosition());
    // Hiding by this call saves no position, unlike setButtonEnable(false), which moves the
    // buttons away.
    h->hiddenBtns();
    EXPECT_FALSE(small->isVisible());
    EXPECT_EQ(engine::Vec2(37.0f, 37.0f), small->getPosition()) << "hidden, not moved";
}

TEST_F(HeroHeaderTest, AMissingPictureIsToastedKeptAndTheLoadGoesOn) {
    RecordingHeroHeader* h = header();
    h->loadHeadWithBaseId(3001, 0, true);
    // Cleared so that the list below holds only the toasts of the next load.
    notifymanager::instance()->clear();
    h->loadHeadWithBaseId(3009, 0, true);
    // One toast, for the icon alone: the frame of hero 3009 is found.
    EXPECT_EQ(std::vector<Toast>{(Toast{"hero_gone.png", 4, 0.0f})}, widgettest::toasts());
    EXPECT_TRUE(shows(h->sprite("iconSprite"), "hero_3001.png")) << "the old picture is kept";
    EXPECT_TRUE(shows(h->sprite("pinzhiSprite"), "frame_big_2.png")) << "the frame is still set";

    // A hero the table lacks reads the empty row: both names are empty.
    notifymanager::instance()->clear();
    h->loadHeadWithBaseId(4444, 0, false);
    EXPECT_EQ((std::vector<Toast>{Toast{"_s.png", 4, 0.0f}, Toast{"", 4, 0.0f}}), widgettest::toasts());
    // The load still switches to the small variant although neither picture could be set.
    EXPECT_TRUE(h->visible("smartLayer"));
}

TEST_F(HeroHeaderTest, ANodeOfTheWrongKindIsRefusedAndANewNodeReleasesTheOld) {
    // The layout has to be written before header() runs, because creation reads it. It gives
    // iconSprite a layer where a sprite is expected, binds pinzhiSprite twice and leaves out the
    // other members apart from bigLayer.
    writeLayout("HeroHeader", R"(<layout>
  <node class="CCLayer" customClass="HeroHeader" contentSize="120,120">
    <node class="CCLayer" memberName="bigLayer" contentSize="120,120">
      <node class="CCLayer" memberName="iconSprite" tag="9"/>
      <node class="CCSprite" memberName="pinzhiSprite"/>
      <node class="CCSprite" memberName="pinzhiSprite"/>
    </node>
  </node>
</layout>)");
    // Messages from setting up the fixture are dropped, so the count below covers only the
    // binding.
    m_log.clear();
    RecordingHeroHeader* h = header();
    ASSERT_NE(nullptr, h);
    int assertions = 0;
    for (const std::string& text : m_log) {
        assertions +=
            text.find("heroheader function:onAssignCCBMemberVariable line:") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(1, assertions) << "one node of the wrong kind";
    // The map keeps only the last node of a name, so the pair is taken from the ordered list.
    std::vector<engine::Node*> frames;
    for (const auto& bind : h->binds) {
        if (bind.first == "pinzhiSprite") {
            frames.push_back(bind.second);
        }
    }
    ASSERT_EQ(2u, frames.size());
    // The header must let go of the first frame when it takes the second, or that reference would
    // be left over. The node itself lives on as a child of bigLayer.
    EXPECT_EQ(0u, widgettest::heldByOwners(frames[0]))
        << "the first frame is released when the second is bound";
    EXPECT_EQ(1u, widgettest::heldByOwners(frames[1]));

    // The loads skip the refused member and every member the layout lacks.
    h->loadHeadWithBaseId(3001, 0, true);
    // The small variant has no nodes at all in this layout, so this load, its count and its
    // overlay must each pass over a null member.
    h->loadDaoJuWithId(5012, 250000, false);
    h->showHeadStar(true);
    h->setHeadStar(4);
    h->setEnhanceLevel(2, true);
    h->showNoItem();
    h->setButtonEnable(false);
    h->setButtonEnable(true);
    // The frame is from the hero load. The small item load after it writes only to the small
    // frame, which is absent here, and the calls that follow leave the picture alone.
    EXPECT_TRUE(shows(dynamic_cast<engine::Sprite*>(frames[1]), "frame_big_2.png"));
}

}  // namespace
