// The update download's inflation of what it fetched, against zlib's own
// one-shot inflate of the same bytes: the file list (a stream of unknown size
// grown up to a limit) and a listed file (exactly the size its record gives).
// Each says yes exactly when the whole stream fits its bound, with the same
// bytes, and a listed file inflates under the size it really has.
//
// Input: byte 0 picks the file list's limit ((byte + 1) * 64 bytes, 255 the
// real one); bytes 1-4 are the record's size (little-endian); the rest is the
// downloaded body.
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FilePack.h"
#include "UpdateInflate.h"

namespace {

void expect(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

// A deflate stream yields at most 1032 bytes for each byte it is made of.
constexpr size_t kDeflateRatio = 1032;

// zlib's inflate into `room` bytes: whether the whole stream fitted.
bool oneShot(const unsigned char* body, size_t length, size_t room, std::vector<unsigned char>& out) {
    out.assign(std::max<size_t>(room, 1), 0);
    uLongf produced = room;
    const int rc = uncompress(out.data(), &produced, body, static_cast<uLong>(length));
    out.resize(rc == Z_OK ? produced : 0);
    return rc == Z_OK && length != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) {
        return 0;
    }
    const size_t limit = data[0] == 255 ? Zov::kMaxFileListBytes : (size_t{data[0]} + 1) * 64;
    const uint32_t claimed =
        uint32_t{data[1]} | uint32_t{data[2]} << 8 | uint32_t{data[3]} << 16 | uint32_t{data[4]} << 24;
    const unsigned char* body = data + 5;
    const size_t length = size - 5;

    // Nothing the body holds is longer than this, so it bounds the reference.
    const size_t reach = length * kDeflateRatio + 64;
    std::vector<unsigned char> whole;
    const bool complete = oneShot(body, length, reach, whole);

    std::vector<unsigned char> list;
    const bool listed = Zov::inflateGrowing(body, length, limit, list);
    expect(listed == (complete && whole.size() <= limit));
    expect(!listed || list == whole);

    std::vector<unsigned char> file;
    const bool exact = Zov::inflateExact(body, length, claimed, file);
    expect(!exact || (complete && file == whole && whole.size() == claimed));

    // A complete stream inflates under its real size when that size is one a
    // record may claim for this many bytes; an empty file's stream too.
    if (complete && whole.size() <= Zov::FilePack::kMaxMemberSize &&
        whole.size() / Zov::FilePack::kMaxInflateRatio <= length) {
        expect(Zov::inflateExact(body, length, static_cast<uint32_t>(whole.size()), file) && file == whole);
    }
    return 0;
}
