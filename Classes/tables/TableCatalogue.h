#pragma once
// Every game-design table of the catalogue (tbx/TableCatalogue.def), in load
// order, with its two accessors named after the table:
//
//   const tbx::table<pb::unitdata, pb::unitdata_data>& tbx::unitdata();
//   const pb::unitdata_data& tbx::unitdata(unsigned int id);
//
// The table types are only declared here; include the table's schema header
// ("unitdata.pb.h") to read its rows.
#include "TableStore.h"

namespace pb {
#define TBX_TABLE(name, row, key) \
    class name;                   \
    class name##_##row;
#include "TableCatalogue.def"
#undef TBX_TABLE
}  // namespace pb

namespace tbx {

// The table objects, named after their tables. Constructed empty when the
// library loads, in catalogue order, destroyed in reverse; filled by
// tbx::mgr::init. Feature code reads them through the accessors below.
namespace tables {
#define TBX_TABLE(name, row, key) extern table<pb::name, pb::name##_##row> name;
#include "TableCatalogue.def"
#undef TBX_TABLE
}  // namespace tables

#define TBX_TABLE(name, row, key)                    \
    const table<pb::name, pb::name##_##row>& name(); \
    const pb::name##_##row& name(unsigned int id);
#include "TableCatalogue.def"
#undef TBX_TABLE

}  // namespace tbx
