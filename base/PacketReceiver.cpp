/*
 * Turns the socket's byte stream into whole command bodies, using one growing buffer. Bytes enter
 * through prepare and commit, or through feed, which loops over those two; commit deciphers them
 * in place, and next cuts one packet off the front. The deciphered count ties the steps together:
 * it is measured from the read position, so commit raises it and next lowers it by the size of the
 * packet it consumes.
 */
#include "PacketReceiver.h"

#include <zlib.h>

#include <algorithm>

#include "ByteOrder.h"
#include "ZovUtil.h"

namespace Zov {

namespace {
const char* const kModule = "base/tcpsocket";
}

struct PacketReceiver::Inflater {
    z_stream stream{};
    bool ready = false;
    // When the setup fails, ready stays false: the destructor then skips inflateEnd and
    // inflateBody answers Z_MEM_ERROR.
    Inflater() { ready = inflateInit(&stream) == Z_OK; }
    ~Inflater() {
        if (ready) {
            inflateEnd(&stream);
        }
    }
};

// A clear body carries up to 65,535 bytes.
PacketReceiver::PacketReceiver() : _inflated(0xFFFF), _inflater(std::make_unique<Inflater>()) {}

PacketReceiver::~PacketReceiver() = default;

// The same results as zlib's uncompress, without setting up a stream per body.
int PacketReceiver::inflateBody(const unsigned char* data, uint32_t n, uint32_t& produced) {
    produced = 0;
    // The reset clears what the previous body left behind, an error state included, so one bad
    // body does not spoil the next.
    if (!_inflater->ready || inflateReset(&_inflater->stream) != Z_OK) {
        return Z_MEM_ERROR;
    }
    z_stream& z = _inflater->stream;
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = n;
    z.next_out = _inflated.data();
    z.avail_out = kMaxBody;
    int result = inflate(&z, Z_FINISH);
    produced = kMaxBody - z.avail_out;
    if (result == Z_STREAM_END) {
        return Z_OK;  // bytes after the end of the stream (a pad) are ignored
    }
    // Z_BUF_ERROR with output room left means the input ran out early; with no room left it passes
    // through below as "output full".
    if (result == Z_NEED_DICT || (result == Z_BUF_ERROR && z.avail_out != 0)) {
        return Z_DATA_ERROR;  // truncated or not a stream we can read
    }
    return result == Z_OK ? Z_BUF_ERROR : result;  // output full before the end
}

void PacketReceiver::reset() {
    _buffer.reset();
    // The count is relative to the buffer's read position, so the two must be emptied together.
    _deciphered = 0;
}

unsigned char* PacketReceiver::prepare(uint32_t& room) {
    if (!_buffer.write_reserve(kReadRoom)) {
        room = 0;
        return nullptr;
    }
    room = _buffer.wr_size();
    return _buffer.wr_buf();
}

void PacketReceiver::commit(uint32_t n) {
    _buffer.write_flip(n);
    uint32_t pending = _buffer.read_size() - _deciphered;
    if (_cipher.getEncMethod() == CEncrypt::ENCDEC_NONE) {
        _deciphered += pending;
        return;
    }
    // With 3 bytes waiting and 16 more read, pending is 19: 16 are deciphered now and 3 wait for
    // the next commit.
    uint32_t whole = pending - pending % 8;
    if (whole != 0) {
        _cipher.encdec(_buffer.rd_buf() + _deciphered, whole, false);
        _deciphered += whole;
    }
}

void PacketReceiver::feed(const void* bytes, size_t n) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    while (n > 0) {
        uint32_t room = 0;
        unsigned char* dst = prepare(room);
        if (dst == nullptr) {
            return;
        }
        uint32_t step = static_cast<uint32_t>(std::min<size_t>(n, room));
        std::copy(p, p + step, dst);
        commit(step);
        p += step;
        n -= step;
    }
}

bool PacketReceiver::next(const unsigned char*& body, uint32_t& length) {
    if (_deciphered < 4) {
        return false;
    }
    const unsigned char* head = _buffer.rd_buf();
    uint32_t header = loadLE32(head);
    uint32_t carried = header & 0xFFFFu;  // bits 16-29 and 31 are ignored
    uint32_t size = carried + 4;
    // Nothing has been consumed yet, so the same header is read again once more bytes are in.
    if (_deciphered < size) {
        return false;
    }
    body = nullptr;
    length = 0;
    if ((header & kCompressedFlag) == 0) {
        if (carried != 0) {
            // Copied aside: the buffer is compacted below.
            std::copy(head + 4, head + size, _inflated.begin());
            body = _inflated.data();
            length = carried;
        }
    } else {
        uint32_t out = 0;
        int result = inflateBody(head + 4, carried, out);
        if (result == Z_OK) {
            body = _inflated.data();
            length = out;
        } else {
            const char* what = result == Z_BUF_ERROR    ? "Z_BUF_ERROR"
                               : result == Z_MEM_ERROR  ? "Z_MEM_ERROR"
                               : result == Z_DATA_ERROR ? "Z_DATA_ERROR"
                                                        : "UNKNOWN_ERROR";
            AssertFatal("(%s)%s.", kModule, what);
            ++_dropped;
        }
    }
    // A dropped packet is consumed too, which keeps the read position on the next header.
    _buffer.read_flip(size);
    _deciphered -= size;
    return true;
}

}  // namespace Zov
