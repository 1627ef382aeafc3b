/*
 * Lets the player enter a name, either the first one or a new one for an existing role;
 * _isChangeName tells the two apart. The first refreshView makes the edit box and asks for a
 * random name, which comes back through randomName. Confirming tests the text here, then sends the
 * request of the mode in use, and checkBack takes the result. On success the panel closes at once,
 * or, while the box is being edited, after its return event and a delay; _editing and
 * _closePending carry that state between the callbacks.
 */
#include "CreateName.h"

#include <cstdio>
#include <cstring>

#include "CmdHandler.h"
#include "LuaHandleMsg.h"
#include "SceneMainCharacter.h"
#include "ZovGuiManager.h"
#include "engine/core/EngineLog.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "massive.pb.h"
#include "notifymanager.h"

namespace {

constexpr int kRandomNameTag = 101;
constexpr int kConfirmTag = 102;
constexpr int kRoleNameEvent = 14;
constexpr const char* kCloseKey = "CreateName.delayCloseLayer";

// Layout nodes may be missing, so the callers can pass a field without testing it.
void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

void showErrorCode(int code) {
    notifymanager::instance()->showMsgErrorCode(code, nullptr, notifymanager::Notify2, 0.0f);
}

}  // namespace

void CreateNameEditEventDelegate::editBoxEditingDidBegin(engine::EditBox* box) {
    // The panel is looked up at each event instead of being stored, so an event that comes when no
    // such panel is found does nothing.
    if (CreateName* panel = ZovGuiManager::getPanel<CreateName>()) {
        panel->editBoxEditingDidBegin(box);
    }
}

void CreateNameEditEventDelegate::editBoxEditingDidEnd(engine::EditBox*) {
    // The panel's own end-of-editing notification does nothing.
}

// This event, not the end of editing, clears the panel's _editing flag, so a pending close depends
// on it arriving.
void CreateNameEditEventDelegate::editBoxReturn(engine::EditBox* box) {
    if (CreateName* panel = ZovGuiManager::getPanel<CreateName>()) {
        panel->editBoxEditingDidReturn(box);
    }
}

CreateName::CreateName()
    : _members{"CreateName.cpp",
               {
                   ZOV_MEMBER("_txt_name_used_", _nameUsed),
                   ZOV_MEMBER("_txt_name_error_", _nameError),
                   ZOV_MEMBER("_txt_box_", _txtBox),
                   ZOV_MEMBER("_error_", _error),
                   ZOV_MEMBER("lengthTips", _lengthTips),
                   ZOV_MEMBER("closeBtn", _closeBtn),
               }} {}

CreateName::~CreateName() {
    // The box may outlive the panel in the engine's pool; it must not call a
    // freed delegate.
    if (_editBox != nullptr) {
        _editBox->setDelegate(nullptr);
    }
    ui::releaseRetained(_editBox);
    // The delegate belongs to the panel and goes last, after the box has let go of its pointer. It
    // is null if the panel was never refreshed, which delete accepts.
    delete _delegate;
}

bool CreateName::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                           engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CreateName::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                 const std::string& selectorName) {
    using Handler = void (CreateName::*)(engine::Ref*, unsigned);
    if (target == this && selectorName == "buttonCallback") {
        // buttonCallback also has an overload that takes a tag, so the cast picks the one with the
        // control signature.
        return engine::controlHandler(this, static_cast<Handler>(&CreateName::buttonCallback));
    }
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, static_cast<Handler>(&CreateName::clickClose));
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CreateName::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void CreateName::refreshView() {
    // One box, however often the panel enters.
    if (_editBox == nullptr) {
        engine::Scale9Sprite* background = engine::Scale9Sprite::create("images/empty.png");
        engine::EditBox* box = engine::EditBox::create(engine::Size(270.0f, 43.0f), background);
        if (_delegate == nullptr) {
            _delegate = new CreateNameEditEventDelegate();
        }
        box->setDelegate(_delegate);
        box->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        box->setFontColor(engine::Color3B(69, 36, 12));
        box->setReturnType(engine::EditBox::ReturnType::GO);
        if (_txtBox != nullptr) {
            _txtBox->addChild(box);
        }
        // The panel keeps a reference of its own, so the box stays usable here even when there was
        // no _txtBox to hold it as a child.
        ui::setRetained(_editBox, box);
        // Asked for once, along with the making of the box; entering again does not replace what
        // the player has typed.
        sendRandomNameRequest();
    }
    hideHints();
    setShown(_lengthTips, true);
    // The close button shows for a rename alone; a first name has to be settled before the panel
    // goes.
    setShown(_closeBtn, _isChangeName);
    // The same limit is tested again on confirming, where characters are counted by GetUtf8StrLen.
    _editBox->setMaxLength(kMaxChars);
}

