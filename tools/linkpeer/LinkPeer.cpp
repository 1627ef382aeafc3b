/*
 * Encodes command batches into the link's wire format, decodes received bytes back into packets,
 * and moves both over a loopback TCP socket. Outgoing commands go through encodeBatch,
 * framePacket, sealBatch and writeRaw. Incoming bytes go from readSome into the pending buffer,
 * then through the decoder's raw and clear buffers. Each direction has its own cipher state, so a
 * key switch must be made on both. readPackets and readRaw drain the same pending buffer, so bytes
 * taken by one are gone for the other.
 */
#include "LinkPeer.h"

#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "LinkSettings.h"

namespace linkpeer {

namespace {

constexpr uint32_t kCompressed = 0x40000000u;
constexpr size_t kMaxInflated = 65531;

// Little-endian, whatever the host order: bytes 2C 01 00 40 give 0x4000012C. The caller must have
// four bytes at p.
uint32_t readHeader(const uint8_t* p) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) {
        v = (v << 8) | p[i];
    }
    return v;
}

// The peer's own inflate: one streaming inflater per thread, reset per body,
// inflating in steps into a growing vector.
bool inflateBody(const uint8_t* data, size_t n, Bytes& out) {
    struct Stream {
        // Must stay declared before ready, whose initializer runs inflateInit on it. The zeroed
        // struct also selects zlib's default allocators.
        z_stream z{};
        bool ready = inflateInit(&z) == Z_OK;
        ~Stream() { inflateEnd(&z); }
    };
    thread_local Stream s;
    // The reset drops whatever state a body that failed half-way left behind.
    if (!s.ready || inflateReset(&s.z) != Z_OK) {
        return false;
    }
    out.clear();
    s.z.next_in = const_cast<Bytef*>(data);
    s.z.avail_in = static_cast<uInt>(n);
    uint8_t chunk[16384];
    for (;;) {
        s.z.next_out = chunk;
        s.z.avail_out = sizeof(chunk);
        int r = inflate(&s.z, Z_NO_FLUSH);
        out.insert(out.end(), chunk, chunk + (sizeof(chunk) - s.z.avail_out));
        // Checked after the append and before the end test, so a body over the limit fails even
        // when its stream finished in this very round.
        if (out.size() > kMaxInflated) {
            break;
        }
        // Input left after the stream's end is ignored. This matters for the last packet of a
        // batch, whose length also counts the zero padding added by sealBatch.
        if (r == Z_STREAM_END) {
            return true;
        }
        if (r != Z_OK) {
            break;  // corrupt, or the input ran out before the end
        }
    }
    out.clear();
    return false;
}

// Level-1 deflate with one stream per thread.
bool deflateBody(const Bytes& in, Bytes& out) {
    struct Stream {
        z_stream z{};
        bool ready = deflateInit(&z, Z_BEST_SPEED) == Z_OK;
        ~Stream() { deflateEnd(&z); }
    };
    thread_local Stream s;
    if (!s.ready || deflateReset(&s.z) != Z_OK) {
        return false;
    }
    // deflateBound gives the worst-case size, so a single Z_FINISH call is enough and needs no
    // output loop.
    out.resize(deflateBound(&s.z, in.size()));
    s.z.next_in = const_cast<Bytef*>(in.data());
    s.z.avail_in = static_cast<uInt>(in.size());
    s.z.next_out = out.data();
    s.z.avail_out = static_cast<uInt>(out.size());
    if (deflate(&s.z, Z_FINISH) != Z_STREAM_END) {
        return false;
    }
    out.resize(s.z.total_out);
    return true;
}

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll takes a negative time-out as "wait for ever".
int msLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

}  // namespace

void CipherState::useInitialKey() {
    unsigned char key[8];
    Zov::linkInitialKey(key);
    cipher.setEncMethod(CEncrypt::ENCDEC_DES);
    cipher.set_key_des(key);
}

void CipherState::useSessionKey(const uint8_t key[8]) {
    cipher.set_key_des(key);
    cipher.setEncMask(key[2]);
    cipher.setDecMask(key[2]);
}

// The length sits in the low bits and the flags are ORed in above it: 300 bytes with kCompressed
// give 0x4000012C. Decoder reads 16 length bits, so a body meant to be read back must not exceed
// 65535 bytes.
Bytes framePacket(const Bytes& body, uint32_t extraHeaderBits) {
    Bytes out(4 + body.size());
    const uint32_t header = static_cast<uint32_t>(body.size()) | extraHeaderBits;
    for (int i = 0; i < 4; ++i) {
        out[static_cast<size_t>(i)] = static_cast<uint8_t>(header >> (8 * i));
    }
    std::copy(body.begin(), body.end(), out.begin() + 4);
    return out;
}

