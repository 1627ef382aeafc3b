// The link cipher against OpenSSL's DES-ECB on the same bytes (Cipher_Ratio for
// a long buffer, Cipher_PortableRatio for its portable kernel, Cipher_CommandRatio
// for buffers of one command each),
// and bursts of commands through the whole transport (framing, compression,
// send queue, pad, cipher, loopback TCP, the peer's decode and echo, receive,
// decipher and inflate) against a raw client doing the same cipher and zlib
// work over a plain socket to the same kind of peer (Commands_Ratio). Read the
// figures as ratios within one run.
//
// Figures and notes (one ./scripts/bench run in Release unless a line says otherwise):
// - `ours/openssl speed` (`BM_Cipher_Ratio`): baseline OpenSSL's DES-ECB over the same 64 KiB; goal
//   ≥ 2; last run 9.6.
// - `ours/openssl speed` (`BM_Cipher_PortableRatio`): baseline the same, through the portable
//   bitsliced kernel alone (no AVX2); goal shown, no goal; last run 6.1.
// - `ours/openssl speed` (`BM_Cipher_CommandRatio`): baseline the same, one 120-byte command per
//   call (the table path); goal shown, no goal; last run 1.7.
// - `full/raw` (`BM_Commands_Ratio`): baseline a raw client doing the same cipher and zlib calls
//   over a plain socket, both against a byte echo; goal ≤ 1.3; last run 1.04.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/des.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "DesSlice.h"
#include "Encrypt.h"
#include "LinkPeer.h"
#include "LinkSettings.h"
#include "TCPSocket.h"

namespace {

constexpr size_t kCipherBytes = 64 * 1024;
constexpr int kBurst = 1000;           // commands per iteration
constexpr size_t kCommandBytes = 120;  // a typical game command record

std::vector<unsigned char> randomBytes(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<unsigned char> out(n);
    for (auto& b : out) b = static_cast<unsigned char>(rng());
    return out;
}

void BM_Cipher_DesVariant(benchmark::State& state) {
    unsigned char key[8];
    Zov::linkInitialKey(key);
    CEncrypt c;
    c.setEncMethod(CEncrypt::ENCDEC_DES);
    c.set_key_des(key);
    std::vector<unsigned char> data = randomBytes(kCipherBytes, 1);
    for (auto _ : state) {
        c.encdec(data.data(), static_cast<unsigned>(data.size()), true);
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kCipherBytes));
}
BENCHMARK(BM_Cipher_DesVariant);

void BM_Cipher_OpenSslDesEcb(benchmark::State& state) {
    DES_cblock key;
    Zov::linkInitialKey(key);
    DES_key_schedule schedule;
    DES_set_key_unchecked(&key, &schedule);
    std::vector<unsigned char> data = randomBytes(kCipherBytes, 1);
    for (auto _ : state) {
        for (size_t i = 0; i < data.size(); i += 8) {
            auto* block = reinterpret_cast<DES_cblock*>(data.data() + i);
            DES_ecb_encrypt(block, block, &schedule, DES_ENCRYPT);
        }
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kCipherBytes));
}
BENCHMARK(BM_Cipher_OpenSslDesEcb);

