#pragma once
// A loopback peer that speaks the client's link (see base/FORMAT.md) with its own
// framing code, written apart from Zov::TCPSocket so the transport is never only
// tested against itself. It can split its writes at chosen offsets, pause between
// them, close half-way or stop reading. The login-server and gateway peers build
// on it.
#include <cstdint>
#include <memory>
#include <vector>

#include "Encrypt.h"

namespace linkpeer {

using Bytes = std::vector<uint8_t>;

// One packet as the peer decoded it.
struct Packet {
    uint32_t header = 0;      // the 32-bit header as read
    Bytes body;               // inflated when compressed (pad included when clear)
    bool compressed = false;  // header bit 30
    bool inflateFailed = false;
};

// One direction's cipher state on the peer's side: method, key and mask.
struct CipherState {
    CEncrypt cipher;
    // Method 1 with the link settings' initial key and an all-ones mask.
    void useInitialKey();
    // The session key with both masks from its third byte, as after the log-in.
    void useSessionKey(const uint8_t key[8]);
    void useNone() { cipher.setEncMethod(CEncrypt::ENCDEC_NONE); }
};

// Builds the wire bytes of one batch: each command framed, compressed when it is
// longer than 32 bytes and compression makes it smaller, the batch padded to whole
// blocks through the last packet's length and enciphered.
Bytes encodeBatch(const std::vector<Bytes>& commands, CipherState& out, bool allowCompression = true);
// Frames one packet with the given header bits and body exactly as given.
Bytes framePacket(const Bytes& body, uint32_t extraHeaderBits = 0);
// Pads a batch of framed packets whose last packet starts at lastOffset and
// enciphers it (when the method is not 0).
Bytes sealBatch(Bytes clear, size_t lastOffset, CipherState& out);

// Turns received bytes into packets. Deciphers lazily, one block at a time as a
// packet needs it, so a key switch can be made between two batches.
class Decoder {
  public:
    void feed(const uint8_t* data, size_t n);
    // The next whole packet, or false.
    bool next(Packet& packet, CipherState& in);
    // Whether the deciphered bytes run out exactly at a packet end (a batch end).
    bool atBoundary() const { return _clearAt == _clear.size(); }

  private:
    bool ensureClear(size_t n, CipherState& in);
    Bytes _raw;    // received, not yet deciphered, from _rawAt on
    Bytes _clear;  // deciphered, not yet cut, from _clearAt on
    size_t _rawAt = 0;
    size_t _clearAt = 0;
};

class Connection {
  public:
    explicit Connection(int fd);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    CipherState& in() { return _in; }
    CipherState& out() { return _out; }

    // Encodes and writes one batch. False when the write fails.
    bool sendCommands(const std::vector<Bytes>& commands, bool allowCompression = true);
    // Writes raw bytes, split at the given offsets with a pause between the pieces.
    bool writeRaw(const Bytes& bytes, const std::vector<size_t>& splitAt = {}, int pauseMs = 0);
    // Writes the first `count` bytes and closes the connection.
    bool writeAndClose(const Bytes& bytes, size_t count);

    // Reads until `count` packets have been decoded or the time is up.
    std::vector<Packet> readPackets(size_t count, int timeoutMs);
    // Reads raw bytes until at least `count` have arrived since the last call.
    Bytes readRaw(size_t count, int timeoutMs);
    // Waits for the client to close; true when it did within the time.
    bool waitClosed(int timeoutMs);
    // Shrinks the receive buffer so that, by not reading, the peer soon fills it.
    void shrinkReceiveBuffer();
    void close();
    // Whether the client closed its side.
    bool eof() const { return _eof; }
    // Raw bytes received on this connection so far.
    uint64_t bytesReceived() const { return _received; }

  private:
    bool readSome(int timeoutMs);
    int _fd;
    CipherState _in;
    CipherState _out;
    Decoder _decoder;
    Bytes _pending;  // raw bytes read but not yet handed out by readRaw
    bool _eof = false;
    uint64_t _received = 0;
};

// Listens on 127.0.0.1 on a free port.
class Server {
  public:
    Server();
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    bool ok() const { return _fd >= 0; }
    uint16_t port() const { return _port; }
    // Accepts one connection, or null after the time-out.
    std::unique_ptr<Connection> accept(int timeoutMs);

  private:
    int _fd = -1;
    uint16_t _port = 0;
};

}  // namespace linkpeer
