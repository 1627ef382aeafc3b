// The link cipher against OpenSSL's DES-ECB (bytes per second), and commands per
// second through the whole transport (framing, compression, pad, cipher, loopback
// TCP, the peer's decode and echo, receive and inflate) against a raw socket echo
// of the same bytes. Read the figures as ratios within one run.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/des.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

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
    std::thread echo([&] {
        while (!done) {
            std::vector<linkpeer::Packet> got = peer->readPackets(kBurst, 20);
            if (got.empty())
                continue;
            std::vector<linkpeer::Bytes> bodies;
            for (auto& p : got) bodies.push_back(std::move(p.body));
            peer->sendCommands(bodies);
        }
    });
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

void BM_Commands_RawSocketEcho(benchmark::State& state) {
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(at);
    bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof(at));
    listen(listener, 1);
    getsockname(listener, reinterpret_cast<sockaddr*>(&at), &len);
    int client = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    if (::connect(client, reinterpret_cast<sockaddr*>(&at), sizeof(at)) != 0) {
        state.SkipWithError("connect failed");
        return;
    }
    int server = ::accept(listener, nullptr, nullptr);
    setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    std::thread echo([server] {
        std::vector<unsigned char> buffer(65536);
        for (;;) {
            ssize_t n = ::recv(server, buffer.data(), buffer.size(), 0);
            if (n <= 0)
                break;
            ssize_t off = 0;
            while (off < n) {
                ssize_t w = ::send(server, buffer.data() + off, size_t(n - off), MSG_NOSIGNAL);
                if (w <= 0)
                    return;
                off += w;
            }
        }
    });
    // The same bytes as the framed commands: header and body of each.
    std::vector<unsigned char> burst;
    for (int i = 0; i < kBurst; ++i) {
        std::vector<unsigned char> framed = randomBytes(kCommandBytes + 4, 2);
        burst.insert(burst.end(), framed.begin(), framed.end());
    }
    std::vector<unsigned char> back(65536);
    for (auto _ : state) {
        size_t sent = 0;
        size_t received = 0;
        std::thread writer([&] {
            while (sent < burst.size()) {
                ssize_t w = ::send(client, burst.data() + sent, burst.size() - sent, MSG_NOSIGNAL);
                if (w <= 0)
                    return;
                sent += size_t(w);
            }
        });
        while (received < burst.size()) {
            ssize_t n = ::recv(client, back.data(), back.size(), 0);
            if (n <= 0)
                break;
            received += size_t(n);
        }
        writer.join();
    }
    ::shutdown(client, SHUT_RDWR);
    echo.join();
    ::close(client);
    ::close(server);
    ::close(listener);
    state.SetItemsProcessed(int64_t(state.iterations()) * kBurst);
}
BENCHMARK(BM_Commands_RawSocketEcho)->UseRealTime();

}  // namespace
