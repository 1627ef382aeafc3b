// The per-zone save file read at login into the base-value store, and the
// store's own operations.
#include <google/protobuf/text_format.h>

#include <fstream>

#include "GameDataTestSupport.h"
#include "engine/files/UserDefault.h"
#include "serialize.pb.h"

namespace {

// Turns protobuf text format into the binary bytes a save file holds. A typo in the text fails the
// test through EXPECT_TRUE but does not stop it, so the caller still gets the bytes of whatever
// was parsed.
std::string snapshotBytes(const std::string& text) {
    Proto::Serialize snapshot;
    google::protobuf::TextFormat::Parser parser;
    parser.AllowPartialMessage(true);  // fixtures without the required maindata
    EXPECT_TRUE(parser.ParseFromString(text, &snapshot)) << text;
    // The partial variant goes with AllowPartialMessage: it skips the required-field check, so a
    // snapshot without maindata still yields bytes that the loader can be tested on.
    return snapshot.SerializePartialAsString();
}

class SaveFileTest : public GameDataTest::GameDataFixture {
  protected:
    // The name must match what the session builds from the "zone" setting, so zone 12 is written
    // as zone_12.dat in the temporary directory.
    void writeZone(int zone, const std::string& bytes) {
        m_dir.write("zone_" + std::to_string(zone) + ".dat", bytes);
    }
    void selectZone(int zone) { engine::UserDefault::getInstance()->setIntegerForKey("zone", zone); }
    gamedata* session() { return gamedata::instance(); }
};

TEST_F(SaveFileTest, ZoneFileLoadsIntoTheStore) {
    selectZone(12);
    writeZone(12, snapshotBytes(R"(maindata { name: "p" level: 3 }
                                   data { id: 7 value: "15" } data { id: 3 value: "x" })"));
    EXPECT_TRUE(session()->init());
    EXPECT_EQ("zone_12.dat", session()->getfilename());
    EXPECT_TRUE(session()->has_maindata());
    EXPECT_FALSE(session()->has_battleinfo());
    EXPECT_TRUE(logged(" path: " + m_dir.path() + "zone_12.dat"));
    basedatamanager* store = basedatamanager::instance();
    EXPECT_EQ("15", store->getValue(7).str());
    EXPECT_EQ(15, static_cast<int>(store->getValue(7)));
    EXPECT_EQ("0", store->getValue(9).str());
    EXPECT_TRUE(store->hasValue(3));
    EXPECT_FALSE(store->hasValue(9));
    // Clearing resets the value to "0" but keeps the entry, so hasValue(7) stays true. Clearing id
    // 9, which was never stored, does not create an entry for it.
    store->clearValue(7);
    EXPECT_TRUE(store->hasValue(7));
    EXPECT_EQ("0", store->getValue(7).str());
    store->clearValue(9);
    EXPECT_FALSE(store->hasValue(9));
}

TEST_F(SaveFileTest, MissingTruncatedAndIncompleteFilesLoadNothing) {
    // With no "zone" setting the number falls back to 0, which gives zone_0.dat; the cases below
    // therefore write zone 0 without selecting it.
    EXPECT_FALSE(session()->init()) << "zone setting absent and no file";
    EXPECT_EQ("zone_0.dat", session()->getfilename());
    EXPECT_FALSE(basedatamanager::exists()) << "the store is not created";

    const std::string whole = snapshotBytes(R"(maindata { name: "player" }
                                               data { id: 1 value: "100" } data { id: 2 value: "200" })");
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Cutting three bytes lands inside the last length-prefixed message, whose declared length
    // then runs past the end, so parsing fails. The second case is well formed and fails only
    // because the required maindata is absent.
    for (const Case& c : {Case{"truncated", whole.substr(0, whole.size() - 3)},
                          Case{"no maindata", snapshotBytes(R"(data { id: 1 value: "100" })")},
                          Case{"garbage", std::string("\xff\xff\xff\xff\x0f", 5)}, Case{"empty", ""}}) {
        writeZone(0, c.bytes);
        EXPECT_FALSE(session()->init()) << c.what;
        EXPECT_FALSE(basedatamanager::exists()) << c.what;
        // A new session object for each case keeps the result of one load from reaching the next.
        gamedata::destroy();
    }
}

TEST_F(SaveFileTest, AnotherZoneKeepsTheIdsItDoesNotMention) {
    writeZone(1, snapshotBytes(R"(maindata {} data { id: 1 value: "a" } data { id: 2 value: "b" })"));
    // Zone 2 names id 2 twice and id 1 not at all. Loading writes its entries over the store in
    // file order, so id 2 goes from "b" to "c" to "d" while id 1 keeps "a" from zone 1.
    writeZone(2, snapshotBytes(R"(maindata {} data { id: 2 value: "c" } data { id: 2 value: "d" })"));
    selectZone(1);
    ASSERT_TRUE(session()->init());
    // Only the session object goes; the store is a singleton of its own and keeps the values
    // loaded so far.
    gamedata::destroy();  // back to the login screen
    selectZone(2);
    ASSERT_TRUE(session()->init());
    basedatamanager* store = basedatamanager::instance();
    EXPECT_EQ("a", store->getValue(1).str());
    EXPECT_EQ("d", store->getValue(2).str()) << "a repeated id ends with its last entry";
    selectZone(3);
    EXPECT_FALSE(session()->init()) << "a zone without a file";
    EXPECT_EQ("a", store->getValue(1).str());
}

TEST_F(SaveFileTest, StoreSaveReplacesTheEntriesInIdOrder) {
    Proto::Serialize snapshot;
    // A leftover entry to tell the two saves apart: the first runs on an empty store and leaves it
    // in place, the second must drop it.
    snapshot.add_data()->set_id(99);
    basedatamanager* store = basedatamanager::instance();
    store->save(snapshot);
    ASSERT_EQ(1, snapshot.data_size()) << "an empty store leaves stale entries";
    store->setValue(30, Zov::VarType("x"));
    // Id 4 is set after id 30 but is saved ahead of it. The number 12 is written as the text "12",
    // and the second value for 30 replaces "x" instead of adding an entry.
    store->setValue(4, Zov::VarType(12u));
    store->setValue(30, Zov::VarType("y"));
    store->save(snapshot);
    ASSERT_EQ(2, snapshot.data_size());
    EXPECT_EQ(4u, snapshot.data(0).id());
    EXPECT_EQ("12", snapshot.data(0).value());
    EXPECT_EQ(30u, snapshot.data(1).id());
    EXPECT_EQ("y", snapshot.data(1).value());
}

TEST_F(SaveFileTest, FlushWritesWhatInitReadsBack) {
    gamedata* s = session();
    // A fresh session starts with the name gamedata.dat, while init reads the zone's file, so the
    // zone name has to be set before flush for both to meet at the same file.
    s->initSaveFileName();
    s->getSerialize().mutable_maindata()->set_name("p");
    s->getSerialize().add_data()->set_id(5);
    s->getSerialize().mutable_data(0)->set_value("five");
    ASSERT_TRUE(s->flush());
    gamedata::destroy();
    ASSERT_TRUE(session()->init());
    EXPECT_EQ("five", basedatamanager::instance()->getValue(5).str());

    // The directory does not exist, so flush cannot write and reports it. The result of save does
    // not depend on this path: it is true even here.
    session()->setpath(m_dir.path() + "no/such/dir/");
    EXPECT_FALSE(session()->flush());
    EXPECT_TRUE(session()->save());
}

}  // namespace