// Padding comes first, while the last header is still clear and can be rewritten. A lone packet
// with a 10-byte body is 14 bytes long, so pad is 2, its length becomes 12 and the batch 16.
// Adding to the header keeps its flag bits. An empty batch needs no padding, so no header is read.
Bytes sealBatch(Bytes clear, size_t lastOffset, CipherState& out) {
    if (out.cipher.getEncMethod() != CEncrypt::ENCDEC_NONE && clear.size() % 8 != 0) {
        size_t pad = 8 - clear.size() % 8;
        uint32_t header = readHeader(clear.data() + lastOffset) + static_cast<uint32_t>(pad);
        for (int i = 0; i < 4; ++i) {
            clear[lastOffset + i] = static_cast<uint8_t>(header >> (8 * i));
        }
        clear.insert(clear.end(), pad, 0);
    }
    if (out.cipher.getEncMethod() != CEncrypt::ENCDEC_NONE) {
        out.cipher.encdec(clear.data(), static_cast<unsigned>(clear.size()), true);
    }
    return clear;
}

Bytes encodeBatch(const std::vector<Bytes>& commands, CipherState& out, bool allowCompression) {
    Bytes clear;
    size_t last = 0;
    for (const Bytes& command : commands) {
        // Ends up as the offset of the last packet, whose header sealBatch raises by the padding.
        last = clear.size();
        if (allowCompression && command.size() > 32) {
            Bytes packed;
            // A failed or useless deflate falls through to the plain framing below, so no command
            // is dropped.
            if (deflateBody(command, packed) && packed.size() < command.size()) {
                Bytes framed = framePacket(packed, kCompressed);
                clear.insert(clear.end(), framed.begin(), framed.end());
                continue;
            }
        }
        Bytes framed = framePacket(command);
        clear.insert(clear.end(), framed.begin(), framed.end());
    }
    return sealBatch(std::move(clear), last, out);
}

void Decoder::feed(const uint8_t* data, size_t n) {
    // Storage is reclaimed only once everything in it has been used; the offset must be reset
    // together with it.
    if (_rawAt == _raw.size()) {
        _raw.clear();
        _rawAt = 0;
    }
    _raw.insert(_raw.end(), data, data + n);
}

// Makes at least n unread clear bytes available, or returns false and keeps what it has deciphered
// so that a later call resumes there. With 20 raw bytes and n = 4, one block is deciphered and 12
// bytes stay raw.
bool Decoder::ensureClear(size_t n, CipherState& in) {
    if (_clearAt == _clear.size()) {
        _clear.clear();
        _clearAt = 0;
    }
    const bool none = in.cipher.getEncMethod() == CEncrypt::ENCDEC_NONE;
    while (_clear.size() - _clearAt < n) {
        size_t left = _raw.size() - _rawAt;
        // Without a cipher all raw bytes move at once, so bytes already moved are not touched by a
        // cipher switched on later.
        size_t take = none ? left : (left < 8 ? 0 : 8);
        if (take == 0) {
            return false;
        }
        size_t at = _clear.size();
        _clear.insert(_clear.end(), _raw.begin() + static_cast<long>(_rawAt),
                      _raw.begin() + static_cast<long>(_rawAt + take));
        _rawAt += take;
        if (!none) {
            // The address is taken after the insert, which may have moved the buffer.
            in.cipher.encdec(_clear.data() + at, 8, false);
        }
    }
    return true;
}

// Nothing is consumed until the whole packet is there: after a false return the same header is
// read again on the next call.
bool Decoder::next(Packet& packet, CipherState& in) {
    if (!ensureClear(4, in)) {
        return false;
    }
    uint32_t header = readHeader(_clear.data() + _clearAt);
    size_t length = header & 0xFFFFu;
    if (!ensureClear(4 + length, in)) {
        return false;
    }
    packet = Packet{};
    packet.header = header;
    packet.compressed = (header & kCompressed) != 0;
    // Taken only after the second ensureClear, which may reallocate _clear.
    const uint8_t* body = _clear.data() + _clearAt + 4;
    if (packet.compressed) {
        // A body that fails to inflate still counts as a packet and is skipped by its length, so
        // the next one is found at the right place.
        packet.inflateFailed = !inflateBody(body, length, packet.body);
    } else {
        packet.body.assign(body, body + length);
    }
    _clearAt += 4 + length;
    return true;
}

