// The loader's walk over the catalogue: one load_table per table, in catalogue
// order. Kept apart from the table objects so the per-table load code builds
// in its own unit.
#include "TableCatalogue.h"
#include "TableMgr.h"
#include "TableSchemas.h"
#include "XMLParser.h"

namespace tbx {

void mgr::init(const Zov::XMLParser& doc, const Reader& reader) {
    loadconfig(doc);
#define TBX_TABLE(name, row, key) load_table("pb." #name, tables::name, reader);
#include "TableCatalogue.def"
#undef TBX_TABLE
}

}  // namespace tbx
