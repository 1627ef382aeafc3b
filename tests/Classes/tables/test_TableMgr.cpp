// The loader: reading the table index, refusing paths that leave the table
// directory, calling the reader, and the default reader over real files with
// its hand-off to the script hook. Tables here are local objects; the
// catalogue's own tables are loaded in test_TableCatalogue.
#include <gtest/gtest.h>

#include "TableMgr.h"
#include "TableTestSupport.h"
#include "XMLParser.h"
#include "mapdata.pb.h"
#include "support/TableText.h"
#include "support/TempDir.h"
#include "unitstar.pb.h"

namespace {

using TableTest::MemoryFiles;
using TableTest::TraceRecorder;
using Files = std::map<std::string, std::string>;
using MapData = tbx::table<pb::mapdata, pb::mapdata_data>;

// Parses the text and lets a fresh loader take in its entries, so no case sees the index of
// another. The map is returned by value because the loader ends with this function.
Files readIndex(const char* xml) {
    Zov::XMLParser doc;
    doc.load_from_string(xml);
    tbx::mgr loader;
    loader.loadconfig(doc);
    return loader.files();
}

TEST(TableMgr, ReadsTheIndexFileEntries) {
    struct Case {
        const char* what;
        const char* xml;
        Files want;
    };
    // The map is keyed by the name attribute exactly as written, so a second entry with the same
    // name overwrites the path of the first. The root element's own name doesn't matter, as <any>
    // shows, and text that can't be parsed gives an empty map.
    const Case cases[] = {
        {"entries in order",
         R"(<tbx><file name="pb.unitdata" path="unitdata.tbx"/>
                                <file name="pb.mapdata" path="m/mapdata.tbx"/></tbx>)",
         {{"pb.unitdata", "unitdata.tbx"}, {"pb.mapdata", "m/mapdata.tbx"}}},
        {"a later entry replaces the path",
         R"(<any><file name="pb.mapdata" path="a.tbx"/>
                                               <file name="pb.mapdata" path="b.tbx"/></any>)",
         {{"pb.mapdata", "b.tbx"}}},
        {"only direct file children",
         R"(<tbx><group><file name="pb.a" path="a.tbx"/></group>
                                         <table name="pb.b" path="b.tbx"/><file name="pb.c" path="c.tbx"/></tbx>)",
         {{"pb.c", "c.tbx"}}},
        {"missing attributes read empty",
         R"(<tbx><file path="x.tbx"/><file name="pb.y"/></tbx>)",
         {{"", "x.tbx"}, {"pb.y", ""}}},
        {"unknown names are kept",
         R"(<tbx><file name="mapdata" path="m.tbx"/></tbx>)",
         {{"mapdata", "m.tbx"}}},
        {"not well-formed", R"(<tbx><file name="pb.a" path="a.tbx"></tbx>)", {}},
        {"empty text", "", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.want, readIndex(c.xml)) << c.what;
    }
}

TEST(TableMgr, ReloadingTheIndexMerges) {
    Zov::XMLParser doc;
    tbx::mgr loader;
    doc.load_from_string(R"(<tbx><file name="pb.a" path="a1"/><file name="pb.b" path="b1"/></tbx>)");
    loader.loadconfig(doc);
    doc.load_from_string(R"(<tbx><file name="pb.a" path="a2"/></tbx>)");
    loader.loadconfig(doc);
    // The failed parse must neither add entries nor drop the two already held: pb.a keeps a2 from
    // the second index and pb.b keeps b1 from the first.
    doc.load_from_string("not xml");
    loader.loadconfig(doc);
    EXPECT_EQ((Files{{"pb.a", "a2"}, {"pb.b", "b1"}}), loader.files());
}

TEST(TableMgr, DuplicateIndexEntryLoadsTheSecondPath) {
    Zov::XMLParser doc;
    doc.load_from_string(R"(<tbx><file name="pb.mapdata" path="first.tbx"/>
                            <file name="pb.mapdata" path="second.tbx"/></tbx>)");
    tbx::mgr loader;
    loader.loadconfig(doc);
    MemoryFiles mem;
    // Both files hold a row with the same tbxid, so the row's name tells which file was loaded.
    mem.files["first.tbx"] = ZovTest::tableBytesFromText("mapdata", "datas { tbxid: 1 name: \"first\" }");
    mem.files["second.tbx"] = ZovTest::tableBytesFromText("mapdata", "datas { tbxid: 1 name: \"second\" }");
    MapData tab;
    loader.load_table("pb.mapdata", tab, mem.reader());
    // The replaced path isn't even asked for: the reader is called once, with the path that won.
    EXPECT_EQ(std::vector<std::string>{"second.tbx"}, mem.asked);
    EXPECT_EQ("second", tab.get(1).name());
}

