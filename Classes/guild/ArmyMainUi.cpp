#include "ArmyMainUi.h"

#include "GuildEventText.h"
#include "LegionData.h"
#include "TableCatalogue.h"
#include "globalSettingSata_notice.pb.h"

void ArmyMainUi::onEnter() {
    CCBIPanel::onEnter();
    LegionData::Signals& store = LegionData::signals();
    _connections.push_back(store.guildInfoChanged.connect([this] { refreshView(); }));
    _connections.push_back(store.memberInfoChanged.connect([this] { refreshView(); }));
    _connections.push_back(store.dispatchedChanged.connect([this] { refreshView(); }));
}

void ArmyMainUi::onExit() {
    _connections.clear();
    CCBIPanel::onExit();
}

void ArmyMainUi::refreshView() {
    spliteThingsTip();
}

void ArmyMainUi::spliteThingsTip() {
    _eventTexts.clear();
    const Union::union_info& info = getLegionData()->getArmyInfo();
    const guild::NoticeLookup notice = [](int id) {
        return tbx::globalSettingSata_notice().get(static_cast<uint32_t>(id)).noticetxt();
    };
    for (const std::string& entry : info.union_log()) {
        _eventTexts.push_back(guild::eventText(entry, notice));
    }
}
