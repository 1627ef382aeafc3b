/*
 * Checks how XML text becomes configuration values, both through the shared configuration that
 * config::init fills and through structures built locally. The ConfigFiles tests read the shared
 * configuration, loaded once from the test data directory. Most ConfigRules tests instead pass
 * inline XML through loadText into a structure of their own, so each rule is seen in isolation.
 * Two of them call config::init with special readers, and what those load stays in the shared
 * configuration because loads merge. Tests that look at traced messages share g_trace, which they
 * clear before use, and they remove their sink at the end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Config.h"
#include "Trace.h"

namespace {

// A file that cannot be opened gives an empty string rather than an error, so a missing test file
// reaches the parser as zero bytes. Binary mode keeps the bytes as stored.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The start-up reader's shape: every file read from one directory.
config::Reader directoryReader(const std::string& dir) {
    // The directory is captured by value so the reader does not depend on the caller's string. The
    // bytes die when this call returns while the node is still to be read, so the parsed tree has
    // to live on through the caller's doc.
    return [dir](config::Doc& doc, const char* name) -> config::Node {
        std::string bytes = readFile(dir + "/" + name);
        return config::parse_document(doc, bytes.data(), bytes.size());
    };
}

// Reads one structure from an XML text, as init would from a file's root.
template <class T>
void loadText(T& target, const std::string& xml) {
    // The document ends with this function, but tests read target afterwards, so target must hold
    // its own values by then.
    config::Doc doc;
    config::Node root = config::parse_document(doc, xml.data(), xml.size());
    // A failed ASSERT returns from this helper only, not from the calling test, which carries on
    // with target unloaded. The macro also requires the function to return void.
    ASSERT_NE(nullptr, root) << xml;
    target.load(doc, root);
}

// A global because the sink is installed as a plain function pointer, which cannot carry a test's
// local state.
std::string g_trace;
void keepTrace(const char* text) {
    g_trace += text, g_trace += "\n";
}

// The load runs once before the first test of the suite, not before each one. The tests share its
// result and must only read it.
class ConfigFiles : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { config::init(directoryReader(ZOV_TEST_DATA_DIR "/config")); }
};

TEST_F(ConfigFiles, ZoneFileYieldsServersZonesUrlsAndSwitches) {
    const config::zov_t* z = config::zov();
    EXPECT_EQ(120, static_cast<int>(z->clientver.verid));
    EXPECT_TRUE(z->gamemodel.type == "normal");
    EXPECT_TRUE(z->paymodel.type == "ok");  // given as a child element
    EXPECT_TRUE(z->pelando.type == "ok");
    EXPECT_EQ(5, static_cast<int>(z->reconn.disconn_interval));
    EXPECT_EQ(3u, static_cast<unsigned>(z->reconn.interval));
    EXPECT_EQ(4, static_cast<int>(z->reconn.maxcount));

    // Login servers in numeric key order: 1, 2, 10.
    ASSERT_EQ(3u, z->servers.size());
    // Bytewise order would give 1, 10, 2, so the walk tells numeric ordering apart from plain
    // string ordering.
    auto it = z->servers.begin();
    EXPECT_TRUE(it->second.ip == "127.0.0.1");
    EXPECT_TRUE((++it)->second.ip == "127.0.0.2");
    EXPECT_TRUE((++it)->second.ip == "127.0.0.10");

    EXPECT_TRUE(z->urlLink("UpdateResURL_android") == "http://127.0.0.1:8080/res/");
    EXPECT_TRUE(z->urlLink("FlistURL_android") == "http://127.0.0.1:8080/flist.dat");
    EXPECT_TRUE(z->urlLink("RegisteURL") == "2002");
    EXPECT_TRUE(z->urlLink("APP_ICON").empty());
    EXPECT_EQ(4u, z->url.size()) << "a lookup of a missing key must not insert";

    // 07 and 7 are one zone; the second "zone" map is ignored.
    EXPECT_EQ(3u, z->zone.size());
    // The lookup takes a number while the map is keyed by text, and the entry found combines both
    // spellings of the key: the name from one, the state from the other.
    const config::zov_t::zone_t* seven = z->findZone(7);
    ASSERT_NE(nullptr, seven);
    EXPECT_TRUE(seven->name == "一区");
    EXPECT_EQ(2, static_cast<int>(seven->state)) << "the later entry overrides";
    EXPECT_TRUE(seven->statenew == "v7") << "values it does not give stay";
    EXPECT_EQ(nullptr, z->findZone(99));
    EXPECT_NE(nullptr, z->findZone(20001));
}

TEST_F(ConfigFiles, NineFilesUnderDatasConfigLoad) {
    EXPECT_TRUE(config::globalset()->tilizhiinterval == "360") << "the attribute wins over the child";
    EXPECT_TRUE(config::globalset()->tilizhinum == "  12 ") << "child text is kept with its blanks";
    // The same value read as a number ignores the surrounding blanks that its text keeps: "  12 "
    // converts to 12.
    EXPECT_EQ(12, static_cast<int>(config::globalset()->tilizhinum));
    EXPECT_EQ(50u, static_cast<unsigned>(config::globalset()->baowuup));
    EXPECT_TRUE(config::globalset()->defualt_move_animate == "walk");

    // Both expectations depend on the file's elements being read in order, with the last given
    // word winning.
    EXPECT_TRUE(config::filters()->Text.word == "cde");
    EXPECT_TRUE(config::filters()->IllegalText.word == "worse");
    EXPECT_TRUE(config::action()->unattack == "rest");
    EXPECT_TRUE(config::action()->attack == "atk");

    const auto& types = config::custom()->notifymanager.type;
    ASSERT_EQ(2u, types.size());
    EXPECT_TRUE(types.at(config::Value("2")).color == "0,0,255");

    const auto& mapId = config::pass()->mapId.at(config::Value("1"));
    // ASSERT rather than EXPECT, because the next line indexes element 1.
    ASSERT_EQ(2u, mapId.unidId.size()) << "only the first vector for unidId is read";
    EXPECT_TRUE(mapId.unidId[1].uID == "12");
    EXPECT_TRUE(config::passMap()->mapType.at(config::Value("1")).chapter[1].name == "第二章");

    EXPECT_TRUE(config::resource()->logoscenelayer.choosezone.width == "300");
    EXPECT_EQ(2u, config::resource()->heromainlayer.herocard.size());
}

TEST_F(ConfigFiles, SoundBanksAreFiledByTheFirstMatchingGroup) {
    using G = config::musicBnk_t::Group;
    // Matching is exact and sensitive to case: "Menu.bnk" belongs to a group while "menu.bnk"
    // belongs to none. A name that no group holds, the empty one included, gives None instead of
    // an error.
    struct Case {
        const char* bank;
        G group;
    } cases[] = {{"Menu.bnk", G::Ui},
                 {"Shared.bnk", G::Ui},
                 {"Battle.bnk", G::Battle},
                 {"Common.bnk", G::Common},
                 {"Guide.bnk", G::Guide},
                 {"menu.bnk", G::None},
                 {"", G::None}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.group, config::musicBnk()->groupOf(c.bank)) << c.bank;
    }
}

TEST_F(ConfigFiles, EmoticonsAndCheckBoxArtAreAvailable) {
    const config::layout_t* l = config::layout();
    // Stops the test if the size is wrong, since the entries are indexed right after.
    ASSERT_EQ(3u, l->Emotion.size()) << "var must equal \"Emotion\" exactly";
    EXPECT_TRUE(l->Emotion[0].text == "/smile");
    EXPECT_TRUE(l->Emotion[1].filename == "e2.png");
    EXPECT_TRUE(l->checkbox.bgfile == "box_off.png") << "a value only the first gives remains";
    EXPECT_TRUE(l->checkbox.fgfile == "box_tick.png") << "the second overrides";
    EXPECT_EQ(2u, l->SettingsMenu.size());

    // The two card lists are checked separately, so entries filed under the wrong side would
    // change one of the sizes.
    ASSERT_EQ(2u, l->battlescenelayer.cardposition_enymy.size());
    EXPECT_TRUE(l->battlescenelayer.cardposition_enymy[1].y == "4");
    EXPECT_EQ(1u, l->battlescenelayer.cardposition_friend.size());
    EXPECT_TRUE(l->battlescenelayer.zovbutton.x == "11");
    EXPECT_TRUE(l->battlescenelayer.zovbutton.name == "go");

    ASSERT_EQ(1u, l->heromainlayer.zovbutton.size()) << "a zovbutton outside the map is ignored";
    EXPECT_TRUE(l->heromainlayer.zovbutton.begin()->second.sx == "2");

    ASSERT_EQ(1u, l->facebg.size()) << "ids 5 and 05 are one key";
    // The two spellings fold into one entry, and what remains is the background file from the
    // merged reading.
    EXPECT_TRUE(l->facebg.begin()->second.bgfile == "b.png");
    EXPECT_TRUE(l->battlevictorylayer.levellabel.fontfile == "num.fnt");
    EXPECT_TRUE(l->mainscenelayer.energy.fgfile == "e_fg.png");
}

TEST(ConfigRules, ValueForms) {
    struct Case {
        const char* xml;
        const char* want;
    } cases[] = {
        {R"(<r><clientver verid="3"><verid>4</verid></clientver></r>)", "3"},        // attribute first
        {R"(<r><clientver verid=""/></r>)", ""},                                     // empty attribute counts
        {R"(<r><clientver><verid> 42</verid></clientver></r>)", " 42"},              // child text as written
        {R"(<r><clientver><verid/></clientver></r>)", ""},                           // child without text
        {R"(<r><clientver><verid>1</verid><verid>2</verid></clientver></r>)", "1"},  // first child only
        {R"(<r><clientver verid="1"/><clientver verid="2"/></r>)", "2"},  // later element overrides
    };
    // A new structure for each case keeps one case's value from showing up in the next, which
    // matters where the expected result is empty.
    for (const Case& c : cases) {
        config::zov_t z;
        loadText(z, c.xml);
        EXPECT_EQ(c.want, z.clientver.verid.str()) << c.xml;
    }
    config::zov_t z;
    // An empty value converts to 0, so a number alone cannot tell "given as empty" from "given as
    // 0"; the text can.
    loadText(z, R"(<r><clientver verid=""/></r>)");
    EXPECT_EQ(0, static_cast<int>(z.clientver.verid));
}

// The filters file keeps the word of the last element of each name that gives
// one, as reading every element in order would; a load merges over the last.
TEST(ConfigRules, FiltersKeepTheLastGivenWord) {
    struct Case {
        const char* xml;
        const char* illegal;
        const char* text;
    } cases[] = {
        {R"(<f><IllegalText word="a"/><Text word="b"/><IllegalText word="c"/></f>)", "c", "b"},
        {R"(<f><Text word="b"/><Text/><IllegalText><word>x</word></IllegalText></f>)", "x", "b"},
        {R"(<f><IllegalText word="a"/><IllegalText><other>1</other></IllegalText></f>)", "a", "old"},
        {R"(<f><Text word="a"/><Text><word/></Text><!-- note --> tail</f>)", "old", ""},
        {R"(<f><IllegalText word="a"><word>child</word></IllegalText><Texts word="no"/></f>)", "a", "old"},
        {R"(<f/>)", "old", "old"},
    };
    for (const Case& c : cases) {
        config::filters_t f;
        // The preset word separates "not given" from "given as empty": an element without a word
        // leaves "old", while <Text><word/></Text> sets the empty string. It also shows that
        // loading does not reset a structure first.
        f.IllegalText.word = "old";
        f.Text.word = "old";
        loadText(f, c.xml);
        EXPECT_EQ(c.illegal, f.IllegalText.word.str()) << c.xml;
        EXPECT_EQ(c.text, f.Text.word.str()) << c.xml;
    }
}

TEST(ConfigRules, KeyedMapOrderAndMerging) {
    config::zov_t z;
    // Seven entries make five keys: 7 and 07 fold together, the entry without an id goes under the
    // empty key, and 10, a and B stand alone.
    loadText(z, R"(<r><map var="zone" key="id">
        <zone id="10" name="ten"/><zone id="a"/><zone id="B"/><zone id="7" name="seven"/>
        <zone id="07" state="2"/><zone name="no key"/></map></r>)");
    std::string order;
    // The empty key adds only its comma, so the expected text begins with one. "B" precedes "a"
    // because upper-case letters have lower byte values.
    for (const auto& e : z.zone) order += e.first.str() + ",";
    EXPECT_EQ(",7,10,B,a,", order) << "digits numerically first (empty is 0), then bytewise";
    // The name comes from id="7" and the state from id="07": a repeated key adds to the entry
    // instead of replacing it.
    EXPECT_TRUE(z.zone.at(config::Value("7")).name == "seven");
    EXPECT_TRUE(z.zone.at(config::Value("7")).state == "2");

    // A map without a key attribute puts every entry under the empty key.
    config::zov_t k;
    loadText(k, R"(<r><map var="servers"><server ip="a"/><server ip="b"/></map></r>)");
    ASSERT_EQ(1u, k.servers.size());
    // With no key attribute both servers share one entry, and the later ip overwrites the earlier.
    EXPECT_TRUE(k.servers.begin()->second.ip == "b");
}

TEST(ConfigRules, ReloadsMergeListsResizeMapsKeepEntries) {
    config::zov_t z;
    loadText(z,
             R"(<r><map var="zone" key="id"><zone id="1" name="one"/><zone id="2" name="two"/></map></r>)");
    // Leaves out zone 1 on purpose: a keyed map keeps entries that the new file lacks, unlike the
    // lists below, which take the new file's length.
    loadText(z,
             R"(<r><gamemodel type="normal"/><map var="zone" key="id"><zone id="2" name="deux"/></map></r>)");
    ASSERT_EQ(2u, z.zone.size()) << "a zone the new file lacks stays";
    EXPECT_TRUE(z.zone.at(config::Value("2")).name == "deux");

    config::layout_t l;
    loadText(
        l,
        R"(<r><vector var="Emotion"><menu text="a" id="1"/><menu text="b"/><menu text="c"/></vector></r>)");
    // The second list has one entry against three, so the list shrinks to one. That entry is the
    // old first one read over: it takes the new text but keeps id "1", which the new text does not
    // give.
    loadText(l, R"(<r><vector var="Emotion"><menu text="z"/></vector></r>)");
    ASSERT_EQ(1u, l.Emotion.size());
    EXPECT_TRUE(l.Emotion[0].text == "z");
    EXPECT_TRUE(l.Emotion[0].id == "1") << "entries are read over, not emptied";
}

TEST(ConfigRules, FilesAreAskedForInTheFixedOrder) {
    std::vector<std::string> asked;
    // Returning null for every name also shows that a file without a root does not stop the later
    // ones from being asked for.
    config::init([&asked](config::Doc&, const char* name) -> config::Node {
        asked.push_back(name);
        return nullptr;
    });
    const std::vector<std::string> expected = {"action.xml",    "custom.xml",  "filters.xml",  "zov.xml",
                                               "globalset.xml", "layout.xml",  "musicBnk.xml", "pass.xml",
                                               "passMap.xml",   "resource.xml"};
    EXPECT_EQ(expected, asked);
}

TEST(ConfigRules, MissingAndMalformedFilesLeaveConfigurationUntouched) {
    Zov::setTraceSink(&keepTrace);
    g_trace.clear();
    // First a good zone file through init, then a malformed one and a missing one.
    auto zoneOnly = [](const std::string& xml) {
        // The text is captured by value because the parameter refers to a temporary that is gone
        // once the reader has been made.
        return [xml](config::Doc& doc, const char* name) -> config::Node {
            // Null for the other names means that only the zone file is loaded through this
            // reader.
            if (std::string(name) != "zov.xml")
                return nullptr;
            return config::parse_document(doc, xml.data(), xml.size());
        };
    };
    config::init(zoneOnly(R"(<zov><gamemodel type="normal"/><reconn maxcount="9"/></zov>)"));
    EXPECT_TRUE(config::zov()->gamemodel.type == "normal");
    // The gamemodel element is never closed, so the document is malformed; its "review" must not
    // reach the configuration, not even in part.
    config::init(zoneOnly(R"(<zov><gamemodel type="review"></zov>)"));
    config::init(zoneOnly(""));
    EXPECT_TRUE(config::zov()->gamemodel.type == "normal");
    // maxcount appears only in the first text, so 9 shows that neither failed load cleared the
    // earlier values.
    EXPECT_EQ(9, static_cast<int>(config::zov()->reconn.maxcount));
    EXPECT_NE(std::string::npos, g_trace.find("zov.xml not loaded")) << g_trace;
    // Detaches the sink so that messages from later tests no longer end up in g_trace.
    Zov::setTraceSink(nullptr);
}

TEST(ConfigRules, PortsAndCountsAreRangeChecked) {
    // Zero is a valid count but not a valid port. 65536 is one past what uint16_t holds and must
    // be refused rather than wrapped to 0. Blanks around the digits are accepted, trailing letters
    // are not, and a number too long for the type is refused rather than cut down.
    struct Case {
        const char* text;
        bool port;
        bool count;
    } cases[] = {{"9000", true, true},
                 {"1", true, true},
                 {"65535", true, true},
                 {"0", false, true},
                 {"65536", false, true},
                 {"-1", false, false},
                 {"abc", false, false},
                 {"", false, false},
                 {" 80 ", true, true},
                 {"80x", false, false},
                 {"99999999999999999999", false, false}};
    for (const Case& c : cases) {
        uint16_t port = 0;
        int count = 0;
        EXPECT_EQ(c.port, config::to_port(config::Value(c.text), port)) << c.text;
        EXPECT_EQ(c.count, config::to_count(config::Value(c.text), count)) << c.text;
    }

    Zov::setTraceSink(&keepTrace);
    g_trace.clear();
    config::zov_t z;
    loadText(
        z,
        R"(<r><reconn maxcount="-3"/><map var="servers" key="id"><server id="1" port="70000"/></map></r>)");
    // The text holds two faults, a negative maxcount and port 70000, and both must be traced, so
    // validate cannot stop at the first one it meets.
    EXPECT_FALSE(z.validate());
    EXPECT_NE(std::string::npos, g_trace.find("bad port \"70000\"")) << g_trace;
    EXPECT_NE(std::string::npos, g_trace.find("maxcount")) << g_trace;
    Zov::setTraceSink(nullptr);
}

TEST(ConfigRules, AbsentSwitchesReadAsEmpty) {
    config::zov_t z;
    // The root has no children, so the load gives nothing and the members stay as constructed. An
    // absent switch is thus an empty string, which differs from "ok" and leaves the feature off.
    loadText(z, "<zov/>");
    EXPECT_TRUE(z.gamemodel.type.empty());  // review mode
    EXPECT_FALSE(z.paymodel.type == "ok");  // top-ups closed
    EXPECT_TRUE(z.servers.empty());
}

}  // namespace
