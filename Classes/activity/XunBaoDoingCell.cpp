/*
 * Draws one log line: the table in XunBaoDoing sets the row's index, then refreshView looks up
 * that entry in the store and shows its text.
 */
#include "XunBaoDoingCell.h"

#include "ActivityDrawing.h"
#include "LabelDrawing.h"
#include "TableCatalogue.h"
#include "XunBaoManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/ui/UiHandlers.h"
#include "notifymanager.h"
#include "searching_txt.pb.h"

XunBaoDoingCell::XunBaoDoingCell()
    : _members{"XunBaoDoingCell.cpp", {ZOV_MEMBER("m_pXunBaoStr", _xunBaoStr)}} {}

bool XunBaoDoingCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void XunBaoDoingCell::refreshView() {
    const std::vector<int> lines = XunBaoManager::instance()->getSearchStrData();
    // A fresh row has index -1, and the log may have shrunk since the index was set; in both cases
    // the label keeps its text.
    if (_index < 0 || static_cast<size_t>(_index) >= lines.size()) {
        return;
    }
    // The log holds row ids, not texts: with entries 12 and 7, index 1 shows the txt of row 7.
    ui::setText(_xunBaoStr,
                tbx::searching_txt(static_cast<unsigned int>(lines[static_cast<size_t>(_index)])).txt());
}
