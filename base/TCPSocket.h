#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <vector>

#include "ByteBuffer.h"
#include "Encrypt.h"
#include "Mutex.h"
#include "PacketReceiver.h"
#include "Socket.h"
#include "Thread.h"

namespace Zov {

// The packet transport of the game protocol (see FORMAT.md). `sendcmd` frames a
// command with a 4-byte header, compresses it when that makes it smaller and
// queues it; every millisecond "send_thread" takes what is queued as one batch,
// pads it to whole 8-byte blocks, enciphers it and writes it. "recv_thread" reads,
// deciphers whole blocks, cuts packets by their length, inflates them and hands
// each command to `msg_parse`. One object serves one connection at a time and is
// reused for the next.
//
// Each direction has its own cipher state, touched only by its own thread. Cipher
// settings made here are handed over and take effect at that thread's next step;
// `queueKeySwitch` places a switch at an exact point of the outgoing stream.
//
// A derived class that overrides `connected`, `close` or `msg_parse` must call
// `stopThreads` first thing in its destructor, so no thread calls into a half
// destroyed object.
class TCPSocket : public Socket, public ThreadGroup {
  public:
    static constexpr uint32_t kMaxCommand = PacketReceiver::kMaxBody;  // 65,531
    static constexpr uint32_t kCompressAbove = 32;
    static constexpr uint32_t kCompressedFlag = PacketReceiver::kCompressedFlag;
    // Commands up to this size (most of the game's) deflate with a 512-byte
    // window and a small hash: resetting the default 32 KiB window and 64 KiB
    // hash for each command costs more than its compression. Matches reach at
    // most 250 bytes back in such a window, so nothing is lost at this size,
    // and the literal buffer (256 symbols) holds a whole command in one block.
    // Any inflater takes a window up to its own.
    static constexpr uint32_t kSmallCommand = 240;
    static constexpr int kSmallWindowBits = 9;
    static constexpr int kSmallMemLevel = 2;
    // The bound of what waits to go out: bytes queued and bytes the send thread
    // took but the socket has not accepted yet. A peer that stops reading while
    // the game keeps sending (each time request it sends is answered) would
    // otherwise grow both without end. Past it the link counts as broken: the
    // command is refused, the link closed (traced once a link), and the owner
    // handles that as any drop. The two buffers' room stays within three times
    // this (the send buffer compacts only once half of it has gone out).
    static constexpr uint32_t kMaxUnsentBytes = uint32_t(8) << 20;

    // Starts "send_thread" and "recv_thread"; they idle until connected.
    TCPSocket();
    ~TCPSocket() override;

    // Empties the queues and buffers and allows compression (every connect).
    void init();
    // False when already connected. Otherwise waits until neither thread is inside
    // a step, resets the connection state and connects.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
    // Hides the base form on purpose: a TCPSocket is only connected through this
    // one, which resets the connection state with both threads held.
    virtual bool connect(const char* address, uint16_t port);
#pragma GCC diagnostic pop
    // Frames and queues one command. False when not connected, for null bytes or
    // a length <= 0, and (traced) for a command that cannot fit one packet: longer
    // than 65,531 bytes, or one whose body with a batch pad could overflow the
    // 16-bit length. False too, with the link closed, when the command would take
    // what waits to go out past kMaxUnsentBytes.
    virtual bool sendcmd(const void* bytes, int length);
    // Called on the receive thread for each command; empty here.
    virtual void msg_parse(const unsigned char* body, uint32_t length);
    void close() override;

    // Whether the send queue still holds bytes the send thread has not taken.
    bool send_queue_read_reday();

    // Cipher settings for both directions, applied at each thread's next step.
    // setEncMethod also sets both masks to all ones.
    void setEncMethod(CEncrypt::encMethod method);
    CEncrypt::encMethod getEncMethod() const {
        return _method.load();
    }
    void set_key_des(const unsigned char key[8]);
    void set_key_rc5(const unsigned char* key, int length, int rounds);
    void setEncMask(uint32_t mask);
    void setDecMask(uint32_t mask);

    // Places a key switch after the commands queued so far: the send thread
    // enciphers those under the current key, then uses the new key and mask for
    // every later byte; before it writes them, it hands the key and the
    // deciphering mask to the receive thread, which applies them before it
    // deciphers anything read after that. False when not connected.
    bool queueKeySwitch(const unsigned char key[8], uint32_t encMask, uint32_t decMask);
    // Queues one command and a key switch right behind it in one step, so the send
    // thread can never take the command (and its answer arrive) before the switch
    // is in place. False as sendcmd, or for a null key.
    bool sendcmdThenKeySwitch(const void* bytes, int length, const unsigned char key[8], uint32_t encMask,
                              uint32_t decMask);
    // Whether a queued key switch has not yet been acted on by the send thread.
    bool keySwitchPending();

  protected:
    // Shuts the link down and joins both threads. Idempotent.
    void stopThreads();

  private:
    struct CipherOp {
        enum Kind { Method, DesKey, Rc5Key, EncMask, DecMask } kind;
        int32_t value;
        std::vector<unsigned char> key;
    };
    struct KeySwitch {
        uint32_t at;          // queued bytes before the switch
        uint32_t lastPacket;  // size of the last packet before it (0: none since the last take)
        unsigned char key[8];
        uint32_t encMask;
        uint32_t decMask;
    };

    bool frameAndQueue(const void* bytes, int length, const unsigned char* switchKey, uint32_t encMask,
                       uint32_t decMask);
    // Places a switch after everything queued so far; the send mutex is held.
    void pushKeySwitchLocked(const unsigned char key[8], uint32_t encMask, uint32_t decMask);
    // The peer has not taken what waits past the bound: trace once, close.
    void breakForFullQueue(uint64_t waiting);
    void sendStep();
    void recvStep();
    bool sync();
    // Pads and enciphers the batch that starts at `from` in the send buffer.
    bool sealBatch(uint32_t from, uint32_t lastPacket);
    void postOp(const CipherOp& op);
    static void apply(CEncrypt& cipher, const CipherOp& op);
    void applyRecvOps();

    // The gates are held for a whole step of their thread; connect takes both.
    Mutex _sendGate;
    Mutex _recvGate;

    // Owned by the receive thread.
    PacketReceiver _receiver;

    // Guarded by _sendMutex.
    Mutex _sendMutex;
    VectorBuffer _sendQueue;
    uint32_t _lastPacketSize = 0;
    std::deque<KeySwitch> _switches;
    std::vector<CipherOp> _sendOps;

    // Owned by the send thread.
    VectorBuffer _sendBuffer;
    CEncrypt _sendCipher;
    // The send buffer's bytes not yet written, for the bound: stored by the send
    // thread under _sendMutex when it takes from the queue, so no byte is ever
    // counted in neither, and after each write.
    std::atomic<uint32_t> _unsent{0};
    std::atomic<bool> _fullSaid{false};  // this link's full queue traced

    Mutex _recvOpsMutex;
    std::vector<CipherOp> _recvOps;
    std::atomic<bool> _recvOpsPending{false};

    std::atomic<bool> _compression{true};
    std::atomic<CEncrypt::encMethod> _method{CEncrypt::ENCDEC_NONE};
};

}  // namespace Zov
