#include "GameMainUi.h"

#include "PanelMultiplex.h"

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
