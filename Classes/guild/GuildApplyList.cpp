#include "GuildApplyList.h"

#include "LegionData.h"

void GuildApplyList::onEnter() {
    CCBIPanel::onEnter();
    LegionData::Signals& store = LegionData::signals();
    _connections.push_back(store.applicantsChanged.connect([this] { updateBaseInfo(); }));
}

void GuildApplyList::onExit() {
    _connections.clear();
    CCBIPanel::onExit();
}
