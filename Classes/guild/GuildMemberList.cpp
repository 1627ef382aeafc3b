#include "GuildMemberList.h"

#include "LegionData.h"

void GuildMemberList::onEnter() {
    CCBIPanel::onEnter();
    LegionData::Signals& store = LegionData::signals();
    _connections.push_back(store.membersChanged.connect([this] { updateBaseInfo(); }));
    _connections.push_back(store.applicantsChanged.connect([this] { updateBaseInfo(); }));
}

void GuildMemberList::onExit() {
    _connections.clear();
    CCBIPanel::onExit();
}
