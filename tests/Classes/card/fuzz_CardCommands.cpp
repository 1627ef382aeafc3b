// Commands 2003 and 2015 as they arrive: any bytes, any length. Byte 0 picks
// the command; the rest is the command from its header on.
#include <cstddef>
#include <cstdint>

#include "MonsterCardManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    MonsterCardManager* cards = MonsterCardManager::instance();
    if (data[0] % 2 == 0) {
        cards->initData(data + 1, size - 1);
    } else {
        cards->initData(data + 1, size - 1);
        cards->refreshData(data + 1, size - 1, true);
    }
    cards->sortVector(data[0] % 5, true, 9);
    MonsterCardManager::destroy();
    return 0;
}
