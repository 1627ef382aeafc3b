/*
 * Edits the guild's two entry requirements, fight value and level, and sends them as one request.
 * updateBaseInfo builds the two boxes from the stored guild record, and the edit callbacks swap a
 * zero for empty text while the player types. clickSure checks the texts, converts them and sends.
 * A failed check keeps the popup open, and a sent request removes it.
 */
#include "GuildApplySet.h"

#include "CmdHandler.h"
#include "GuildUi.h"
#include "LegionData.h"
#include "MyEditBox.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/Scale9Sprite.h"
#include "notifymanager.h"
#include "union.pb.h"

namespace {

const engine::Size kBoxSize(140.0f, 40.0f);
const engine::Color3B kTextColour(69, 36, 12);

void toastPlain(const char* text) {
    notifymanager::instance()->showmsg(text, notifymanager::Notify0, 0.0f);
}

// Empty text counts too, as the search finds nothing in it: "", "0" and "000" give true, "10"
// gives false.
bool onlyZeros(const std::string& text) {
    return text.find_first_not_of('0') == std::string::npos;
}

}  // namespace

GuildApplySet::GuildApplySet()
    : _members{"guildapplyset", {ZOV_MEMBER("adjust1", _adjust1), ZOV_MEMBER("adjust2", _adjust2)}} {}

// Each box is also a child node and can outlive this destructor's body, so its delegate is cleared
// first. The loop takes the addresses of the fields so that the release works on the members
// themselves.
GuildApplySet::~GuildApplySet() {
    for (MyEditBox** box : {&_fightBox, &_levelBox}) {
        if (*box != nullptr) {
            (*box)->setDelegate(nullptr);
        }
        ui::releaseRetained(*box);
    }
}

bool GuildApplySet::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler GuildApplySet::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "clickClear") {
            return engine::controlHandler(this, &GuildApplySet::clickClear);
        }
        if (selectorName == "clickSure") {
            return engine::controlHandler(this, &GuildApplySet::clickSure);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// The returned box carries one retain that belongs to the caller's field and is released in the
// destructor; addChild adds the parent's own. Returns null if the box cannot be created, and the
// next updateBaseInfo tries again.
MyEditBox* GuildApplySet::makeBox(engine::Layer* place, int maxLength, uint32_t value) {
    MyEditBox* box = MyEditBox::create(kBoxSize, engine::Scale9Sprite::create("images/empty.png"));
    if (box == nullptr) {
        return nullptr;
    }
    box->retain();
    box->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    box->setFontColor(kTextColour);
    if (place != nullptr) {
        box->setPosition(place->getPosition());
    }
    // The stored value first: the limit is for typing, and a stored 100 is
    // shown whole.
    box->setText(std::to_string(value));
    box->setMaxLength(maxLength);
    box->setReturnType(engine::EditBox::ReturnType::GO);
    box->setDelegate(this);
    addChild(box);
    return box;
}

// Boxes that already exist keep their text, so a repeated call does not overwrite what the player
// has typed.
void GuildApplySet::updateBaseInfo() {
    const Union::union_info& info = getLegionData()->getArmyInfo();
    if (_fightBox == nullptr) {
        _fightBox = makeBox(_adjust1, kFightLength, info.union_require_fight());
    }
    if (_levelBox == nullptr) {
        _levelBox = makeBox(_adjust2, kLevelLength, info.union_require_level());
    }
}

// Checks only that the text is non-empty and made of digits; length and range are left to
// clickSure. With show false it gives the same answer without a message.
bool GuildApplySet::isRightStr(const std::string& text, bool show) const {
    if (text.empty()) {
        if (show) {
            toastPlain("信息并不完整");
        }
        return false;
    }
    if (!guild::isDigitText(text)) {
        if (show) {
            toastPlain("包含非法字符");
        }
        return false;
    }
    return true;
}

int GuildApplySet::GetUtf8StrLen(const char* text) {
    return guild::GetUtf8StrLen(text);
}

// Changes only the texts; nothing is sent until clickSure.
void GuildApplySet::clickClear(engine::Ref* /*sender*/, unsigned /*event*/) {
    for (MyEditBox* box : {_fightBox, _levelBox}) {
        if (box != nullptr) {
            box->setText("0");
        }
    }
}

void GuildApplySet::clickSure(engine::Ref* /*sender*/, unsigned /*event*/) {
    if (_fightBox == nullptr || _levelBox == nullptr) {
        return;
    }
    const std::string fightText = _fightBox->getText();
    const std::string levelText = _levelBox->getText();
    // The second test runs only if the first passes, so two bad boxes give one message.
    if (isRightStr(fightText, true) && isRightStr(levelText, true)) {
        // The length checks come before any reading, so no text too long for
        // its number is ever read.
        if (GetUtf8StrLen(fightText.c_str()) > kFightLength) {
            guild::toast("战斗力长度不可以超过7位");
            return;
        }
        uint64_t level = 0;
        uint64_t fight = 0;
        // The tests run in this order and stop at the first failure, so level is compared only
        // after it was read successfully.
        if (GetUtf8StrLen(levelText.c_str()) > kLevelTextMax || !guild::readUnsigned(levelText, &level) ||
            level > kLevelMax) {
            guild::toast("等级不可以超过100");
            return;
        }
        // Read into 64 bits so that a value too large for the message field is noticed: 4294967296
        // would become 0 in the cast below.
        if (!guild::readUnsigned(fightText, &fight) || fight > UINT32_MAX) {
            guild::toast("战斗力长度不可以超过7位");
            return;
        }
        Union::union_apply_set request;
        request.set_level(static_cast<uint32_t>(level));
        request.set_fight_capacity(static_cast<uint32_t>(fight));
        CmdHandler::instance()->send_protomsg(request);
        removeFromParent();
        return;
    }
    // Reached only when a text was empty or not all digits. Just the bad box is reset: "12a"
    // becomes "0" while "50" in the other stays.
    for (MyEditBox* box : {_fightBox, _levelBox}) {
        if (!isRightStr(box->getText(), false)) {
            box->setText("0");
        }
    }
}

// Clears a zero so that the player need not delete it before typing; a value such as "10" stays
// for editing.
void GuildApplySet::editBoxEditingDidBegin(engine::EditBox* box) {
    if (box != nullptr && onlyZeros(box->getText())) {
        box->setText("");
    }
}

// Puts the zero back, so a box left blank does not fail the empty check in clickSure.
void GuildApplySet::editBoxEditingDidEnd(engine::EditBox* box) {
    if (box != nullptr && box->getText().empty()) {
        box->setText("0");
    }
}
