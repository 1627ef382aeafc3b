#pragma once
// The line-up store: the player's line-ups as the server sent them
// (card::TeamInfo, single line-ups as card::SingleTeamInfo), the line-up the
// panels show or edit, and the questions about who stands where, the
// line-up's records and its fighting capacity. Line-up 0 is the attack
// line-up. An index or position outside the stored message reads as empty.
// Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "Signal.h"
#include "Singleton.h"
#include "card.pb.h"

struct CardTeamSignals {
    // The line-ups were replaced (all of them or one).
    Zov::Signal<> changed;
    // The server replaced one line-up: the last position whose card changed
    // (0 when none did). Raised before `changed`: the equipment page selects
    // that hero, the team formation shows the selected line-up again.
    Zov::Signal<int> lineUpReplaced;
};

class CardTeamManager : public Zov::Singleton<CardTeamManager, Zov::SingletonFactory<CardTeamManager>> {
  public:
    static constexpr int kBattlePositions = 4;  // card_id entries 0 to 3
    static constexpr int kScanPositions = 8;    // the "stands anywhere" scans

    // Traced as "[data] CardTeamManager built" / "[data] CardTeamManager released".
    CardTeamManager();
    ~CardTeamManager() override;

    static CardTeamSignals& signals();

    void setCardTeamData(const card::TeamInfo& teams);
    // Replaces the line-up of the message's index, if stored; `announce`
    // false leaves "changed" to the caller, who emits it after its own steps.
    void updateCardTeamData(const card::SingleTeamInfo& team, bool announce = true);
    void setCurSelectedTeam(int index) { _curSelectedTeam = index; }
    int getCurSelectedTeam() const { return _curSelectedTeam; }
    // Line-up i, or null outside the stored message.
    const card::SingleTeamInfo* getCardTeamInfo(int index) const;
    const card::TeamInfo* getCardTeams() const { return _teams.get(); }

    bool ExchangeTeamPos(int a, int b);
    bool posHaveGeneral(int position) const;
    // Whether the position (from 0) of the current line-up holds a card the store knows.
    bool getTouchCardIsInTeam(int position) const { return posHaveGeneral(position); }
    uint64_t getCurTeamIdxId(int position) const;
    int getMemberNumInTeam() const;
    bool teamContainCard(uint64_t id) const;
    bool baseIdOK(int heroId, int position) const;
    bool canChooseCard(uint64_t id, int team = -1) const;
    bool hasGeneralWithBaseId(unsigned heroId) const;
    std::vector<uint32_t> getAssistCardIDVect(int index) const;

    card::CardBaseInfo getCardBaseInfo(uint64_t id) const;
    std::vector<card::CardBaseInfo> getAllCardVect() const;
    std::vector<card::CardBaseInfo> getMainCardVect(int index) const;
    std::vector<card::CardBaseInfo> getAssistCardVect(int index) const;
    uint32_t getFightWith(int index, int position) const;
    uint32_t getFightingCapacityWith(int index) const;
    uint32_t getUserFightWithoutEquip() const;
    std::vector<uint32_t> getChangeRelation(const std::vector<uint32_t>& before,
                                            const std::vector<uint32_t>& after) const;

  private:
    const card::SingleTeamInfo* current() const { return getCardTeamInfo(_curSelectedTeam); }

    int _curSelectedTeam = 0;
    std::unique_ptr<card::TeamInfo> _teams;
};
