/*
 * Feeds streams built by linkpeer to a PacketReceiver and compares the bodies it hands out with
 * those sent; two tests before that cover the byte buffers. feed() accepts a stream cut at
 * arbitrary places and next() yields a body once its packet is complete, so drain() follows a feed
 * and loops until next() returns false. The cipher state runs on through the stream: sender and
 * receiver start from the same key, and bytes must be fed once and in order.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

#include "ByteBuffer.h"
#include "LinkPeer.h"
#include "LinkSettings.h"
#include "PacketReceiver.h"

namespace {

using linkpeer::Bytes;

// The seed makes the bytes the same in each run, so a failure can be repeated.
Bytes randomBytes(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    Bytes out(n);
    for (auto& b : out) b = static_cast<uint8_t>(rng());
    return out;
}

Bytes zlibOf(const Bytes& data) {
    // compressBound gives the worst case to allocate; compress then overwrites size with the real
    // length. Without the resize, unused bytes would trail the zlib data and be framed with it.
    uLongf size = compressBound(data.size());
    Bytes out(size);
    compress(out.data(), &size, data.data(), data.size());
    out.resize(size);
    return out;
}

// Has to run before the first feed(): a receiver left at its starting method takes the bytes as
// clear text.
void useInitialKey(CEncrypt& cipher) {
    unsigned char key[8];
    Zov::linkInitialKey(key);
    cipher.setEncMethod(CEncrypt::ENCDEC_DES);
    cipher.set_key_des(key);
}

// Drains every whole packet; only non-empty bodies count as handed on.
std::vector<Bytes> drain(Zov::PacketReceiver& r) {
    // Bodies are copied out before next() runs again, so the result does not depend on the
    // receiver's memory staying unchanged.
    std::vector<Bytes> out;
    const unsigned char* body = nullptr;
    uint32_t length = 0;
    // A length of 0 does not end the loop; stopping there would leave the packets behind it
    // undelivered.
    while (r.next(body, length)) {
        if (length != 0)
            out.emplace_back(body, body + length);
    }
    return out;
}

TEST(ByteBuffer, GrowsInWholeStepsAndCompactsWhenHalfConsumed) {
    Zov::VectorBuffer b;
    EXPECT_EQ(65536u, b.capacity());
    Bytes data = randomBytes(70000, 1);
    ASSERT_TRUE(b.put(data.data(), 70000));
    EXPECT_EQ(65536u * 3, b.capacity());  // 65,536 + (70,008 rounded up to 131,072)
    // 30,000 consumed is less than the 40,000 left, so the data need not move yet; the next call
    // tips the balance.
    b.read_flip(30000);
    EXPECT_EQ(40000u, b.read_size());
    EXPECT_EQ(data[30000], b.rd_buf()[0]);
    b.read_flip(10000);  // consumed 40,000 >= 30,000 left: moved to the front
    EXPECT_EQ(30000u, b.read_size());
    EXPECT_EQ(data[40000], b.rd_buf()[0]);
    // After the move all free room lies behind the data: 196,608 - 30,000 = 166,608 bytes.
    EXPECT_EQ(b.capacity() - 30000u, b.wr_size());
    // Asking for more than is left consumes the rest and no more, and the emptied buffer offers
    // its whole capacity again.
    b.read_flip(999999);
    EXPECT_FALSE(b.read_reday());
    EXPECT_EQ(b.capacity(), b.wr_size());
}

TEST(ByteBuffer, FixedFormRefusesWhatDoesNotFit) {
    Zov::PacketBuffer b;
    Bytes data(Zov::kPacketBufferSize, 1);
    // A put needs 8 spare bytes beyond its data, so a full-size block is refused and nothing of it
    // is stored, while 8 bytes less fits.
    EXPECT_FALSE(b.put(data.data(), Zov::kPacketBufferSize));
    EXPECT_EQ(0u, b.read_size());
    EXPECT_TRUE(b.put(data.data(), Zov::kPacketBufferSize - 8));
    // Only 8 bytes are free at this point, so the write position moves by 8 and not by 100.
    b.write_flip(100);  // clamped to the room
    EXPECT_EQ(Zov::kPacketBufferSize, b.read_size());
}

// Bit 0x40000000 of the header marks a zlib body; the other high bits in the "stray header bits"
// row must have no effect. Each packet is followed by a plain one, which shows that a body that
// cannot be used costs itself and not the rest of the stream.
TEST(PacketReceiver, HeaderBitsEmptyBodiesAndBadZlibBodies) {
    const Bytes plain = randomBytes(50, 2);
    const Bytes text(3000, 'k');
    // One byte more than 65531, the largest inflated body that is still delivered.
    const Bytes tooBig(65532, 'q');
    struct Case {
        const char* what;
        Bytes packet;
        bool delivered;
        Bytes body;
    };
    const std::vector<Case> cases = {
        {"clear", linkpeer::framePacket(plain), true, plain},
        {"stray header bits", linkpeer::framePacket(plain, 0xBFFF0000u & ~0x40000000u), true, plain},
        {"empty", linkpeer::framePacket({}), false, {}},
        {"compressed", linkpeer::framePacket(zlibOf(text), 0x40000000u), true, text},
        {"largest inflated", linkpeer::framePacket(zlibOf(Bytes(65531, 'q')), 0x40000000u), true,
         Bytes(65531, 'q')},
        {"inflates too far", linkpeer::framePacket(zlibOf(tooBig), 0x40000000u), false, {}},
        {"not zlib", linkpeer::framePacket(randomBytes(40, 3), 0x40000000u), false, {}},
        {"compressed and empty", linkpeer::framePacket({}, 0x40000000u), false, {}},
    };
    for (const Case& c : cases) {
        Zov::PacketReceiver r;  // method 0: the bytes are the clear stream
        Bytes stream = c.packet;
        Bytes tail = linkpeer::framePacket(plain);
        stream.insert(stream.end(), tail.begin(), tail.end());
        r.feed(stream.data(), stream.size());
        std::vector<Bytes> got = drain(r);
        std::vector<Bytes> want;
        if (c.delivered)
            want.push_back(c.body);
        want.push_back(plain);  // the stream always goes on
        EXPECT_EQ(want, got) << c.what;
        // Nothing may be left over: a remainder would mean that the packet's length was not
        // consumed exactly.
        EXPECT_EQ(0u, r.buffered()) << c.what;
    }
}

// The cipher works in blocks of 8 bytes, so bytes become readable in steps. After 7 bytes there is
// no block; after 17 there are two, 16 clear bytes holding the 4 byte header and 12 of the 20 body
// bytes; after 24 the packet is whole.
TEST(PacketReceiver, WaitsForWholePacketsAndWholeBlocks) {
    Zov::PacketReceiver r;
    useInitialKey(r.cipher());
    linkpeer::CipherState out;
    out.useInitialKey();
    const Bytes a = randomBytes(20, 4);
    Bytes wire = linkpeer::encodeBatch({a}, out);
    // The slices below add up to 24, so another size would make them read wrongly.
    ASSERT_EQ(24u, wire.size());
    r.feed(wire.data(), 7);  // less than a block: nothing deciphered
    EXPECT_TRUE(drain(r).empty());
    r.feed(wire.data() + 7, 10);  // two blocks, header readable, body not complete
    EXPECT_TRUE(drain(r).empty());
    r.feed(wire.data() + 17, 7);
    std::vector<Bytes> got = drain(r);
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ(a, got[0]);  // 4 + 20 = 24: no pad
}

TEST(PacketReceiver, RecordedStreamSplitAtEveryPairOfOffsets) {
    linkpeer::CipherState out;
    out.useInitialKey();
    const std::vector<Bytes> sent = {randomBytes(13, 5), Bytes(90, 'x'), randomBytes(1, 6),
                                     randomBytes(40, 7)};
    Bytes stream = linkpeer::encodeBatch({sent[0], sent[1], sent[2]}, out);
    // Uses the same cipher state as the first batch, since the receiver deciphers both as one
    // continuous stream.
    Bytes second = linkpeer::encodeBatch({sent[3]}, out);
    stream.insert(stream.end(), second.begin(), second.end());

    // The stream fed in one piece gives the reference; the split runs must match it, pad included.
    Zov::PacketReceiver whole;
    useInitialKey(whole.cipher());
    whole.feed(stream.data(), stream.size());
    const std::vector<Bytes> want = drain(whole);
    ASSERT_EQ(4u, want.size());
    // The last command of each batch carries the batch's zero pad behind it.
    for (size_t k = 0; k < sent.size(); ++k) {
        // The pad belongs to the packet's body, so the receiver cannot tell it from content. The
        // check is therefore a matching prefix followed by zeros; the size test comes first to
        // keep the iterators in range.
        ASSERT_GE(want[k].size(), sent[k].size()) << k;
        EXPECT_EQ(sent[k], Bytes(want[k].begin(), want[k].begin() + sent[k].size())) << k;
        EXPECT_EQ(Bytes(want[k].size() - sent[k].size(), 0),
                  Bytes(want[k].begin() + sent[k].size(), want[k].end()))
            << k;
    }
    EXPECT_EQ(sent[0], want[0]);
    EXPECT_EQ(sent[1], want[1]);
    for (size_t i = 1; i < stream.size(); ++i) {
        // j starts at i, so the middle piece can be empty: this covers a single cut as well and
        // requires that feeding 0 bytes changes nothing.
        for (size_t j = i; j < stream.size(); ++j) {
            // A new receiver for each pair, because buffered bytes and cipher state would carry
            // over from the last one.
            Zov::PacketReceiver r;
            useInitialKey(r.cipher());
            std::vector<Bytes> got;
            r.feed(stream.data(), i);
            // Draining between the feeds mixes handing out packets with waiting for the rest of a
            // cut one, which a single drain at the end would not exercise.
            for (auto& b : drain(r)) got.push_back(b);
            r.feed(stream.data() + i, j - i);
            for (auto& b : drain(r)) got.push_back(b);
            r.feed(stream.data() + j, stream.size() - j);
            for (auto& b : drain(r)) got.push_back(b);
            // An ASSERT, so the first bad pair of cuts ends the test instead of thousands of pairs
            // reporting the same fault.
            ASSERT_EQ(want, got) << "cuts at " << i << " and " << j;
        }
    }
}

}  // namespace
