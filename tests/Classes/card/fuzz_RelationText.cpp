// A hero bond's `effect` text comes from a downloaded table: any bytes go into
// the bond row, then the bond store reads it, so no text can throw or fault.
#include <google/protobuf/stubs/logging.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "RelationData.h"
#include "TableCatalogue.h"
#include "jiBan_data.pb.h"
#include "support/TableLoad.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool loaded = [] {
        // Fuzzed texts are seldom UTF-8, which protobuf reports at every reload.
        google::protobuf::SetLogHandler(nullptr);
        ZovTest::loadWholeTable(tbx::jiBan_data(),
                                R"(datas { tbxid: 1 jiBanID: 1 wuJiangIncluding: "501,502" effect: "[]" })");
        return true;
    }();
    (void)loaded;
    const std::string text(reinterpret_cast<const char*>(data), size);
    ZovTest::editRow(tbx::jiBan_data(), 1, [&](pb::jiBan_data_data& row) { row.set_effect(text); });
    RelationData::destroy();
    if (const HeroBaseRelation* bond = RelationData::instance()->getHeroRelation(1)) {
        for (const HeroBaseRelation::EffectData& effect : bond->effects) {
            (void)(effect.baseValue + effect.addValue);
        }
    }
    RelationData::destroy();
    return 0;
}
