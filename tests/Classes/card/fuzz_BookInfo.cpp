// Command 2023 (handbook states) as it arrives: any bytes, any length, applied
// to a handbook of three famous generals, then read back in handbook order.
#include <cstddef>
#include <cstdint>

#include "HandBookData.h"
#include "TableCatalogue.h"
#include "support/TableLoad.h"
#include "unitdata.pb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool loaded = [] {
        ZovTest::loadTable(tbx::unitdata(), R"(
            datas { tbxid: 1 id: 1 quality: 2 regardAsMingJiang: 1 }
            datas { tbxid: 2 id: 2 quality: 2 regardAsMingJiang: 1 }
            datas { tbxid: 3 id: 3 quality: 1 regardAsMingJiang: 1 })");
        return true;
    }();
    (void)loaded;
    HandBookData* book = getHandBookData();
    book->reloadHandBookData(data, size);
    unsigned sum = 0;
    for (size_t i = 0; i < book->getCardInfoSize(); ++i) {
        sum += book->getCardInfoByIndex(static_cast<int>(i))->state;
    }
    (void)sum;
    HandBookData::destroy();
    return 0;
}
