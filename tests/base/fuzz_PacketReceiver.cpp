// Feeds arbitrary byte streams to the receive path: deciphering, cutting packets
// by their length, inflating. Byte 0 controls the harness: bit 0 enciphers the
// rest with the initial key first (so seeds can be written in clear), bits 1-7
// give the feed step minus one (how the stream arrives in pieces).
#include <cassert>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "LinkSettings.h"
#include "PacketReceiver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const uint8_t control = data[0];
    std::vector<uint8_t> stream(data + 1, data + size);
    const size_t step = static_cast<size_t>(control >> 1) + 1;

    Zov::PacketReceiver receiver;
    if (control & 1) {
        unsigned char key[8];
        Zov::linkInitialKey(key);
        CEncrypt sender;
        sender.setEncMethod(CEncrypt::ENCDEC_DES);
        sender.set_key_des(key);
        sender.encdec(stream.data(), static_cast<unsigned>(stream.size()), true);
        receiver.cipher().setEncMethod(CEncrypt::ENCDEC_DES);
        receiver.cipher().set_key_des(key);
    }
    size_t at = 0;
    while (at < stream.size()) {
        size_t n = stream.size() - at < step ? stream.size() - at : step;
        receiver.feed(stream.data() + at, n);
        at += n;
        const unsigned char* body = nullptr;
        uint32_t length = 0;
        while (receiver.next(body, length)) {
            if (length > 0xFFFF || (length != 0 && body == nullptr)) {
                std::fprintf(stderr, "bad body of %u bytes\n", length);
                std::abort();
            }
            volatile unsigned char touch = 0;
            for (uint32_t i = 0; i < length; ++i) touch ^= body[i];  // every byte must be readable
            (void)touch;
        }
    }
    // Whatever is left is less than one packet; it never exceeds what was fed.
    if (receiver.buffered() > stream.size()) {
        std::abort();
    }
    return 0;
}
