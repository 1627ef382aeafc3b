/*
 * Opens the popup and sets its target before its kind, so an updateLayer override can read it.
 */
#include "PvpHintLayer.h"

#include "ZovGuiManager.h"

PvpHintLayer* PvpHintLayer::showPvpHintLayer(int kind, uint64_t charId) {
    PvpHintLayer* hint = ZovGuiManager::registry()->showCentredOnTopLayer<PvpHintLayer>();
    if (hint == nullptr) {
        return nullptr;
    }
    hint->_charId = charId;
    hint->updateLayer(kind);
    return hint;
}
