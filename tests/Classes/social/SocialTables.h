#pragma once
// The table rows the friend screens and the share cards read, as protobuf
// text through the real table store's loader; each row names only the
// columns it means, the other required ones written with their defaults.
#include <algorithm>
#include <string>

#include "TableMgr.h"
#include "TableStore.h"
#include "XMLParser.h"
#include "support/TableText.h"

namespace SocialTest {

template <class T, class Row>
void loadRows(const tbx::table<T, Row>& constTable, const std::string& text) {
    auto& tab = const_cast<tbx::table<T, Row>&>(constTable);
    const std::string name = T::descriptor()->full_name();
    const std::string bytes = ZovTest::wholeTableBytesFromText(name, text);
    Zov::XMLParser doc;
    const std::string xml = "<tbx><file name=\"" + name + "\" path=\"t.tbx\"/></tbx>";
    doc.load_from_string(xml.c_str());
    tbx::mgr loader;
    loader.loadconfig(doc);
    loader.load_table(name, tab, [&](const std::string&, unsigned char*& buffer, int& length) {
        buffer = new unsigned char[bytes.size() + 1];
        std::copy(bytes.begin(), bytes.end(), buffer);
        length = static_cast<int>(bytes.size());
    });
}

}  // namespace SocialTest
