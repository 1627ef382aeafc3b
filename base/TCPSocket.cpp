/*
 * Moves length-prefixed packets over a TCP link with one sending and one receiving thread. Callers
 * frame commands in their own thread and append them to _sendQueue; sendStep runs sync, which
 * moves the queue into _sendBuffer batch by batch, pads and enciphers each batch and then writes,
 * while recvStep reads into _receiver and hands packet bodies to msg_parse. _sendMutex guards the
 * queue, the key switches and the sender's pending cipher changes, and the two gates keep connect
 * from resetting state under a running step. Callers change ciphers by posting operations that the
 * two threads apply themselves.
 */
#include "TCPSocket.h"

#include <errno.h>
#include <zlib.h>

#include <cstring>

#include "ByteOrder.h"
#include "Trace.h"
#include "ZovUtil.h"

namespace Zov {

namespace {

const char* const kModule = "base/tcpsocket";
// The largest length field a packet may carry.
constexpr uint32_t kMaxCarried = 0xFFFF;
// A batch pad adds at most 7 bytes to the last packet of the batch.
constexpr uint32_t kMaxPad = 7;

// One deflate stream per sending thread and size class, reset per command:
// the same decoded bytes as zlib's compress without setting up a stream for
// every command.
struct Deflater {
    z_stream stream{};
    bool ready = false;
    Deflater(int windowBits, int memLevel) {
        ready = deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, memLevel,
                             Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~Deflater() {
        if (ready) {
            deflateEnd(&stream);
        }
    }
    int compress(unsigned char* out, uLongf& outLength, const unsigned char* in, uint32_t n) {
        if (!ready || deflateReset(&stream) != Z_OK) {
            return Z_MEM_ERROR;
        }
        stream.next_in = const_cast<Bytef*>(in);
        stream.avail_in = n;
        stream.next_out = out;
        stream.avail_out = static_cast<uInt>(outLength);
        int result = deflate(&stream, Z_FINISH);
        if (result != Z_STREAM_END) {
            // With Z_FINISH, Z_OK means the output room ran out before the stream was complete,
            // which zlib's compress reports as Z_BUF_ERROR.
            return result == Z_OK ? Z_BUF_ERROR : result;
        }
        outLength = stream.total_out;
        return Z_OK;
    }
};

// The streams are thread_local, so several threads can deflate commands at once without a lock.
// MAX_WBITS and 8 are zlib's default settings.
int deflateCommand(unsigned char* out, uLongf& outLength, const unsigned char* in, uint32_t n) {
    if (n <= TCPSocket::kSmallCommand) {
        thread_local Deflater small(TCPSocket::kSmallWindowBits, TCPSocket::kSmallMemLevel);
        return small.compress(out, outLength, in, n);
    }
    thread_local Deflater large(MAX_WBITS, 8);
    return large.compress(out, outLength, in, n);
}

}  // namespace

TCPSocket::TCPSocket() {
    init();
    ThreadGroup::start("send_thread", [this] { sendStep(); });
    ThreadGroup::start("recv_thread", [this] { recvStep(); });
}

TCPSocket::~TCPSocket() {
    // A derived part is already destroyed when this runs, so a derived class with overrides the
    // steps may call has to call stopThreads in its own destructor.
    stopThreads();
}

void TCPSocket::stopThreads() {
    // The link goes first so that a step blocked on it wakes; stopAll could otherwise wait for
    // that step.
    shutdownLink();
    stopAll();
}

// Clears what belongs to one connection. Operations waiting in _sendOps and _recvOps are kept, so
// cipher settings posted before connect are still applied on the new link.
void TCPSocket::init() {
    {
        MutexLock lock(_sendMutex);
        _sendQueue.reset();
        _lastPacketSize = 0;
        _switches.clear();
        _unsent.store(0);
    }
    _fullSaid.store(false);
    _sendBuffer.reset();
    _receiver.reset();
    _compression.store(true);
}

bool TCPSocket::connect(const char* address, uint16_t port) {
    if (connected()) {
        return false;
    }
    shutdownLink();  // wakes a thread still blocked on an old link
    // Each step holds its gate for a whole round, blocking calls included, so with both gates held
    // no step can see half-reset buffers. Taking a gate before shutdownLink could mean waiting on
    // a thread stuck in recv.
    MutexLock sendGate(_sendGate);
    MutexLock recvGate(_recvGate);
    init();
    return Socket::connect(address, port);
}

void TCPSocket::close() {
    Socket::close();
}

void TCPSocket::msg_parse(const unsigned char* /*body*/, uint32_t /*length*/) {}

bool TCPSocket::sendcmd(const void* bytes, int length) {
    return frameAndQueue(bytes, length, nullptr, 0, 0);
}

bool TCPSocket::sendcmdThenKeySwitch(const void* bytes, int length, const unsigned char key[8],
                                     uint32_t encMask, uint32_t decMask) {
    if (key == nullptr) {
        return false;
    }
    return frameAndQueue(bytes, length, key, encMask, decMask);
}

bool TCPSocket::frameAndQueue(const void* bytes, int length, const unsigned char* switchKey, uint32_t encMask,
                              uint32_t decMask) {
    if (!connected() || bytes == nullptr || length <= 0) {
        return false;
    }
    const uint32_t n = static_cast<uint32_t>(length);
    if (n > kMaxCommand) {
        TRACE("(%s)command of %u bytes refused: more than %u", kModule, n, kMaxCommand);
        return false;
    }
    // Framed here, outside the lock; the queue lock is held only to append.
    thread_local std::vector<unsigned char> packet;
    const uLong room = compressBound(n);
    if (packet.size() < room + 4) {
        packet.resize(room + 4);
    }
    uint32_t header = n;
    bool framed = false;
    if (n > kCompressAbove && _compression.load()) {
        uLongf out = room;
        int result = deflateCommand(packet.data() + 4, out, static_cast<const unsigned char*>(bytes), n);
        if (result == Z_OK) {
            // The flag marks a deflated body: 1000 bytes that deflate to 300 give a header of 300
            // | kCompressedFlag and 304 queued bytes. When nothing is gained, the raw command is
            // copied over the deflated bytes below.
            if (out < n) {  // only when it pays
                header = static_cast<uint32_t>(out) | kCompressedFlag;
                framed = true;
            }
        } else {
            AssertFatal("(%s)%s.", kModule, result == Z_MEM_ERROR ? "Z_MEM_ERROR" : "Z_BUF_ERROR");
        }
    }
    if (!framed) {
        std::memcpy(packet.data() + 4, bytes, n);
    }
    const uint32_t carried = header & 0xFFFFu;
    // With a cipher on, sealBatch may add up to 7 to the length field, so bodies stop at 65535 - 7
    // = 65528 bytes.
    const uint32_t limit = getEncMethod() == CEncrypt::ENCDEC_NONE ? kMaxCommand : kMaxCarried - kMaxPad;
    if ((header & ~kCompressedFlag) > limit) {
        TRACE("(%s)command of %u bytes refused: its body of %u bytes cannot carry a pad", kModule, n,
              header & ~kCompressedFlag);
        return false;
    }
    storeLE32(packet.data(), header);
    uint64_t waiting = 0;
    {
        MutexLock lock(_sendMutex);
        // Counts bytes still in the queue, bytes sync has moved to _sendBuffer but not yet
        // written, and this packet with its header.
        waiting = uint64_t(_sendQueue.read_size()) + _unsent.load() + carried + 4;
        if (waiting <= kMaxUnsentBytes && _sendQueue.put(packet.data(), carried + 4)) {
            _lastPacketSize = carried + 4;
            if (switchKey != nullptr) {
                // Under the same lock as the command: the send thread cannot take
                // the command without the switch behind it.
                pushKeySwitchLocked(switchKey, encMask, decMask);
            }
            return true;
        }
    }
    breakForFullQueue(waiting);
    return false;
}

void TCPSocket::breakForFullQueue(uint64_t waiting) {
    // The peer has stopped reading while commands keep coming: rather than grow
    // without end, the link is given up, as the inbound queue does.
    if (!_fullSaid.exchange(true)) {
        TRACE("(%s)send queue full: %llu bytes would wait for the peer; the link is treated as broken",
              kModule, static_cast<unsigned long long>(waiting));
    }
    if (linkOpen()) {
        close();
    }
}

bool TCPSocket::send_queue_read_reday() {
    MutexLock lock(_sendMutex);
    return _sendQueue.read_reday();
}

// The switch lands behind whatever is queued at this moment, which may include commands from other
// threads; sendcmdThenKeySwitch ties it to one command.
bool TCPSocket::queueKeySwitch(const unsigned char key[8], uint32_t encMask, uint32_t decMask) {
    if (!connected() || key == nullptr) {
        return false;
    }
    MutexLock lock(_sendMutex);
    pushKeySwitchLocked(key, encMask, decMask);
    return true;
}

// The caller holds _sendMutex. The switch stores its place as a byte offset from the queue's
// front, plus the size of the packet just before it, which carries the pad when that batch is
// sealed.
void TCPSocket::pushKeySwitchLocked(const unsigned char key[8], uint32_t encMask, uint32_t decMask) {
    KeySwitch s{};
    s.at = _sendQueue.read_size();
    s.lastPacket = _lastPacketSize;
    std::memcpy(s.key, key, 8);
    s.encMask = encMask;
    s.decMask = decMask;
    _switches.push_back(s);
}

bool TCPSocket::keySwitchPending() {
    MutexLock lock(_sendMutex);
    return !_switches.empty();
}

void TCPSocket::setEncMethod(CEncrypt::encMethod method) {
    _method.store(method);
    postOp(CipherOp{CipherOp::Method, method, {}});
}

void TCPSocket::set_key_des(const unsigned char key[8]) {
    postOp(CipherOp{CipherOp::DesKey, 0, std::vector<unsigned char>(key, key + 8)});
}

void TCPSocket::set_key_rc5(const unsigned char* key, int length, int rounds) {
    std::vector<unsigned char> bytes;
    if (key != nullptr && length > 0) {
        bytes.assign(key, key + length);
    }
    postOp(CipherOp{CipherOp::Rc5Key, rounds, std::move(bytes)});
}

void TCPSocket::setEncMask(uint32_t mask) {
    postOp(CipherOp{CipherOp::EncMask, static_cast<int32_t>(mask), {}});
}

void TCPSocket::setDecMask(uint32_t mask) {
    postOp(CipherOp{CipherOp::DecMask, static_cast<int32_t>(mask), {}});
}

// Each thread has its own list because each has its own cipher; the operation takes effect at the
// next batch or read, not at a fixed place in the command stream.
void TCPSocket::postOp(const CipherOp& op) {
    {
        MutexLock lock(_sendMutex);
        _sendOps.push_back(op);
    }
    MutexLock lock(_recvOpsMutex);
    _recvOps.push_back(op);
    _recvOpsPending.store(true);
}

void TCPSocket::apply(CEncrypt& cipher, const CipherOp& op) {
    switch (op.kind) {
        case CipherOp::Method:
            cipher.setEncMethod(static_cast<CEncrypt::encMethod>(op.value));
            break;
        case CipherOp::DesKey:
            cipher.set_key_des(op.key.data());
            break;
        case CipherOp::Rc5Key:
            cipher.set_key_rc5(op.key.data(), static_cast<int>(op.key.size()), op.value);
            break;
        case CipherOp::EncMask:
            cipher.setEncMask(static_cast<uint32_t>(op.value));
            break;
        case CipherOp::DecMask:
            cipher.setDecMask(static_cast<uint32_t>(op.value));
            break;
    }
}

void TCPSocket::applyRecvOps() {
    // The flag spares a lock when nothing is waiting. It is set and cleared under _recvOpsMutex,
    // so an operation added after the swap raises it again.
    if (!_recvOpsPending.load()) {
        return;
    }
    std::vector<CipherOp> ops;
    {
        MutexLock lock(_recvOpsMutex);
        ops.swap(_recvOps);
        _recvOpsPending.store(false);
    }
    for (const CipherOp& op : ops) {
        apply(_receiver.cipher(), op);
    }
}

void TCPSocket::sendStep() {
    MutexLock gate(_sendGate);
    // linkOpen first: until the first connect no virtual is called, so the threads
    // never race with the construction of a derived class.
    if (!linkOpen() || !connected()) {
        return;
    }
    if (!sync() && linkOpen()) {
        close();
    }
}

bool TCPSocket::sync() {
    // Take the queue batch by batch; a key switch ends a batch.
    for (;;) {
        // Bytes before from are left over from a partial write or an earlier batch and have
        // already been through sealBatch, so they must not be enciphered again.
        uint32_t from = _sendBuffer.read_size();
        uint32_t lastPacket = 0;
        bool haveSwitch = false;
        KeySwitch sw{};
        {
            MutexLock lock(_sendMutex);
            for (const CipherOp& op : _sendOps) {
                apply(_sendCipher, op);
            }
            _sendOps.clear();
            uint32_t take = _sendQueue.read_size();
            lastPacket = _lastPacketSize;
            if (!_switches.empty()) {
                sw = _switches.front();
                _switches.pop_front();
                haveSwitch = true;
                take = sw.at;
                lastPacket = sw.lastPacket;
                for (KeySwitch& later : _switches) {
                    // Offsets count from the queue's front, which is about to move: switches at 40
                    // and 100 become a batch of 40 bytes and a switch at 60.
                    later.at -= take;
                }
            }
            if (take != 0) {
                if (!_sendBuffer.put(_sendQueue.rd_buf(), take)) {
                    TRACE("(%s)send buffer cannot grow", kModule);
                    return false;
                }
                _sendQueue.read_flip(take);
                // Updated under the same lock as the move, so frameAndQueue does not count these
                // bytes twice or miss them.
                _unsent.store(_sendBuffer.read_size());
            }
            if (!_sendQueue.read_reday()) {
                // The last packet has left the queue, so a later switch must not name it as the
                // one to carry a pad.
                _lastPacketSize = 0;
            }
            // A switch with no bytes before it still has to be applied, so only an empty take
            // without a switch ends the loop here.
            if (take == 0 && !haveSwitch) {
                break;
            }
        }
        if (!sealBatch(from, lastPacket)) {
            return false;
        }
        if (!haveSwitch) {
            break;
        }
        // Everything before the switch is enciphered under the old key; the
        // receive side gets the new key before any of it is written.
        _sendCipher.set_key_des(sw.key);
        _sendCipher.setEncMask(sw.encMask);
        {
            MutexLock lock(_recvOpsMutex);
            _recvOps.push_back(CipherOp{CipherOp::DesKey, 0, std::vector<unsigned char>(sw.key, sw.key + 8)});
            _recvOps.push_back(CipherOp{CipherOp::DecMask, static_cast<int32_t>(sw.decMask), {}});
            _recvOpsPending.store(true);
        }
    }
    if (!_sendBuffer.read_reday()) {
        return true;
    }
    // One write per call; what the socket does not take stays in _sendBuffer for the next round.
    int sent = send(_sendBuffer.rd_buf(), static_cast<int>(_sendBuffer.read_size()));
    if (sent < 0) {
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    }
    _sendBuffer.read_flip(static_cast<uint32_t>(sent));
    _unsent.store(_sendBuffer.read_size());
    return true;
}

// Pads the batch to a multiple of 8 and enciphers it in place. Packets of 12 and 9 bytes make 21,
// so 3 zero bytes follow and the second header's length rises from 5 to 8, giving 24. Counting the
// pad in that header keeps packet boundaries in step for the reader.
bool TCPSocket::sealBatch(uint32_t from, uint32_t lastPacket) {
    if (_sendCipher.getEncMethod() == CEncrypt::ENCDEC_NONE) {
        return true;
    }
    const uint32_t length = _sendBuffer.read_size() - from;
    if (length == 0) {
        return true;
    }
    const uint32_t rest = length % 8;
    if (rest != 0) {
        const uint32_t pad = 8 - rest;
        if (lastPacket < 4 || lastPacket > length) {
            TRACE("(%s)batch of %u bytes has no last packet to carry its pad", kModule, length);
            return false;
        }
        unsigned char* last = _sendBuffer.rd_buf() + (_sendBuffer.read_size() - lastPacket);
        uint32_t header = loadLE32(last);
        if ((header & 0xFFFFu) + pad > kMaxCarried) {
            // sendcmd refuses such bodies; never put a wrong length on the wire.
            TRACE("(%s)pad would overflow a packet length", kModule);
            return false;
        }
        storeLE32(last, header + pad);
        static const unsigned char zeros[8] = {};
        if (!_sendBuffer.put(zeros, pad)) {
            return false;
        }
    }
    _sendCipher.encdec(_sendBuffer.rd_buf() + from, _sendBuffer.read_size() - from, true);
    return true;
}

void TCPSocket::recvStep() {
    MutexLock gate(_recvGate);
    if (!linkOpen() || !connected()) {
        return;
    }
    uint32_t room = 0;
    unsigned char* into = _receiver.prepare(room);
    if (into == nullptr) {
        if (linkOpen()) {
            close();
        }
        return;
    }
    int n = recv(into, static_cast<int>(room));
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
        n = recv(into, static_cast<int>(room));
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            return;
        }
    }
    if (n <= 0) {  // an error, or the peer closed the link
        if (linkOpen()) {
            close();
        }
        return;
    }
    // A key handed over by the send thread applies to every byte not yet deciphered.
    applyRecvOps();
    // Pending operations are applied after recv, not before it, since the send thread may have
    // switched keys while recv was blocked.
    _receiver.commit(static_cast<uint32_t>(n));
    const unsigned char* body = nullptr;
    uint32_t length = 0;
    // One read may complete several packets or none. msg_parse runs here on the receive thread
    // with _recvGate held, so a slow handler delays a connect.
    while (_receiver.next(body, length)) {
        if (length != 0) {
            msg_parse(body, length);
        }
    }
}

}  // namespace Zov
