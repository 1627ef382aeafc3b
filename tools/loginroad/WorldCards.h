#pragma once
// The gateway's answers about a world's own cards, a responder over the
// world's cards.txt and lineups.txt and its table texts:
// - card.CardLevelUpInfo: the asked card's own figures, its hit points,
//   attack and defence as its card line holds them, its level, and what one
//   level more adds to each: the hero's growth (unitdata MaxHpGrowth,
//   AttackGrowth, DefenceGrowth) times the step of the level values
//   (unitlevelability, level L + 1 against L) times its star's growth
//   (grow_value of the unitstar row star + 1), as the client computes a
//   hero's stats. A card the world does not hold is answered with its id
//   alone.
// - 2024 (stAcuLevelupCard: the card id at 10, the level it reached at 18,
//   20 bytes): the client's held level-up. The card gains each level's
//   growth up to that level (truncated, as the client adds it; a level not
//   above the card's, or past the level values, adds nothing) and is
//   answered with its card.CardLevelUpInfo at its new level. A shorter body
//   or a card the world does not hold gets no answer.
// - card.ChangeAssistInfo and card.AutoAssist: the assistant generals'
//   answers (`AssistAnswers`) over the world's line-ups and cards, with as
//   many slots as lieutenantGenerals_data gives the player's level.
// - equip.NewEquipEnhance: the strengthening of a piece of the world's new
//   equipment (pieces.txt): the piece the request names one level up, as a
//   msg::RefreshObject of that piece, then the strengthening's answer (the
//   piece's id, res true, no critical hit). A piece the world does not hold
//   is answered with res false alone.
// Every other command goes to the next responder, if any. Thread-safe.
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "CardReplies.h"
#include "LoopServers.h"
#include "message.pb.h"

namespace loopservers {

class WorldCards : public Responder {
  public:
    explicit WorldCards(Responder* next = nullptr) : _next(next) {}
    // Reads the world folder's cards and line-ups and the tables; false with
    // the reason when one does not read. A world without cards.txt loads
    // nothing, so every command goes to the next responder; one without
    // pieces.txt strengthens no piece.
    bool load(const std::string& worldDir, const std::string& tablesDir, uint32_t playerLevel,
              std::string& error);

    std::vector<Bytes> answer(const Bytes& body) override;
    std::vector<Bytes> due() override;

    // The card.CardLevelUpInfo of a card id, as answered.
    Bytes levelUpInfo(uint64_t cardId) const;
    int assistSlots() const { return _slots; }

  private:
    struct Figures {
        uint32_t baseId = 0, level = 0, star = 0, hp = 0, attack = 0, defence = 0;
    };
    struct Growth {
        double hp = 0, attack = 0, defence = 0;
    };

    // The stat multiplier of a star count; 0 when the table has no row for it.
    double starGrowthOf(uint32_t star) const;
    // Raises the card to `level`, one level's growth at a time.
    void raise(Figures& f, uint32_t level) const;
    Bytes levelUpInfoLocked(uint64_t cardId) const;
    std::vector<Bytes> enhanced(uint64_t pieceId);

    Responder* _next;
    mutable std::mutex _mutex;  // guards _cards, which the level-ups change
    std::map<uint64_t, Figures> _cards;
    std::map<uint64_t, msg::t_Object> _pieces;  // by thisid; the strengthenings change them
    std::map<uint32_t, Growth> _growth;         // by hero (unitdata)
    std::map<uint32_t, double> _levelValues;    // unitlevelability value by level
    std::map<uint32_t, double> _starGrowth;     // unitstar grow_value by tbxid (star + 1)
    int _slots = 0;
    AssistAnswers _assists;
};

}  // namespace loopservers