void CreateName::hideHints() {
    setShown(_nameUsed, false);
    setShown(_nameError, false);
    setShown(_error, false);
}

void CreateName::sendRandomNameRequest() {
    // The struct is sent as raw bytes, so it is zeroed first and no field goes out with a leftover
    // value.
    Cmd::stGetRandomName cmd{};
    cmd.byCmd = Cmd::stGetRandomName::CMD;
    cmd.byParam = Cmd::stGetRandomName::PARA;
    CmdHandler::instance()->sendcmd(&cmd, static_cast<int>(sizeof(cmd)));
}

void CreateName::buttonCallback(engine::Ref* sender, unsigned) {
    if (auto* node = dynamic_cast<engine::Node*>(sender)) {
        buttonCallback(node->getTag());
    }
}

// The tests run in a fixed order, empty, then characters, then length, and the first failure alone
// is reported: "A-B" gives 18005 whatever its length. Nothing is sent until all three pass.
void CreateName::buttonCallback(int tag) {
    if (tag == kRandomNameTag) {
        sendRandomNameRequest();
        return;
    }
    if (tag != kConfirmTag) {
        return;
    }
    const std::string name = getEditName();
    if (name.empty()) {
        showErrorCode(18001);
        return;
    }
    // Characters, not bytes: three Chinese characters take 9 bytes and count as 3.
    const int count = GetUtf8StrLen(name.c_str());
    if (!checkName(name)) {
        showErrorCode(18005);
        return;
    }
    if (count > kMaxChars) {
        showErrorCode(18002);
        return;
    }
    // A rename goes out as a protobuf message, while a first name travels in the fixed-size struct
    // below.
    if (_isChangeName) {
        massive::ChangeRoleName request;
        request.set_name(name);
        CmdHandler::instance()->send_protomsg(request);
        return;
    }
    // A passing name holds at most 28 bytes, so the cut never splits a character.
    Cmd::stChangeName cmd{};
    cmd.byCmd = Cmd::stChangeName::CMD;
    cmd.byParam = Cmd::stChangeName::PARA;
    // Bytes of the field beyond a shorter name stay zero from the initialiser above.
    std::memcpy(cmd.name, name.data(), name.size() < sizeof(cmd.name) ? name.size() : sizeof(cmd.name));
    CmdHandler::instance()->sendcmd(&cmd, static_cast<int>(sizeof(cmd)));
}

void CreateName::clickClose(engine::Ref*, unsigned) {
    removeFromParentAndCleanup(true);
}

void CreateName::randomName(const char* name) {
    // The flag drops one answer and is cleared by it, so in a rename the answers to later taps on
    // the random button do reach the box.
    if (_isChangeName && _skipFirstRandomName) {
        // The answer to the first refresh would replace the current name.
        _skipFirstRandomName = false;
        return;
    }
    if (_editBox != nullptr) {
        _editBox->setText(name != nullptr ? name : "");
    }
    setShown(_lengthTips, true);
}

void CreateName::updateMyName() {
    const Cmd::CharacterMainData* data = SceneMainCharacter::instance()->GetMainData();
    // The box is made in refreshView, so a call before that changes nothing.
    if (data == nullptr || _editBox == nullptr) {
        return;
    }
    const std::string name = data->nameText();
    // A name over the limit is not cut to fit; the box keeps the text it has.
    if (GetUtf8StrLen(name.c_str()) <= kMaxChars) {
        _editBox->setText(name);
    }
}

