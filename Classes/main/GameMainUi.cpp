#include "GameMainUi.h"

#include "PanelMultiplex.h"
#include "SceneMainCharacter.h"

GameMainUi::~GameMainUi() {
    if (_host != nullptr) {
        _host->release();
    }
}

void GameMainUi::setMainPanel(PanelMultiplex* host) {
    if (host != nullptr) {
        host->retain();
    }
    if (_host != nullptr) {
        _host->release();
    }
    _host = host;
}

std::string GameMainUi::getCurrentPanelName() const {
    return _host != nullptr ? _host->getCurrentPanel() : std::string();
}

void GameMainUi::cleanHistory() {
    if (_host != nullptr) {
        _host->cleanHistory();
    }
}

void GameMainUi::onEnter() {
    CCBIPanel::onEnter();
    _recruit = SceneMainCharacter::signals().recruitChanged.connect([this] { reloadPlayerInfo(); });
}

void GameMainUi::onExit() {
    _recruit.disconnect();
    CCBIPanel::onExit();
}
