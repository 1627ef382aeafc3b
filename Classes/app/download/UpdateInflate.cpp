#include "UpdateInflate.h"

#include <zlib.h>

#include <algorithm>

#include "FilePack.h"
#include "SystemUtil.h"

namespace Zov {

bool inflateGrowing(const unsigned char* data, size_t length, size_t limit, std::vector<unsigned char>& out) {
    z_stream zs{};
    if (length == 0 || inflateInit(&zs) != Z_OK) {
        return false;
    }
    out.assign(std::min(limit, std::max<size_t>(length * 4, 4096)), 0);
    zs.next_in = const_cast<unsigned char*>(data);
    zs.avail_in = static_cast<uInt>(length);
    int rc = Z_OK;
    for (;;) {
        if (zs.total_out == out.size()) {
            if (out.size() >= limit) {
                rc = Z_MEM_ERROR;
                break;
            }
            out.resize(std::min(limit, out.size() * 2));
        }
        zs.next_out = out.data() + zs.total_out;
        zs.avail_out = static_cast<uInt>(out.size() - zs.total_out);
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc == Z_OK || (rc == Z_BUF_ERROR && zs.avail_out == 0)) {
            continue;
        }
        break;
    }
    out.resize(zs.total_out);
    inflateEnd(&zs);
    return rc == Z_STREAM_END;
}

bool inflateExact(const unsigned char* data, size_t length, uint32_t expected,
                  std::vector<unsigned char>& out) {
    if (expected > FilePack::kMaxMemberSize || expected / FilePack::kMaxInflateRatio > length) {
        return false;
    }
    out.assign(expected, 0);
    // An empty file is listed too: its stream must end without a byte, which
    // zlib checks with room for none (it keeps a byte of its own to see one).
    unsigned char none = 0;
    unsigned long destLen = expected;
    return SystemUtil::zlibUncompress(data, length, expected == 0 ? &none : out.data(), destLen) &&
           destLen == expected;
}

}  // namespace Zov
