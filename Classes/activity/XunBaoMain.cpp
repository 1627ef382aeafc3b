/*
 * Lets the player pick one of the offered places and start a search there. onCreate builds a cell
 * over each marker, asks the server for the current state and highlights the first place. The
 * reply reaches XunBaoManager, whose searchDataChanged signal makes this panel redraw its cells
 * while it is on stage. Choose buttons only move the highlight and _chosen; the start button turns
 * _chosen into a place id and sends it.
 */
#include "XunBaoMain.h"

#include "ActivityDrawing.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "XunBaoCell.h"
#include "XunBaoDrawing.h"
#include "XunBaoManager.h"
#include "XunBaoNotice.h"
#include "XunBaoReflash.h"
#include "ZovGuiManager.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "massive.pb.h"
#include "notifymanager.h"

namespace {

using xunbao::buildAt;

using activity::tagOf;

}  // namespace

// Ties the layout's node names to the fields. The names count from 1 and the arrays from 0, so
// m_pAdjustLayers1 fills slot 0.
XunBaoMain::XunBaoMain()
    : _members{"XunBaoMain.cpp",
               {
                   ZOV_MEMBER("m_pAdjustLayers1", _adjustLayers[0]),
                   ZOV_MEMBER("m_pAdjustLayers2", _adjustLayers[1]),
                   ZOV_MEMBER("m_pAdjustLayers3", _adjustLayers[2]),
                   ZOV_MEMBER("m_pAdjustLayers4", _adjustLayers[3]),
                   ZOV_MEMBER("m_pAdjustLayer", _adjustLayer),
                   ZOV_MEMBER("m_pChooseBtns1", _chooseBtns[0]),
                   ZOV_MEMBER("m_pChooseBtns2", _chooseBtns[1]),
                   ZOV_MEMBER("m_pChooseBtns3", _chooseBtns[2]),
                   ZOV_MEMBER("m_pChooseBtns4", _chooseBtns[3]),
                   ZOV_MEMBER("m_pXunBaoLayer", _xunBaoLayer),
               }} {}

XunBaoMain::~XunBaoMain() {
    // Taken by reference so that releaseRetained gets the array's own slot and not a copy of the
    // pointer.
    for (XunBaoCell*& cell : _cells) {
        ui::releaseRetained(cell);
    }
    ui::releaseRetained(_notice);
}

bool XunBaoMain::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                           engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler XunBaoMain::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                 const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &XunBaoMain::buttonCallback);
    }
    if (target == this && selectorName == "chooseCallback") {
        return engine::controlHandler(this, &XunBaoMain::chooseCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void XunBaoMain::onCreate() {
    CCBIPanel::onCreate();
    for (int i = 0; i < kPlaces; ++i) {
        const auto at = static_cast<size_t>(i);
        // A cell that could not be built leaves its slot null, which is why the loops over _cells
        // test each one.
        ui::setRetained(_cells[at], buildAt<XunBaoCell>(_xunBaoLayer, _adjustLayers[at]));
        if (_chooseBtns[at] != nullptr) {
            // buildAt adds cells without a z-order of their own, so a button that shares their
            // parent is drawn above them.
            _chooseBtns[at]->setZOrder(2);
        }
    }
    ui::setRetained(_notice, buildAt<XunBaoNotice>(this, _adjustLayer));
    CmdHandler::instance()->send_protomsg(massive::ReqSearchData());
    // Must follow the loop above, since the highlight is set on a cell that has to exist by then.
    choose(1);
}

void XunBaoMain::onEnter() {
    CCBIPanel::onEnter();
    _data = XunBaoManager::signals().searchDataChanged.connect([this] { refreshView(); });
    // Catches up with changes signalled while the panel was off stage and not connected.
    refreshView();
}

void XunBaoMain::onExit() {
    _data.disconnect();
    CCBIPanel::onExit();
}

void XunBaoMain::refreshView() {
    for (int i = 0; i < kPlaces; ++i) {
        if (XunBaoCell* cell = _cells[static_cast<size_t>(i)]) {
            // Set before the refresh, so that a cell reading its index there finds its own place,
            // 0 to 3.
            cell->setCellIndex(i);
            cell->refreshView();
        }
    }
}

// Clears every highlight before setting one, so at most one cell is marked. A tag outside 1 to 4
// is still stored in _chosen but marks no cell.
void XunBaoMain::choose(int tag) {
    _chosen = tag;
    for (XunBaoCell* cell : _cells) {
        if (cell != nullptr) {
            cell->setBtnChoosed(false);
        }
    }
    if (tag >= 1 && tag <= kPlaces && _cells[static_cast<size_t>(tag - 1)] != nullptr) {
        _cells[static_cast<size_t>(tag - 1)]->setBtnChoosed(true);
    }
}

void XunBaoMain::press(int tag) {
    switch (tag) {
        case 1:
            removeFromParentAndCleanup(true);
            break;
        case 2:
            activity::showOnTop(ZovGuiManager::createPanelOnly<XunBaoReflash>());
            break;
        case 3: {
            // A place the server did not offer starts nothing.
            const int id = _chosen > 0 ? XunBaoManager::instance()->getSearchDataByIndex(_chosen - 1) : 0;
            // Tags count from 1 and the store from 0: _chosen 2 reads index 1. An index past the
            // end of the offered list yields 0, so nothing is sent and no loading panel appears.
            if (id != 0) {
                massive::StartSearch start;
                start.set_id(static_cast<uint32_t>(id));
                CmdHandler::instance()->send_protomsg(start);
                // Stays up until a reply clears it; XunBaoManager::initSearchStrData asks for its
                // removal when the log arrives.
                GuiManager::instance()->addLoadingPanel(false);
            }
            break;
        }
        default:
            break;
    }
}

void XunBaoMain::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    press(tagOf(sender));
}

void XunBaoMain::chooseCallback(engine::Ref* sender, unsigned /*event*/) {
    choose(tagOf(sender));
}
