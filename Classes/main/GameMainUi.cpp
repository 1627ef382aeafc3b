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

void GameMainUi::cleanHistory() {
    if (_host != nullptr) {
        _host->cleanHistory();
    }
}

std::string GameMainUi::getCurGameMainUiPanel() const {
    return _host != nullptr ? _host->getCurrentPanel() : std::string();
}

bool GameMainUi::goBack() {
    return _host != nullptr && _host->goBack();
}

void GameMainUi::onEnter() {
    CCBIPanel::onEnter();
    _recruit = SceneMainCharacter::signals().recruitChanged.connect([this] { reloadPlayerInfo(); });
}

void GameMainUi::onExit() {
    _recruit.disconnect();
    CCBIPanel::onExit();
}
