// The table objects and their accessors, expanded from the catalogue. All
// objects are defined here, in the catalogue's order, which makes it their
// construction order at library load (and its reverse the destruction order
// at exit). The loader's walk over the catalogue is in TableLoad.cpp.
#include "TableCatalogue.h"

#include "TableSchemas.h"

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

}  // namespace tbx
