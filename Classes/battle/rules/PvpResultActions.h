#pragma once
// The arena's and the cross-server season's answers to a finished battle, as
// actions for the battle's presentation: the arena result (1027), a high-rank
// reward (1028) and a new group (1029), each keeping the bytes of the
// server's binary command as they came, and the season result (1053).
//
// The binary commands are packed little-endian; a field is read within the
// bytes kept, and a command shorter than its layout reads its missing bytes
// as 0.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "BaseActionCmd.h"

// The bytes of one binary command, of a fixed layout length N.
template <size_t N>
class PackedCommandBytes {
  public:
    static constexpr size_t kSize = N;

    // Copies at most N bytes; the rest stays 0.
    void assign(const uint8_t* data, size_t length) {
        _bytes.fill(0);
        if (data != nullptr) {
            std::copy_n(data, std::min(length, N), _bytes.begin());
        }
    }
    uint8_t u8(size_t offset) const { return offset < N ? _bytes[offset] : 0; }
    uint32_t u32(size_t offset) const {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) {
            value |= uint32_t{u8(offset + i)} << (8 * i);
        }
        return value;
    }
    const std::array<uint8_t, N>& bytes() const { return _bytes; }

  private:
    std::array<uint8_t, N> _bytes{};
};

// The arena result (`stPvpResult`, 32 bytes).
class stPvpEnd : public BaseActionCmd {
  public:
    static constexpr uint32_t kType = 1027;
    static std::unique_ptr<stPvpEnd> create(const uint8_t* data, size_t length) {
        std::unique_ptr<stPvpEnd> cmd(new stPvpEnd());
        cmd->_data.assign(data, length);
        return cmd;
    }

    bool isWin() const { return _data.u8(10) != 0; }
    uint32_t firstRank() const { return _data.u32(11); }
    uint32_t secondRank() const { return _data.u32(15); }
    uint32_t fromGroup() const { return _data.u32(19); }
    uint32_t playerGroup() const { return _data.u32(23); }
    uint32_t placesToNextGroup() const { return _data.u32(27); }
    // Another arena reward panel follows: the panel's button stays in battle.
    bool followUp() const { return _data.u8(31) != 0; }
    const PackedCommandBytes<32>& data() const { return _data; }

  private:
    stPvpEnd() : BaseActionCmd(kType, "stPvpEnd") {}
    PackedCommandBytes<32> _data;
};

// A high-rank reward (`stPvpHighRankReward`, 27 bytes).
class stPvpHighRank : public BaseActionCmd {
  public:
    static constexpr uint32_t kType = 1028;
    static std::unique_ptr<stPvpHighRank> create(const uint8_t* data, size_t length) {
        std::unique_ptr<stPvpHighRank> cmd(new stPvpHighRank());
        cmd->_data.assign(data, length);
        return cmd;
    }

    uint32_t firstValue() const { return _data.u32(10); }
    uint32_t secondValue() const { return _data.u32(14); }
    uint32_t groupId() const { return _data.u32(22); }  // `pkgroup_reward` id
    bool followUp() const { return _data.u8(26) != 0; }
    const PackedCommandBytes<27>& data() const { return _data; }

  private:
    stPvpHighRank() : BaseActionCmd(kType, "stPvpHighRank") {}
    PackedCommandBytes<27> _data;
};

// A new group reached (`stPvpHighGroupReward`, 18 bytes).
class stPvpHighGroup : public BaseActionCmd {
  public:
    static constexpr uint32_t kType = 1029;
    static std::unique_ptr<stPvpHighGroup> create(const uint8_t* data, size_t length) {
        std::unique_ptr<stPvpHighGroup> cmd(new stPvpHighGroup());
        cmd->_data.assign(data, length);
        return cmd;
    }

    uint32_t groupId() const { return _data.u32(10); }  // `pkgroup_reward` id
    uint32_t value() const { return _data.u32(14); }
    const PackedCommandBytes<18>& data() const { return _data; }

  private:
    stPvpHighGroup() : BaseActionCmd(kType, "stPvpHighGroup") {}
    PackedCommandBytes<18> _data;
};

// The cross-server season's battle result.
class stUnitFightBattleEnd : public BaseActionCmd {
  public:
    static constexpr uint32_t kType = 1053;
    static std::unique_ptr<stUnitFightBattleEnd> create() {
        return std::unique_ptr<stUnitFightBattleEnd>(new stUnitFightBattleEnd());
    }

    // Adds one item; a later pair of an id already held is ignored.
    void addItem(uint32_t itemId, uint32_t count) { items.emplace(itemId, count); }

    uint8_t isWin = 0;
    uint32_t score = 0;
    uint32_t currentScore = 0;
    std::map<uint32_t, uint32_t> items;  // item id -> count

  private:
    stUnitFightBattleEnd() : BaseActionCmd(kType, "stUnitFightBattleEnd") {}
};