// Ours and OpenSSL over the same bytes in every iteration, alternating which
// goes first, the buffer cut into pieces of `piece` bytes (each piece one call);
// the counter is our speed over OpenSSL's.
template <class Ours>
void cipherRatio(benchmark::State& state, size_t piece, Ours ours) {
    unsigned char key[8];
    Zov::linkInitialKey(key);
    DES_cblock desKey;
    std::memcpy(desKey, key, 8);
    DES_key_schedule schedule;
    DES_set_key_unchecked(&desKey, &schedule);
    std::vector<unsigned char> data = randomBytes(kCipherBytes - kCipherBytes % piece, 1);
    std::chrono::steady_clock::duration oursTime{}, opensslTime{};
    bool oursFirst = false;
    for (auto _ : state) {
        oursFirst = !oursFirst;
        for (int side = 0; side < 2; ++side) {
            const bool isOurs = (side == 0) == oursFirst;
            const auto t0 = std::chrono::steady_clock::now();
            for (size_t at = 0; at < data.size(); at += piece) {
                if (isOurs) {
                    ours(data.data() + at, piece);
                } else {
                    for (size_t i = at; i < at + piece; i += 8) {
                        auto* block = reinterpret_cast<DES_cblock*>(data.data() + i);
                        DES_ecb_encrypt(block, block, &schedule, DES_ENCRYPT);
                    }
                }
            }
            benchmark::DoNotOptimize(data.data());
            (isOurs ? oursTime : opensslTime) += std::chrono::steady_clock::now() - t0;
        }
    }
    state.counters["ours/openssl speed"] = double(opensslTime.count()) / double(oursTime.count());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()) * 2);
}

CEncrypt linkCipher() {
    unsigned char key[8];
    Zov::linkInitialKey(key);
    CEncrypt c;
    c.setEncMethod(CEncrypt::ENCDEC_DES);
    c.set_key_des(key);
    return c;
}

// The 64 KiB in one call, as the link's cipher runs it (goal: at least 2).
void BM_Cipher_Ratio(benchmark::State& state) {
    CEncrypt c = linkCipher();
    cipherRatio(state, kCipherBytes,
                [&c](unsigned char* p, size_t n) { c.encdec(p, static_cast<unsigned>(n), true); });
}
BENCHMARK(BM_Cipher_Ratio);

// The same through the portable bitsliced kernel alone: what a processor
// without AVX2 (or an ARM one) runs for long buffers.
void BM_Cipher_PortableRatio(benchmark::State& state) {
    unsigned char key[8];
    Zov::linkInitialKey(key);
    uint64_t keys[16];
    Zov::DesSlice::roundKeys(key, keys);
    std::vector<unsigned char*> blocks(kCipherBytes / 8);
    cipherRatio(state, kCipherBytes, [&](unsigned char* p, size_t n) {
        for (size_t i = 0; i < n / 8; ++i) blocks[i] = p + 8 * i;
        Zov::DesSlice::runPortable(Zov::DesSlice::Boxes::Program, keys, blocks.data(), n / 8);
    });
}
BENCHMARK(BM_Cipher_PortableRatio);

// One typical command per call: too few blocks for a bitsliced batch, so this
// is the table path's figure.
void BM_Cipher_CommandRatio(benchmark::State& state) {
    CEncrypt c = linkCipher();
    cipherRatio(state, kCommandBytes,
                [&c](unsigned char* p, size_t n) { c.encdec(p, static_cast<unsigned>(n), true); });
}
BENCHMARK(BM_Cipher_CommandRatio);

// Counts the commands the client receives.
class CountingSocket : public Zov::TCPSocket {
  public:
    ~CountingSocket() override { stopThreads(); }
    void msg_parse(const unsigned char*, uint32_t) override {
        std::lock_guard<std::mutex> lock(_mutex);
        ++_count;
        _changed.notify_all();
    }
    bool waitFor(uint64_t count) {
        std::unique_lock<std::mutex> lock(_mutex);
        return _changed.wait_for(lock, std::chrono::seconds(10), [&] { return _count >= count; });
    }

  private:
    std::mutex _mutex;
    std::condition_variable _changed;
    uint64_t _count = 0;
};