// Takes ownership of fd. TCP_NODELAY keeps the kernel from holding back small writes, so pieces
// split by writeRaw are not merged while waiting for an acknowledgement.
Connection::Connection(int fd) : _fd(fd) {
    _in.useInitialKey();
    _out.useInitialKey();
    int one = 1;
    setsockopt(_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
}

Connection::~Connection() {
    close();
}

void Connection::close() {
    if (_fd >= 0) {
        ::close(_fd);
        _fd = -1;
    }
}

bool Connection::sendCommands(const std::vector<Bytes>& commands, bool allowCompression) {
    return writeRaw(encodeBatch(commands, _out, allowCompression));
}

// Offsets must ascend; one behind the current position or past the end is skipped. For 10 bytes
// and cuts 4, 2, 20 it sends 4 bytes, then the remaining 6, because the full size is appended as
// the last cut.
bool Connection::writeRaw(const Bytes& bytes, const std::vector<size_t>& splitAt, int pauseMs) {
    size_t from = 0;
    std::vector<size_t> cuts = splitAt;
    cuts.push_back(bytes.size());
    for (size_t cut : cuts) {
        if (cut < from || cut > bytes.size()) {
            continue;
        }
        while (from < cut) {
            // MSG_NOSIGNAL turns a write to a closed socket into an error return instead of a
            // SIGPIPE that would end the process. Short writes continue from the new position.
            ssize_t n = ::send(_fd, bytes.data() + from, cut - from, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                return false;
            }
            from += static_cast<size_t>(n);
        }
        if (pauseMs > 0 && cut != bytes.size()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        }
    }
    return true;
}

bool Connection::writeAndClose(const Bytes& bytes, size_t count) {
    Bytes head(bytes.begin(), bytes.begin() + static_cast<long>(count < bytes.size() ? count : bytes.size()));
    bool ok = writeRaw(head);
    close();
    return ok;
}

// False means a time-out, an interrupted wait or the end of the connection; callers tell these
// apart by _eof and their own deadline.
bool Connection::readSome(int timeoutMs) {
    if (_fd < 0) {
        return false;
    }
    pollfd p{_fd, POLLIN, 0};
    int r = poll(&p, 1, timeoutMs);
    if (r <= 0) {
        return false;
    }
    uint8_t buffer[65536];
    ssize_t n = ::recv(_fd, buffer, sizeof(buffer), 0);
    if (n <= 0) {
        _eof = true;
        return false;
    }
    _pending.insert(_pending.end(), buffer, buffer + n);
    _received += static_cast<uint64_t>(n);
    return true;
}

// Decodes buffered bytes before looking at the clock, so even a zero time-out returns packets
// already received. It stops at count, leaving further bytes in the decoder for the next call.
std::vector<Packet> Connection::readPackets(size_t count, int timeoutMs) {
    std::vector<Packet> packets;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (!_pending.empty()) {
            _decoder.feed(_pending.data(), _pending.size());
            _pending.clear();
        }
        Packet p;
        while (packets.size() < count && _decoder.next(p, _in)) {
            packets.push_back(std::move(p));
        }
        if (packets.size() >= count || msLeft(deadline) == 0) {
            return packets;
        }
        if (!readSome(msLeft(deadline)) && (_eof || msLeft(deadline) == 0)) {
            return packets;
        }
    }
}

// Returns everything pending, which may be more than count, or fewer on time-out or close. The
// bytes are still enciphered.
Bytes Connection::readRaw(size_t count, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (_pending.size() < count && msLeft(deadline) > 0 && !_eof) {
        readSome(msLeft(deadline));
    }
    Bytes out;
    out.swap(_pending);
    return out;
}

// Data arriving meanwhile is discarded, neither kept in _pending nor counted in _received. A
// receive error counts as closed too.
bool Connection::waitClosed(int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (msLeft(deadline) > 0) {
        pollfd p{_fd, POLLIN, 0};
        if (poll(&p, 1, msLeft(deadline)) <= 0) {
            return false;
        }
        uint8_t buffer[4096];
        ssize_t n = ::recv(_fd, buffer, sizeof(buffer), 0);
        if (n <= 0) {
            return true;
        }
    }
    return false;
}

void Connection::shrinkReceiveBuffer() {
    int size = 4096;
    setsockopt(_fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof(size));
}

Server::Server() {
    _fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (_fd < 0) {
        return;
    }
    int one = 1;
    setsockopt(_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose, so the real number is known only from getsockname after bind.
    at.sin_port = 0;
    socklen_t len = sizeof(at);
    if (bind(_fd, reinterpret_cast<sockaddr*>(&at), sizeof(at)) != 0 || listen(_fd, 16) != 0 ||
        getsockname(_fd, reinterpret_cast<sockaddr*>(&at), &len) != 0) {
        ::close(_fd);
        _fd = -1;
        return;
    }
    _port = ntohs(at.sin_port);
}

Server::~Server() {
    if (_fd >= 0) {
        ::close(_fd);
    }
}

std::unique_ptr<Connection> Server::accept(int timeoutMs) {
    if (_fd < 0) {
        return nullptr;
    }
    // Bounds the wait, since accept4 on this blocking socket has no time-out of its own.
    pollfd p{_fd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) {
        return nullptr;
    }
    int fd = ::accept4(_fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    return std::make_unique<Connection>(fd);
}

}  // namespace linkpeer
