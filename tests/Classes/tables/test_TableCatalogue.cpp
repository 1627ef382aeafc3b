// The catalogue's 133 tables through their accessors: empty before loading,
// loaded in catalogue order by init, and the whole start-up load from real
// files with the registered tables handed to "loadtbx" in the engine's Lua.
//
// The tests share the program's tables, so their order matters: the first one
// runs before anything has been loaded.
#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <lua.hpp>
#include <set>
#include <type_traits>

#include "TableCatalogue.h"
#include "TableMgr.h"
#include "TableSchemas.h"
#include "TableTestSupport.h"
#include "XMLParser.h"
#include "engine/lua/LuaEngine.h"
#include "support/TableText.h"
#include "support/TempDir.h"

namespace gp = google::protobuf;

namespace {

using TableTest::MemoryFiles;

const std::vector<std::string>& catalogueNames() {
    static const std::vector<std::string> names = {
#define TBX_TABLE(name, row, key) #name,
#include "TableCatalogue.def"
#undef TBX_TABLE
    };
    return names;
}

// One table seen through its two accessors, without its types, so the checks
// below are compiled once rather than once per table.
struct TableView {
    const char* name;
    bool sameObject;  // the whole-table accessor returns the table object
    bool signedKey;
    std::function<int()> rows;
    std::function<size_t()> count;
    std::function<const gp::Message*(int)> row;
    std::function<const gp::Message*(unsigned)> byId;
    std::function<unsigned(unsigned)> keyOf;  // tbxid of byId(id), as unsigned
};

template <class T, class Row>
TableView view(const char* name, const tbx::table<T, Row>& (*whole)(), const Row& (*byId)(unsigned int),
               const tbx::table<T, Row>& object) {
    return TableView{name,
                     &whole() == &object,
                     std::is_signed_v<decltype(Row().tbxid())>,
                     [whole] { return whole().datas_size(); },
                     [whole] { return whole().count(); },
                     [whole](int i) { return &whole().datas(i); },
                     [byId](unsigned id) { return &byId(id); },
                     [byId](unsigned id) { return static_cast<unsigned>(byId(id).tbxid()); }};
}

const std::vector<TableView>& views() {
    static const std::vector<TableView> all = {
#define TBX_TABLE(name, row, key)                                                                    \
    view<pb::name, pb::name##_##row>(#name, &tbx::name,                                              \
                                     static_cast<const pb::name##_##row& (*)(unsigned)>(&tbx::name), \
                                     tbx::tables::name),
#include "TableCatalogue.def"
#undef TBX_TABLE
    };
    return all;
}

TEST(TableCatalogue, EveryTableIsEmptyBeforeLoading) {
    ASSERT_EQ(133u, views().size());
    for (const TableView& t : views()) {
        EXPECT_TRUE(t.sameObject) << t.name;
        EXPECT_EQ(0, t.rows()) << t.name;
        EXPECT_EQ(0u, t.count()) << t.name;
        EXPECT_EQ(0u, t.byId(1)->ByteSizeLong()) << t.name;
    }
}

std::string pathOf(const std::string& table) {
    return table + ".tbx";
}

std::string indexXml(bool reversed) {
    std::vector<std::string> names = catalogueNames();
    if (reversed) {
        std::reverse(names.begin(), names.end());
    }
    std::string xml = "<tbx>\n";
    for (const std::string& n : names) {
        xml += "  <file name=\"pb." + n + "\" path=\"" + pathOf(n) + "\"/>\n";
    }
    return xml + "</tbx>\n";
}

TEST(TableCatalogue, InitCallsTheReaderOncePerTableInCatalogueOrder) {
    // The index lists the tables backwards: the order comes from the catalogue.
    Zov::XMLParser doc;
    doc.load_from_string(indexXml(true).c_str());
    MemoryFiles none;
    tbx::mgr::instance()->init(doc, none.reader());
    ASSERT_EQ(133u, none.asked.size());
    EXPECT_EQ("itemlistequipTypeName.tbx", none.asked.front());
    EXPECT_EQ("Guild_receive.tbx", none.asked.back());
    for (size_t i = 0; i < none.asked.size(); ++i) {
        EXPECT_EQ(pathOf(catalogueNames()[i]), none.asked[i]) << i;
    }
    tbx::mgr::destroy();
}

// Two complete rows of a table in text format. Every field gets a value from
// its number and the row; tbxid is table position * 100 + row, negative for
// the first row of a table with a signed key.
std::string fixtureText(const gp::Descriptor* table, int position) {
    const gp::Descriptor* row = table->field(0)->message_type();
    std::string text;
    for (int r = 1; r <= 2; ++r) {
        text += "datas {";
        for (int i = 0; i < row->field_count(); ++i) {
            const gp::FieldDescriptor* f = row->field(i);
            const int n = f->number() == 1 ? position * 100 + r : f->number() * 10 + r;
            std::string value = std::to_string(n);
            if (f->cpp_type() == gp::FieldDescriptor::CPPTYPE_INT32 && f->number() == 1 && r == 1) {
                value = "-" + value;
            } else if (f->cpp_type() == gp::FieldDescriptor::CPPTYPE_FLOAT) {
                value += ".5";
            } else if (f->cpp_type() == gp::FieldDescriptor::CPPTYPE_STRING) {
                value = "\"" + f->name() + " " + value + "\"";
            }
            text += " " + f->name() + ": " + value;
        }
        text += " }\n";
    }
    return text;
}

