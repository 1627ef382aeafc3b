#include "CardPanels.h"

#include <algorithm>

#include "CardTeamManager.h"
#include "HandBookData.h"
#include "MonsterCardManager.h"

void MonsterBag::onEnter() {
    RecordingPanel::onEnter();
    MonsterCardSignals& cards = MonsterCardManager::signals();
    _listChanged = cards.changed.connect([this] { updateAfterSell(); });
    _capacityChanged = cards.capacityChanged.connect([this] { addBagCapacity(); });
}

void MonsterBag::onExit() {
    _capacityChanged.disconnect();
    _listChanged.disconnect();
    RecordingPanel::onExit();
}

void TeamEdit::onEnter() {
    RecordingPanel::onEnter();
    _cardUpdated = MonsterCardManager::signals().cardUpdated.connect([this](uint64_t) { refreshGridView(); });
}

void TeamEdit::onExit() {
    _cardUpdated.disconnect();
    RecordingPanel::onExit();
}

void MonDeveMainPanel::playDeveAni(const Cmd::CardData& result, uint16_t value) {
    _result = result;
    _value = value;
    record("playDeveAni " + std::to_string(result.thisid));
}

void MonEvoMainPanel::updateAfterEvoInfo(const Cmd::CardData& after) {
    _after = after;
    record("updateAfterEvoInfo " + std::to_string(after.thisid));
}

void CardHandbookLayer::onEnter() {
    RecordingPanel::onEnter();
    _statesApplied = HandBookData::signals().statesApplied.connect([this] { updateHandbook(); });
}

void CardHandbookLayer::onExit() {
    _statesApplied.disconnect();
    RecordingPanel::onExit();
}

void ChangeHero::clickBack(engine::Ref* sender, int value) {
    record(std::string("clickBack ") + (sender == nullptr ? "null " : "sender ") + std::to_string(value));
}

void LieutenantGenerals::onEnter() {
    RecordingPanel::onEnter();
    _lineUps = CardTeamManager::signals().changed.connect([this] { refreshView(); });
}

void LieutenantGenerals::onExit() {
    _lineUps.disconnect();
    RecordingPanel::onExit();
}
