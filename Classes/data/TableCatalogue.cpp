// The table objects and their accessors, expanded from the catalogue, and the
// loader's walk over the catalogue. Definitions follow the catalogue's order,
// which makes it the construction order at library load (and its reverse the
// destruction order at exit).
#include "TableCatalogue.h"

#include "TableMgr.h"
#include "TableSchemas.h"
#include "XMLParser.h"

namespace tbx {

namespace tables {
#define TBX_TABLE(name, row, key) table<pb::name, pb::name##_##row> name;
#include "TableCatalogue.def"
#undef TBX_TABLE
}  // namespace tables

#define TBX_TABLE(name, row, key)                     \
    const table<pb::name, pb::name##_##row>& name() { \
        return tables::name;                          \
    }                                                 \
    const pb::name##_##row& name(unsigned int id) {   \
        return tables::name.get(id);                  \
    }
#include "TableCatalogue.def"
#undef TBX_TABLE

void mgr::init(const Zov::XMLParser& doc, const Reader& reader) {
    loadconfig(doc);
#define TBX_TABLE(name, row, key) load_table("pb." #name, tables::name, reader);
#include "TableCatalogue.def"
#undef TBX_TABLE
}

}  // namespace tbx