TEST(TableMgr, TablesWithoutAnEntryOrABufferStayAsTheyAre) {
    Zov::XMLParser doc;
    doc.load_from_string(
        R"(<tbx><file name="mapdata" path="m.tbx"/><file name="pb.unitstar" path="gone.tbx"/></tbx>)");
    tbx::mgr loader;
    loader.loadconfig(doc);
    MemoryFiles mem;
    // The file does have a row, so a table left empty below comes from the failed name lookup and
    // not from missing content.
    mem.files["m.tbx"] = ZovTest::tableBytesFromText("mapdata", "datas { tbxid: 1 }");

    MapData map;
    loader.load_table("pb.mapdata", map, mem.reader());
    EXPECT_TRUE(mem.asked.empty()) << "a name without \"pb.\" is no entry for pb.mapdata";
    EXPECT_EQ(0, map.datas_size());

    tbx::table<pb::unitstar, pb::unitstar_star> star;
    loader.load_table("pb.unitstar", star, mem.reader());
    // Here the entry is found and the reader is called, but the memory files have no gone.tbx. The
    // table stays empty at a later step than the one above.
    EXPECT_EQ(std::vector<std::string>{"gone.tbx"}, mem.asked);
    EXPECT_EQ(0, star.datas_size()) << "the reader left the buffer null";

    // A default-made reader has nothing to call, so load_table has to cope with it before using
    // it.
    loader.load_table("pb.unitstar", star, tbx::mgr::Reader());
    EXPECT_EQ(0, star.datas_size()) << "no reader";
}

// What each load found is kept for whoever judges the start, while the
// tables themselves load as before.
TEST(TableMgr, EachLoadNotesWhatItFound) {
    Zov::XMLParser doc;
    // Five entries, one for each way a listed table can end up. pb.unitdata is left out on
    // purpose, so that loading it further down gives the outcome for a name the index doesn't
    // have.
    doc.load_from_string(R"(<tbx><file name="pb.mapdata" path="good.tbx"/>
        <file name="pb.unitstar" path="gone.tbx"/><file name="pb.a" path="../out.tbx"/>
        <file name="pb.b" path="bad.tbx"/><file name="pb.c" path="empty.tbx"/></tbx>)");
    tbx::mgr loader;
    loader.loadconfig(doc);
    MemoryFiles mem;
    mem.files["good.tbx"] =
        ZovTest::wholeTableBytesFromText("mapdata", "datas { tbxid: 1 } datas { tbxid: 2 }");
    // One whole row, then a row cut in the middle of its length.
    mem.files["bad.tbx"] = ZovTest::wholeTableBytesFromText("mapdata", "datas { tbxid: 7 }") + "\x0a\x7f";
    mem.files["out.tbx"] = mem.files["good.tbx"];
    // A file that is present but has no bytes is a valid message without rows, so it counts as
    // loaded with 0 rows. NoFile is kept for a reader that gives no buffer.
    mem.files["empty.tbx"] = "";
    MapData map;
    tbx::table<pb::unitstar, pb::unitstar_star> star;
    MapData outside;
    MapData bad;
    MapData empty;
    MapData unlisted;
    loader.load_table("pb.mapdata", map, mem.reader());
    loader.load_table("pb.unitstar", star, mem.reader());
    loader.load_table("pb.a", outside, mem.reader());
    loader.load_table("pb.b", bad, mem.reader());
    loader.load_table("pb.c", empty, mem.reader());
    loader.load_table("pb.unitdata", unlisted, mem.reader());

    using O = tbx::mgr::Outcome;
    // Refused stands for two cases that the row count tells apart. The path of pb.a leaves the
    // table directory, so nothing is read and the count is 0. The bytes of pb.b fail to parse, and
    // the count is 2: the whole row with tbxid 7 and the cut one after it.
    const std::map<std::string, std::pair<O, int>> want = {
        {"pb.mapdata", {O::Loaded, 2}}, {"pb.unitstar", {O::NoFile, 0}}, {"pb.a", {O::Refused, 0}},
        {"pb.b", {O::Refused, 2}},      {"pb.c", {O::Loaded, 0}},        {"pb.unitdata", {O::NotListed, 0}},
    };
    std::map<std::string, std::pair<O, int>> got;
    // Reduces each note to its outcome and row count, so that a single map comparison also catches
    // a load that is missing or was noted under a wrong name.
    for (const auto& [name, load] : loader.loads()) {
        got[name] = {load.outcome, load.rows};
    }
    EXPECT_EQ(want, got);
    EXPECT_EQ(2, bad.datas_size()) << "a damaged file keeps its rows, the cut one in part";
}