// The scripts' side of the hand-off: names registered from Lua with
// pushLuaTbxLoad(name, clear), and a hook calling the Lua global "loadtbx"
// with the name and the file's bytes for the registered ones.
std::set<std::string>& registered() {
    static std::set<std::string> names;
    return names;
}

int pushLuaTbxLoad(lua_State* L) {
    if (lua_toboolean(L, 2)) {
        registered().clear();
    }
    registered().insert(luaL_checkstring(L, 1));
    return 0;
}

// The two rows of fixtureText, found through both accessors.
void expectLoaded(int position, const TableView& t) {
    const unsigned first = static_cast<unsigned>(position * 100 + 1);
    const unsigned firstKey = t.signedKey ? static_cast<unsigned>(-static_cast<int>(first)) : first;
    ASSERT_EQ(2, t.rows()) << t.name;
    EXPECT_EQ(2u, t.count()) << t.name;
    EXPECT_EQ(t.row(0), t.byId(firstKey)) << t.name;
    EXPECT_EQ(t.row(1), t.byId(first + 1)) << t.name;
    EXPECT_EQ(firstKey, t.keyOf(firstKey)) << t.name;
    EXPECT_TRUE(t.byId(first + 1)->IsInitialized()) << t.name;
    EXPECT_EQ(0u, t.byId(first + 2)->ByteSizeLong()) << t.name;
}

TEST(TableCatalogue, AllTablesLoadFromFilesAndRegisteredOnesReachLoadtbx) {
    TempDir dir;
    const std::filesystem::path tbxDir = std::filesystem::path(dir.path()) / "datas/tbx";
    std::map<std::string, std::string> bytesOf;
    for (size_t i = 0; i < catalogueNames().size(); ++i) {
        const std::string& name = catalogueNames()[i];
        const gp::Descriptor* table =
            gp::DescriptorPool::generated_pool()->FindMessageTypeByName("pb." + name);
        ASSERT_NE(nullptr, table) << name;
        const std::string text = fixtureText(table, static_cast<int>(i + 1));
        ZovTest::writeTableFile(tbxDir / pathOf(name), name, text);
        bytesOf[name] = ZovTest::tableBytesFromText(name, text);
    }
    { std::ofstream(tbxDir / "tbx.xml") << indexXml(false); }

    engine::LuaEngine* lua = engine::LuaEngine::getInstance();
    lua_State* L = lua->getLuaState();
    lua_register(L, "pushLuaTbxLoad", &pushLuaTbxLoad);
    const char* script = R"(
        pushLuaTbxLoad("mapdata", false)
        pushLuaTbxLoad("chatdata", true)   -- clears what was registered before
        pushLuaTbxLoad("unitdata", false)
        pushLuaTbxLoad("Guild_receive", false)
        received = {}
        loaded = {}
        function loadtbx(name, bytes)
            received[#received + 1] = name
            loaded[name] = bytes
        end
    )";
    ASSERT_EQ(0, luaL_dostring(L, script)) << lua_tostring(L, -1);

    tbx::mgr* loader = tbx::mgr::instance();
    loader->setFileReader(tbx::mgr::plainFileReader(dir.path()));
    loader->setScriptHook([lua](const std::string& name, const std::string& bytes) {
        if (registered().count(name) == 0) {
            return;
        }
        lua->pushString(name.data(), name.size());
        lua->pushString(bytes.data(), bytes.size());
        EXPECT_TRUE(lua->callGlobalFunction("loadtbx", 2)) << name;
    });
    TableTest::TraceRecorder traces;
    loader->load();
    EXPECT_TRUE(TableTest::TraceRecorder::lines().empty()) << TableTest::TraceRecorder::lines().front();
    EXPECT_EQ(133u, loader->files().size());

    for (size_t i = 0; i < views().size(); ++i) {
        expectLoaded(static_cast<int>(i + 1), views()[i]);
    }
    EXPECT_EQ(-701, tbx::chargeCell_data(4294966595u).tbxid()) << "signed key -701 as unsigned";

    // Lua received the registered tables, in catalogue order, byte for byte.
    lua_getglobal(L, "received");
    std::vector<std::string> received;
    for (int i = 1; i <= static_cast<int>(lua_objlen(L, -1)); ++i) {
        lua_rawgeti(L, -1, i);
        received.emplace_back(lua_tostring(L, -1));
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    EXPECT_EQ((std::vector<std::string>{"unitdata", "chatdata", "Guild_receive"}), received);
    for (const char* name : {"unitdata", "chatdata", "Guild_receive"}) {
        ASSERT_EQ(0, luaL_dostring(L, (std::string("return loaded['") + name + "']").c_str()));
        size_t size = 0;
        const char* got = lua_tolstring(L, -1, &size);
        ASSERT_NE(nullptr, got) << name;
        EXPECT_EQ(bytesOf[name], std::string(got, size)) << name;
        lua_pop(L, 1);
    }
    tbx::mgr::destroy();
    engine::LuaEngine::destroyInstance();
}

TEST(TableCatalogue, MissingIndexLoadsNothing) {
    TempDir dir;
    tbx::mgr* loader = tbx::mgr::instance();
    loader->setFileReader(tbx::mgr::plainFileReader(dir.path()));
    loader->load();
    EXPECT_TRUE(loader->files().empty());
    EXPECT_EQ(2, tbx::unitdata().datas_size()) << "tables keep what an earlier load gave them";
    tbx::mgr::destroy();
}

}  // namespace
