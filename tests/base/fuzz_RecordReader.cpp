// Hostile records through the bounded reader: the first bytes choose a sequence
// of reads, the rest is the record. Nothing may be read outside the record, the
// position never passes its length, and after a failure every read gives zero.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "RecordReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const size_t ops = data[0] % 16;
    if (size < 1 + ops) {
        return 0;
    }
    // An exact-size copy so that any overread lands outside the allocation.
    std::vector<uint8_t> record(data + 1 + ops, data + size);
    Zov::RecordReader r(record.data(), record.size());
    char buffer[40];
    for (size_t i = 0; i < ops; ++i) {
        const uint8_t op = data[1 + i];
        const bool wasOk = r.ok();
        uint64_t got = 0;
        switch (op % 8) {
            case 0:
                got = r.u8();
                break;
            case 1:
                got = r.u16();
                break;
            case 2:
                got = r.u32();
                break;
            case 3:
                got = r.u64();
                break;
            case 4:
                got = r.text(op / 8).size();
                break;
            case 5:
                got = r.text(op / 8, buffer, sizeof(buffer));
                break;
            case 6:
                r.skip(op / 8);
                break;
            default: {
                const uint32_t n = r.count(op, (op / 8) % 9);
                if (n != 0 && n * ((op / 8) % 9) > r.remaining()) {
                    std::abort();
                }
                break;
            }
        }
        if (r.offset() > record.size() || (!wasOk && (got != 0 || r.ok()))) {
            std::abort();
        }
    }
    return 0;
}
