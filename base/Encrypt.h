#pragma once
#include <cstdint>
#include <memory>

#include "DesSlice.h"

// The block cipher of the TCP links. One object serves both directions of a
// socket: enciphering walks the enciphering mask, deciphering the deciphering
// mask. Each mask bit decides whether one 8-byte block is processed; the mask
// rotates by one bit per block, processed or not, across calls, until it is set
// again.
//
// Method 1 is DES whose round function reads a combined substitution-permutation
// table (8 tables of 64 words, table k indexed by the six key-mixed bits feeding
// S-box k). The table is this program's own constant, shared by both ends of a
// link; with the standard DES table the block operation is DES. Method 2 is
// RC5-32 as published by Rivest.
//
// With the program's table or the standard one, long runs of DES blocks go
// through bitsliced circuits (DesSlice.h), which give the same bytes as the
// table path many times faster; short runs and other tables use the table.
class CEncrypt {
  public:
    enum encMethod : int32_t {
        ENCDEC_NONE = 0,  // nothing is processed
        ENCDEC_DES = 1,   // the DES variant
        ENCDEC_RC5 = 2,   // RC5-32
    };
    // SP[k][x]: the 32-bit round-function output of S-box k for the six input bits
    // x (first bit as the most significant), after the P permutation, bit 1 of
    // DES numbering as the most significant bit.
    using SPTable = uint32_t[8][64];

    // All zero: method 0, no key, both masks 0; the program's S-P table.
    CEncrypt();
    // Uses another S-P table (copied).
    explicit CEncrypt(const SPTable& table);

    static const SPTable& programTable();
    // Builds an S-P table from eight S-boxes given as sboxes[k][six input bits].
    static void buildSPTable(const uint8_t sboxes[8][64], SPTable& out);

    // Sets the method and both masks to all ones; the keys stay.
    void setEncMethod(encMethod method);
    encMethod getEncMethod() const { return _method; }

    void set_key_des(const unsigned char key[8]);
    // Rounds 8, 12 or 16; any other value becomes 16. Key lengths above 255 are cut.
    void set_key_rc5(const unsigned char* key, int length, int rounds);

    void setEncMask(uint32_t mask) { _encMask = mask; }
    void setDecMask(uint32_t mask) { _decMask = mask; }
    uint32_t encMask() const { return _encMask; }
    uint32_t decMask() const { return _decMask; }

    // Processes the whole 8-byte blocks of the buffer in place. Returns the number
    // of trailing bytes left untouched (length mod 8); -1 for method 0, a null
    // buffer or a missing key (nothing changes); -2 for an unknown method.
    int encdec(void* buffer, unsigned int length, bool encipher);

  private:
    template <int N>
    void desBlocks(unsigned char* const* blocks, bool encipher) const;
    void desTable(unsigned char* const* blocks, int count, bool encipher) const;
    void desRun(unsigned char* const* blocks, int count, bool encipher) const;
    int walkDes(unsigned char* data, unsigned int length, bool encipher);
    void rc5Block(unsigned char* block, bool encipher) const;
    template <class Op>
    int walk(unsigned char* data, unsigned int length, bool encipher, Op op);

    uint32_t _desKeys[16][2] = {};    // per round: key bits for S-boxes 0,2,4,6 and 1,3,5,7
    uint64_t _desRoundKeys[16] = {};  // per round: all 48 key bits, the first as bit 47
    int32_t _rc5Rounds = 0;
    uint32_t _rc5Keys[34] = {};
    bool _desKeyed = false;
    bool _rc5Keyed = false;
    encMethod _method = ENCDEC_NONE;
    uint32_t _encMask = 0;
    uint32_t _decMask = 0;
    // The S-P table in use, each word rotated right by one bit, the form the
    // round function works in.
    struct Rotated;
    std::shared_ptr<const Rotated> _ownTable;  // set for a table given to the constructor
    const uint32_t (*_sp)[64];
    Zov::DesSlice::Boxes _sliced = Zov::DesSlice::Boxes::None;  // circuits matching the table
};