// The peer of both paths for the ratio: a loopback listener whose accepted
// connection sends back every byte it reads, as it reads it. Both ends of a
// link start under the same key and mask, so a client deciphers its own
// enciphered stream: the peer costs both paths alike and next to nothing.
class ByteEcho {
  public:
    ByteEcho() {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof(at);
        ::bind(_listener, reinterpret_cast<sockaddr*>(&at), sizeof(at));
        ::listen(_listener, 1);
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&at), &len);
        _port = ntohs(at.sin_port);
        _thread = std::thread([this] {
            const int fd = ::accept(_listener, nullptr, nullptr);
            if (fd < 0) {
                return;
            }
            _fd = fd;
            int one = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
            std::vector<unsigned char> buffer(65536);
            for (;;) {
                ssize_t n = ::recv(fd, buffer.data(), buffer.size(), 0);
                if (n <= 0) {
                    break;
                }
                for (ssize_t off = 0; off < n;) {
                    ssize_t w = ::send(fd, buffer.data() + off, size_t(n - off), MSG_NOSIGNAL);
                    if (w <= 0) {
                        return;
                    }
                    off += w;
                }
            }
        });
    }
    ~ByteEcho() {
        ::shutdown(_listener, SHUT_RDWR);
        if (_fd >= 0) {
            ::shutdown(_fd, SHUT_RDWR);
        }
        _thread.join();
        if (_fd >= 0) {
            ::close(_fd);
        }
        ::close(_listener);
    }
    uint16_t port() const { return _port; }

  private:
    int _listener = -1;
    std::atomic<int> _fd{-1};
    uint16_t _port = 0;
    std::thread _thread;
};

// The linkpeer's side of the full path alone: read what came, echo it as one batch.
std::thread echoThread(linkpeer::Connection& peer, std::atomic<bool>& done) {
    return std::thread([&peer, &done] {
        while (!done) {
            std::vector<linkpeer::Packet> got = peer.readPackets(kBurst, 20);
            if (got.empty()) {
                continue;
            }
            std::vector<linkpeer::Bytes> bodies;
            for (auto& p : got) bodies.push_back(std::move(p.body));
            peer.sendCommands(bodies);
        }
    });
}

void BM_Commands_FullPath(benchmark::State& state) {
    linkpeer::Server server;
    CountingSocket client;
    unsigned char key[8];
    Zov::linkInitialKey(key);
    client.setEncMethod(CEncrypt::ENCDEC_DES);
    client.set_key_des(key);
    if (!client.connect("127.0.0.1", server.port())) {
        state.SkipWithError("connect failed");
        return;
    }
    std::unique_ptr<linkpeer::Connection> peer = server.accept(5000);
    if (!peer) {
        state.SkipWithError("accept failed");
        return;
    }
    std::atomic<bool> done{false};
    std::thread echo = echoThread(*peer, done);
    std::vector<unsigned char> command = randomBytes(kCommandBytes, 2);
    std::memset(command.data() + 40, 0, 60);  // records are partly zero: worth compressing
    uint64_t expected = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBurst; ++i) {
            client.sendcmd(command.data(), static_cast<int>(command.size()));
        }
        expected += kBurst;
        if (!client.waitFor(expected)) {
            state.SkipWithError("commands lost");
            break;
        }
    }
    done = true;
    echo.join();
    state.SetItemsProcessed(int64_t(state.iterations()) * kBurst);
}
BENCHMARK(BM_Commands_FullPath)->UseRealTime();