// A rename answers with a message, a first name by running the script event. It reads
// _isChangeName, so both closing paths call it while the panel still exists.
void CreateName::reportSuccess() {
    if (_isChangeName) {
        showErrorCode(18006);
    } else {
        LuaHandleMsg::executeLuaScript(kRoleNameEvent);
    }
}

void CreateName::checkBack(int result) {
    setShown(_lengthTips, false);
    notifymanager* toasts = notifymanager::instance();
    switch (result) {
        case 1:
            // Set before the editing test, because editBoxEditingDidReturn learns from this flag
            // that a close is due.
            _closePending = true;
            if (_editing) {
                // The keyboard is up: the close waits for its return key.
                return;
            }
            // Reported before the removal, which may drop the last reference to the panel.
            reportSuccess();
            engine::EngineLog::log("checkBack close");
            removeFromParentAndCleanup(true);
            break;
        case 2:
            showErrorCode(18003);
            break;
        case 3:
            showErrorCode(18004);
            break;
        case 4:
            toasts->showmsg("含有非法字符", notifymanager::Notify2, 0.0f);
            break;
        // A result without a case shows its number, so 7 reads "未知错误7". The panel stays open, as
        // it does for 2, 3 and 4, and the player can try again.
        default: {
            char text[1024];
            std::snprintf(text, sizeof(text), "未知错误%d", result);
            toasts->showmsg(text, notifymanager::Notify2, 0.0f);
            break;
        }
    }
}

void CreateName::editBoxEditingDidBegin(engine::EditBox*) {
    hideHints();
    setShown(_lengthTips, true);
    // From here on a successful result is held back until the return event.
    _editing = true;
    engine::EngineLog::log("editBoxEditingDidBegin");
}

void CreateName::editBoxEditingDidReturn(engine::EditBox*) {
    _editing = false;
    engine::EngineLog::log("editBoxEditingDidEnd");
    // No success is waiting, so the end of an edit leaves the panel open for the confirm button.
    if (!_closePending) {
        return;
    }
    engine::EngineLog::log("editBoxEditingDidEnd close");
    // The box disappears at once while the panel itself waits out the delay.
    setShown(_editBox, false);
    // The close runs from the scheduler, so the panel is not taken down while the box's own
    // callback is still on the stack.
    scheduleOnce(
        kCloseKey, [this](float) { delayCloseLayer(); }, kCloseDelay);
}

void CreateName::delayCloseLayer() {
    reportSuccess();
    close(true, true);
}

std::string CreateName::getEditName() const {
    return _editBox != nullptr ? _editBox->getText() : std::string();
}

// Counts characters by their lead bytes. In "a中", the bytes 61 E4 B8 AD, 61 counts one and moves
// one byte on, and E4 counts one and moves three, which gives 2. Null and empty text give 0.
int CreateName::GetUtf8StrLen(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    int count = 0;
    const auto* at = reinterpret_cast<const unsigned char*>(text);
    while (*at != 0) {
        const unsigned char lead = *at;
        if (lead < 0x80) {
            ++count;
            ++at;
            continue;
        }
        if (lead < 0xC0) {
            ++at;  // a continuation byte out of place
            continue;
        }
        // The lead byte gives the length: C0 to DF two bytes, E0 to EF three, and everything from
        // F0 up is taken as four.
        const int length = lead < 0xE0 ? 2 : (lead < 0xF0 ? 3 : 4);
        ++count;
        // Never past the terminator of a sequence cut short.
        for (int i = 0; i < length && *at != 0; ++i) {
            ++at;
        }
    }
    return count;
}

// Of the ASCII characters, letters and digits alone pass, so a space or an underscore fails. Bytes
// from 0x80 up pass unread, which lets Chinese names through. An empty name passes as well, so the
// caller tests for that first.
bool CreateName::checkName(std::string name) {
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        const bool ascii = byte < 0x80;
        const bool alnum =
            (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9');
        if (ascii && !alnum) {
            return false;
        }
    }
    return true;
}