TEST(TableMgr, PathsMustStayInsideTheTableDirectory) {
    struct Case {
        const char* path;
        bool safe;
    };
    // What counts is whether the path ever climbs above its start. "a/../mapdata.tbx" goes one
    // down and one up and stays inside, while "a/../../mapdata.tbx" ends one above. Dots matter
    // only as a whole component, so "map..data.tbx" passes. Backslashes separate like slashes, and
    // a leading separator or a drive letter is refused on every platform. Empty components add no
    // depth: in "a//..//..//x" the steps are 1, 0, -1, so it is refused.
    const Case cases[] = {
        {"mapdata.tbx", true},
        {"sub/mapdata.tbx", true},
        {"./mapdata.tbx", true},
        {"a/../mapdata.tbx", true},
        {"map..data.tbx", true},
        {"...tbx", true},
        {"", true},
        {"../mapdata.tbx", false},
        {"a/../../mapdata.tbx", false},
        {"..", false},
        {"/etc/passwd", false},
        {"\\share\\x.tbx", false},
        {"C:\\x.tbx", false},
        {"c:x.tbx", false},
        {"sub\\..\\..\\x.tbx", false},
        {"a//..//..//x", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.safe, tbx::mgr::isSafeTablePath(c.path)) << c.path;
    }

    Zov::XMLParser doc;
    doc.load_from_string(R"(<tbx><file name="pb.mapdata" path="../../secret.tbx"/></tbx>)");
    tbx::mgr loader;
    loader.loadconfig(doc);
    MemoryFiles mem;
    // The memory files hold a row under the very path that is refused, so the table could fill if
    // the path reached the reader.
    mem.files["../../secret.tbx"] = ZovTest::tableBytesFromText("mapdata", "datas { tbxid: 1 }");
    MapData tab;
    // Has to exist before load_table runs, so that the trace of the refusal is recorded.
    TraceRecorder traces;
    loader.load_table("pb.mapdata", tab, mem.reader());
    EXPECT_TRUE(mem.asked.empty()) << "the reader never sees a refused path";
    EXPECT_EQ(0, tab.datas_size());
    EXPECT_EQ(1, TraceRecorder::count({"pb.mapdata", "../../secret.tbx", "refused"}));
}

TEST(TableMgr, DefaultReaderReadsBelowTheTableDirectoryAndFeedsTheScriptHook) {
    TempDir dir;
    const std::string bytes = ZovTest::tableBytesFromText("mapdata", "datas { tbxid: 4 name: \"four\" }");
    dir.write("datas/tbx/sub/mapdata.tbx", bytes);
    dir.write("datas/tbx/empty.tbx", "");
    dir.write("mapdata.tbx", bytes);  // outside the table directory: never read

    tbx::mgr loader;
    loader.setFileReader(tbx::mgr::plainFileReader(dir.path()));
    std::vector<std::pair<std::string, std::string>> handed;
    loader.setScriptHook(
        [&](const std::string& name, const std::string& b) { handed.emplace_back(name, b); });
    // Taken once the file reader and the script hook are both set, so the reads below go through
    // them.
    const tbx::mgr::Reader reader = loader.reader();

    struct Case {
        const char* path;
        bool found;
    };
    // "mapdata.tbx" does exist directly under the root, so not finding it shows that paths are
    // resolved below datas/tbx. An empty file and a directory count as not found, just like a
    // missing file.
    for (const Case& c : {Case{"sub/mapdata.tbx", true}, Case{"mapdata.tbx", false}, Case{"empty.tbx", false},
                          Case{"missing.tbx", false}, Case{"sub", false}}) {
        // Reset in each round, because a null buffer is how the reader reports that it found
        // nothing, and a pointer from the round before would look like a hit.
        unsigned char* buffer = nullptr;
        int length = 0;
        reader(c.path, buffer, length);
        // The buffer belongs to the caller and is an array, so it is held by the array form of
        // unique_ptr. Holding null is fine for the paths that aren't found.
        const std::unique_ptr<unsigned char[]> owned(buffer);
        EXPECT_EQ(c.found, buffer != nullptr) << c.path;
        if (c.found) {
            // Built from pointer and length, since table bytes are binary and may contain zeros
            // that would end a C string early.
            EXPECT_EQ(bytes, std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(length)));
        } else {
            EXPECT_EQ(0, length) << c.path;
        }
    }
    ASSERT_EQ(1u, handed.size()) << "only a file with content goes to the scripts";
    EXPECT_EQ("sub/mapdata", handed[0].first) << "the path without its extension";
    EXPECT_EQ(bytes, handed[0].second);
}

TEST(TableMgr, FileReaderCanBeReplaced) {
    tbx::mgr loader;
    std::vector<std::string> asked;
    // The replacement gets the path with the table directory already in front, and returns true to
    // say that it filled the string.
    loader.setFileReader([&](const std::string& path, std::string& out) {
        asked.push_back(path);
        out = "xyz1";
        return true;
    });
    unsigned char* buffer = nullptr;
    int length = 0;
    loader.reader()("a.tbx", buffer, length);
    // Takes over the first buffer, so that the pointer can be set back to null below without
    // losing the memory.
    const std::unique_ptr<unsigned char[]> owned(buffer);
    EXPECT_EQ(std::vector<std::string>{"datas/tbx/a.tbx"}, asked);
    // The length is that of the content "xyz1", with no terminator counted.
    EXPECT_EQ(4, length);

    loader.setFileReader(nullptr);  // back to plain files below the working directory
    buffer = nullptr;
    length = 0;
    // The reader is fetched again after the change, so this call uses the restored default. With
    // no such file, the buffer stays null.
    loader.reader()("zov-no-such-table.tbx", buffer, length);
    EXPECT_EQ(nullptr, buffer);
}

}  // namespace