// The raw client: a plain loopback socket to the same peer (the same echo
// thread as the full path), doing the transport's cipher and zlib work with the
// same calls and nothing else. Commands are framed and deflated (the sender's
// parameters for their size, kept only when smaller), the burst padded to whole
// blocks and enciphered with CEncrypt, then written; a receive thread, started
// once, deciphers whole blocks as they arrive, cuts packets and inflates them.
class RawClient {
  public:
    explicit RawClient(uint16_t port) {
        unsigned char key[8];
        Zov::linkInitialKey(key);
        _cipher.setEncMethod(CEncrypt::ENCDEC_DES);
        _cipher.set_key_des(key);
        _decipher.setEncMethod(CEncrypt::ENCDEC_DES);
        _decipher.set_key_des(key);
        deflateInit2(&_small, Z_DEFAULT_COMPRESSION, Z_DEFLATED, Zov::TCPSocket::kSmallWindowBits,
                     Zov::TCPSocket::kSmallMemLevel, Z_DEFAULT_STRATEGY);
        deflateInit(&_large, Z_DEFAULT_COMPRESSION);
        inflateInit(&_inflater);
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        at.sin_port = htons(port);
        int one = 1;
        setsockopt(_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
        _ok = ::connect(_fd, reinterpret_cast<sockaddr*>(&at), sizeof(at)) == 0;
        if (_ok) {
            _reader = std::thread([this] { receive(); });
        }
    }
    ~RawClient() {
        ::shutdown(_fd, SHUT_RDWR);
        if (_reader.joinable()) {
            _reader.join();
        }
        ::close(_fd);
        deflateEnd(&_small);
        deflateEnd(&_large);
        inflateEnd(&_inflater);
    }
    bool ok() const { return _ok; }

    void sendBurst(const std::vector<unsigned char>& command, int count) {
        _out.clear();
        size_t last = 0;
        const uint32_t n = static_cast<uint32_t>(command.size());
        for (int i = 0; i < count; ++i) {
            last = _out.size();
            _out.resize(last + 4 + compressBound(n));
            uint32_t header = n;
            z_stream& z = n <= Zov::TCPSocket::kSmallCommand ? _small : _large;
            deflateReset(&z);
            z.next_in = const_cast<Bytef*>(command.data());
            z.avail_in = n;
            z.next_out = _out.data() + last + 4;
            z.avail_out = compressBound(n);
            if (n > Zov::TCPSocket::kCompressAbove && deflate(&z, Z_FINISH) == Z_STREAM_END &&
                z.total_out < n) {
                header = static_cast<uint32_t>(z.total_out) | Zov::TCPSocket::kCompressedFlag;
            } else {
                std::memcpy(_out.data() + last + 4, command.data(), n);
            }
            std::memcpy(_out.data() + last, &header, 4);  // little-endian host
            _out.resize(last + 4 + (header & 0xFFFF));
        }
        const size_t pad = (8 - _out.size() % 8) % 8;
        uint32_t header;
        std::memcpy(&header, _out.data() + last, 4);
        header += static_cast<uint32_t>(pad);
        std::memcpy(_out.data() + last, &header, 4);
        _out.resize(_out.size() + pad, 0);
        _cipher.encdec(_out.data(), static_cast<unsigned>(_out.size()), true);
        size_t sent = 0;
        while (sent < _out.size()) {
            ssize_t w = ::send(_fd, _out.data() + sent, _out.size() - sent, MSG_NOSIGNAL);
            if (w <= 0) {
                return;
            }
            sent += size_t(w);
        }
    }
    bool waitFor(uint64_t count) {
        std::unique_lock<std::mutex> lock(_mutex);
        return _changed.wait_for(lock, std::chrono::seconds(10), [&] { return _count >= count; });
    }

  private:
    void receive() {
        std::vector<unsigned char> in;
        std::vector<unsigned char> body(65536);
        size_t clear = 0;  // deciphered bytes at the front of in
        size_t at = 0;     // start of the first packet not yet cut
        unsigned char chunk[65536];
        for (;;) {
            ssize_t got = ::recv(_fd, chunk, sizeof(chunk), 0);
            if (got <= 0) {
                return;
            }
            in.insert(in.end(), chunk, chunk + got);
            const size_t whole = (in.size() - clear) / 8 * 8;
            _decipher.encdec(in.data() + clear, static_cast<unsigned>(whole), false);
            clear += whole;
            uint64_t cut = 0;
            while (clear - at >= 4) {
                uint32_t header;
                std::memcpy(&header, in.data() + at, 4);
                const size_t length = header & 0xFFFF;
                if (clear - at < 4 + length) {
                    break;
                }
                if (header & Zov::TCPSocket::kCompressedFlag) {
                    inflateReset(&_inflater);
                    _inflater.next_in = in.data() + at + 4;
                    _inflater.avail_in = static_cast<uInt>(length);
                    _inflater.next_out = body.data();
                    _inflater.avail_out = static_cast<uInt>(body.size());
                    inflate(&_inflater, Z_FINISH);
                } else {
                    std::memcpy(body.data(), in.data() + at + 4, length);
                }
                benchmark::DoNotOptimize(body.data());
                at += 4 + length;
                ++cut;
            }
            in.erase(in.begin(), in.begin() + static_cast<long>(at));
            clear -= at;
            at = 0;
            if (cut != 0) {
                std::lock_guard<std::mutex> lock(_mutex);
                _count += cut;
                _changed.notify_all();
            }
        }
    }

    int _fd = -1;
    bool _ok = false;
    CEncrypt _cipher;    // enciphering, on the sending thread
    CEncrypt _decipher;  // deciphering, on the receive thread
    z_stream _small{};
    z_stream _large{};
    z_stream _inflater{};
    std::vector<unsigned char> _out;
    std::thread _reader;
    std::mutex _mutex;
    std::condition_variable _changed;
    uint64_t _count = 0;
};

void BM_Commands_RawEcho(benchmark::State& state) {
    ByteEcho echo;
    RawClient client(echo.port());
    if (!client.ok()) {
        state.SkipWithError("connect failed");
        return;
    }
    std::vector<unsigned char> command = randomBytes(kCommandBytes, 2);
    std::memset(command.data() + 40, 0, 60);
    uint64_t expected = 0;
    for (auto _ : state) {
        client.sendBurst(command, kBurst);
        expected += kBurst;
        if (!client.waitFor(expected)) {
            state.SkipWithError("commands lost");
            break;
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kBurst);
}
BENCHMARK(BM_Commands_RawEcho)->UseRealTime();

// Both clients against their own byte echo in the same run, a burst each per
// iteration in alternating order; the counter is full/raw in wall time of a
// burst's round trip (goal: at most 1.3).
void BM_Commands_Ratio(benchmark::State& state) {
    ByteEcho fullEcho, rawEcho;
    CountingSocket full;
    unsigned char key[8];
    Zov::linkInitialKey(key);
    full.setEncMethod(CEncrypt::ENCDEC_DES);
    full.set_key_des(key);
    if (!full.connect("127.0.0.1", fullEcho.port())) {
        state.SkipWithError("connect failed");
        return;
    }
    RawClient raw(rawEcho.port());
    if (!raw.ok()) {
        state.SkipWithError("connect failed");
        return;
    }
    std::vector<unsigned char> command = randomBytes(kCommandBytes, 2);
    std::memset(command.data() + 40, 0, 60);
    uint64_t fullExpected = 0, rawExpected = 0;
    std::chrono::steady_clock::duration fullTime{}, rawTime{};
    bool fullFirst = false;
    for (auto _ : state) {
        fullFirst = !fullFirst;
        for (int side = 0; side < 2; ++side) {
            const bool isFull = (side == 0) == fullFirst;
            const auto t0 = std::chrono::steady_clock::now();
            bool ok;
            if (isFull) {
                for (int i = 0; i < kBurst; ++i) {
                    full.sendcmd(command.data(), static_cast<int>(command.size()));
                }
                ok = full.waitFor(fullExpected += kBurst);
            } else {
                raw.sendBurst(command, kBurst);
                ok = raw.waitFor(rawExpected += kBurst);
            }
            (isFull ? fullTime : rawTime) += std::chrono::steady_clock::now() - t0;
            if (!ok) {
                state.SkipWithError("commands lost");
            }
        }
    }
    state.counters["full/raw"] = double(fullTime.count()) / double(rawTime.count());
}
BENCHMARK(BM_Commands_Ratio)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
