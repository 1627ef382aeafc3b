#pragma once
// Replaces the rows of one of the catalogue's tables with rows given as
// protobuf text, through the real table store's loader:
//
//   ZovTest::loadTable(tbx::unitdata(), "datas { tbxid: 1 id: 1 }");
//
// (loadWholeTable writes the required columns a row leaves out with their defaults.)
//
// The test links the table store (zov_tables) and zov_test_tabletext.
#include <algorithm>
#include <cstdint>
#include <string>

#include "TableMgr.h"
#include "TableStore.h"
#include "XMLParser.h"
#include "support/TableText.h"

namespace ZovTest {

template <class T, class Row>
void loadTableBytes(const tbx::table<T, Row>& constTable, const std::string& bytes) {
    auto& tab = const_cast<tbx::table<T, Row>&>(constTable);
    const std::string name = T::descriptor()->full_name();
    Zov::XMLParser doc;
    const std::string xml = "<tbx><file name=\"" + name + "\" path=\"t.tbx\"/></tbx>";
    doc.load_from_string(xml.c_str());
    tbx::mgr loader;
    loader.loadconfig(doc);
    loader.load_table(name, tab, [&](const std::string&, unsigned char*& buffer, int& length) {
        // An empty table still needs a buffer to replace the old rows.
        buffer = new unsigned char[bytes.size() + 1];
        std::copy(bytes.begin(), bytes.end(), buffer);
        length = static_cast<int>(bytes.size());
    });
}

template <class T, class Row>
void loadTable(const tbx::table<T, Row>& constTable, const std::string& text) {
    loadTableBytes(constTable, tableBytesFromText(T::descriptor()->full_name(), text));
}

// As loadTable, with every required column a row leaves out written with its
// default, so the rows name only the columns a test means.
template <class T, class Row>
void loadWholeTable(const tbx::table<T, Row>& constTable, const std::string& text) {
    loadTableBytes(constTable, wholeTableBytesFromText(T::descriptor()->full_name(), text));
}

// Rewrites the rows whose `tbxid` is id through edit(row), keeping the others,
// through the loader: a fuzz target sets one field of a whole row to any bytes.
template <class T, class Row, class Edit>
void editRow(const tbx::table<T, Row>& table, uint32_t id, Edit edit) {
    T message;
    for (const Row& row : table.datas()) {
        Row* copy = message.add_datas();
        *copy = row;
        if (copy->tbxid() == id) {
            edit(*copy);
        }
    }
    loadTableBytes(table, message.SerializePartialAsString());
}

}  // namespace ZovTest
