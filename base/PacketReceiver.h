#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "ByteBuffer.h"
#include "Encrypt.h"

namespace Zov {

// The receiving half of a link: collects the bytes read from the socket,
// deciphers whole 8-byte blocks as they arrive, cuts packets by their length and
// inflates compressed bodies. Everything read from the wire is checked against the
// bytes actually received; a body that does not inflate, or inflates past 65,531
// bytes, is dropped and the stream goes on with the next packet. Used by one
// thread at a time (the socket's receive thread).
class PacketReceiver {
  public:
    static constexpr uint32_t kMaxBody = 65531;   // largest command, inflated
    static constexpr uint32_t kReadRoom = 65535;  // room offered to each read
    static constexpr uint32_t kCompressedFlag = 0x40000000u;

    PacketReceiver();
    ~PacketReceiver();
    PacketReceiver(const PacketReceiver&) = delete;
    PacketReceiver& operator=(const PacketReceiver&) = delete;

    // Empties the buffer and the deciphered count (a new connection).
    void reset();
    // The deciphering direction's cipher.
    CEncrypt& cipher() { return _cipher; }

    // Room for the next read; null when the buffer cannot grow.
    unsigned char* prepare(uint32_t& room);
    // Takes n bytes read into the room and deciphers the whole blocks among the
    // bytes not yet deciphered; a trailing part waits for the next read.
    void commit(uint32_t n);
    // Copies bytes in (prepare and commit in steps); for tests and replays.
    void feed(const void* bytes, size_t n);

    // Takes the next whole packet, if there is one. Returns false when no whole
    // packet is deciphered yet. Otherwise body and length describe the command
    // (length 0: nothing to hand on: an empty or a dropped packet); they stay
    // valid until the next call.
    bool next(const unsigned char*& body, uint32_t& length);

    // Packets dropped because their body did not inflate.
    uint64_t dropped() const { return _dropped; }
    uint32_t buffered() const { return _buffer.read_size(); }

  private:
    struct Inflater;
    // Inflates one body into _inflated with at most kMaxBody bytes; a zlib result.
    int inflateBody(const unsigned char* data, uint32_t n, uint32_t& produced);

    VectorBuffer _buffer;
    uint32_t _deciphered = 0;  // bytes from the read position on that are in clear
    CEncrypt _cipher;
    std::vector<unsigned char> _inflated;
    std::unique_ptr<Inflater> _inflater;  // one zlib stream, reset per body
    uint64_t _dropped = 0;
};

}  // namespace Zov
