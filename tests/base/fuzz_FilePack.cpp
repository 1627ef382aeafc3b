// Opens members of a fuzzed pack image held in memory. A full image needs the
// 1 MiB index, so the input describes one compactly:
//   byte 0, bit 0 clear: the rest is the pack image itself (short, corrupt files);
//   bit 0 set: a zeroed index with a valid header, bit 1 set: the next 24
//   bytes replace the header; then byte count n (at most 8) and n records of
//   flag (1), slot (2, little-endian), slot pair (8), entry (128) - with flag
//   bit 0 the slot and pair are those of the entry's own name - then the rest
//   is the data area.
// One input must be cheap, or a run reaches little: the full-index image is built
// once with its fixed header, each input writes only its own slots and data into
// it, and those are put back afterwards. The pack reads the image from memory.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FilePack.h"
#include "MemStream.h"
#include "StringHash.h"

using Zov::FilePack;

namespace {

void putU32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<unsigned char>(v >> (8 * i));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const uint8_t mode = data[0];
    const uint8_t* p = data + 1;
    size_t left = size - 1;
    std::vector<std::string> names = {"a.png", "conf/z.xml", "IMAGES\\A.PNG"};
    static Zov::StringHash hash;
    static std::vector<unsigned char> image;
    static unsigned char fixedHeader[FilePack::kHeaderSize];
    if (image.empty()) {
        image.reserve(FilePack::kDataOffset + (64u << 10));  // room for an input's data area
        image.assign(FilePack::kDataOffset, 0);
        putU32(&image[0], FilePack::kMagic);
        image[12] = 1;
        putU32(&image[16], Zov::StringHash::kTableSize);
        std::memcpy(fixedHeader, image.data(), sizeof fixedHeader);
    }
    // What this input changed in the template: restored before returning.
    std::vector<uint32_t> touched;
    std::vector<unsigned char> rawImage;
    const unsigned char* source = nullptr;
    size_t sourceSize = 0;

    if ((mode & 1) == 0) {
        rawImage.assign(p, p + left);
        source = rawImage.data();
        sourceSize = rawImage.size();
    } else {
        if ((mode & 2) != 0 && left >= FilePack::kHeaderSize) {
            std::memcpy(&image[0], p, FilePack::kHeaderSize);
            p += FilePack::kHeaderSize;
            left -= FilePack::kHeaderSize;
        }
        size_t records = 0;
        if (left > 0) {
            records = *p % 9;
            ++p;
            --left;
        }
        const size_t recordSize = 1 + 2 + 8 + FilePack::kEntrySize;
        for (size_t r = 0; r < records && left >= recordSize; ++r) {
            uint8_t flag = p[0];
            uint32_t slot = (uint32_t(p[1]) | uint32_t(p[2]) << 8) % Zov::StringHash::kTableSize;
            const uint8_t* pair = p + 3;
            const uint8_t* entry = p + 11;
            touched.push_back(slot);
            std::memcpy(&image[FilePack::kEntryTableOffset + slot * FilePack::kEntrySize], entry,
                        FilePack::kEntrySize);
            std::string name(reinterpret_cast<const char*>(entry + 8),
                             strnlen(reinterpret_cast<const char*>(entry + 8), 100));
            names.push_back(name);
            if ((flag & 1) != 0) {
                Zov::StringHash::Key key = hash.makeKey(name);
                uint32_t home = key.home;
                touched.push_back(home);
                std::memmove(&image[FilePack::kEntryTableOffset + home * FilePack::kEntrySize],
                             &image[FilePack::kEntryTableOffset + slot * FilePack::kEntrySize],
                             FilePack::kEntrySize);
                putU32(&image[FilePack::kHashTableOffset + home * 8], key.hashA);
                putU32(&image[FilePack::kHashTableOffset + home * 8 + 4], key.hashB);
            } else {
                std::memcpy(&image[FilePack::kHashTableOffset + slot * 8], pair, 8);
            }
            p += recordSize;
            left -= recordSize;
        }
        image.insert(image.end(), p, p + left);
        source = image.data();
        sourceSize = image.size();
    }

    FilePack pack("/nonexistent/fuzz.fo", true);
    pack.cache(source, static_cast<uint32_t>(sourceSize));
    std::vector<Zov::ObjHead> all;
    pack.getAllfiles(all);
    for (const Zov::ObjHead& head : all) {
        names.emplace_back(head.fileName);
    }
    for (const std::string& name : names) {
        pack.exists(name);
        pack.findHeader(name);
        for (bool raw : {false, true}) {
            if (pack.open(name, raw, 0, FilePack::kWholeMember) && pack.lastStream() != nullptr) {
                Zov::MemStream* s = pack.lastStream();
                volatile unsigned char sink = s->size() ? s->data()[s->size() - 1] : 0;
                (void)sink;
            }
        }
        pack.open(name, false, 1, 3);
        pack.open(name, false, 0xFFFFFFF0, 0x20);
    }

    if ((mode & 1) != 0) {
        image.resize(FilePack::kDataOffset);  // keeps the capacity
        std::memcpy(image.data(), fixedHeader, sizeof fixedHeader);
        for (uint32_t slot : touched) {
            std::memset(&image[FilePack::kEntryTableOffset + slot * FilePack::kEntrySize], 0,
                        FilePack::kEntrySize);
            std::memset(&image[FilePack::kHashTableOffset + slot * 8], 0, 8);
        }
    }
    return 0;
}
