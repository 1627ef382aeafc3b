/*
 * Draws one chat line into a reusable list row and answers taps on its name and on a guild-dungeon
 * button. The list sets an index and calls updateBaseInfo, which copies that line out of the chat
 * store; the tap handlers then work on this copy, so they act on what was drawn even if the store
 * has moved on. The rich-text view is kept between draws until the row count changes, while the
 * underlined name label is made once over the layout's own.
 */
#include "ChatCell.h"

#include <ctime>

#include "CCLabelTTFExtend.h"
#include "CCMediaText.h"
#include "ChannelChatCmd.h"
#include "CmdHandler.h"
#include "LegionBattleLayer.h"
#include "LegionData.h"
#include "SceneMainCharacter.h"
#include "Trace.h"
#include "VarType.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/Scale9Sprite.h"

namespace {

const engine::Color4F kNameUnderline(254.0f / 255.0f, 232.0f / 255.0f, 52.0f / 255.0f, 1.0f);
constexpr uint32_t kTextColour = 0xFFFFFFFFu;
constexpr unsigned kTextFontSize = 24;

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

void setText(engine::LabelTTF* label, const std::string& text) {
    if (label != nullptr) {
        label->setString(text);
    }
}

// Gives 0 while the player's main data is not there, so callers compare ids without a null check.
uint64_t ownId() {
    const Cmd::CharacterMainData* self = SceneMainCharacter::instance()->GetMainData();
    return self != nullptr ? self->charid : 0;
}

// Uses the device's time zone. The text takes 8 characters and a terminator, which fit the 16
// bytes; a time that cannot be converted gives an empty string.
std::string clockText(uint32_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    char text[16] = "";
    if (localtime_r(&t, &local) != nullptr) {
        std::strftime(text, sizeof text, "%H:%M:%S", &local);
    }
    return text;
}

}  // namespace

ChatCell::ChatCell()
    : _members{"ChatCell.cpp",
               {
                   ZOV_MEMBER("icon", _icon),
                   ZOV_MEMBER("name", _name),
                   ZOV_MEMBER("time", _time),
                   ZOV_MEMBER("content", _content),
                   ZOV_MEMBER("bgImg", _bgImg),
                   ZOV_MEMBER("fromTTF", _fromTTF),
                   ZOV_MEMBER("toTTF", _toTTF),
                   ZOV_MEMBER("level", _level),
               }} {}

ChatCell::~ChatCell() {
    // The view holds this cell as its listener, so it is detached before the cell lets go of it.
    if (_media != nullptr) {
        _media->setListener(nullptr);
    }
    ui::releaseRetained(_media);
    ui::releaseRetained(_nameLabel);
}

void ChatCell::updateBaseInfo() {
    ChatManager* chat = ChatManager::instance();
    _line = chat->getChatDataByIndex(_index);
    setShown(_content, false);

    // A non-zero raidId makes the line a notice. Its rows are measured on the plain wording, since
    // the markup's tags would add width that is never drawn.
    const bool notice = _line.raidId != 0;
    const int rows =
        ChatManager::getRowNum(notice ? ChatManager::getRaidDescWithoutScript(_line.raidId) : _line.content);
    // The view gets its height when it is created, so another row count needs a new view; with
    // equal rows the old one is refilled.
    if (rows != _rows || _media == nullptr) {
        if (_media != nullptr) {
            _media->setListener(nullptr);
            _media->removeFromParentAndCleanup(true);
            ui::releaseRetained(_media);
        }
        CCMediaText* media = CCMediaText::create(
            engine::Size(kTextWidth, static_cast<float>(ChatManager::kRowHeight * rows)), 0);
        if (media != nullptr) {
            media->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
            media->setDefaultFont("HYb9gj", kTextFontSize, kTextColour);
            if (_content != nullptr) {
                media->setPosition(_content->getPosition());
            }
            addChild(media);
            ui::setRetained(_media, media);
        }
        _rows = rows;
    }
    if (_media != nullptr) {
        // A player's text is shown as written: escaped, it can never become a
        // button or a picture of the markup.
        const std::string markup =
            notice ? ChatManager::getRaidDesc(_line.raidId)
                   : "<p><text color='255,255,255,255'>" + CCMediaText::escapeText(_line.content) + "</text>";
        // A reused row still holds the paragraphs of the line it showed before.
        _media->removeAllParagraph();
        _media->pareseScript(markup);
        _media->setListener(this);
    }

    const uint64_t self = ownId();
    const bool own = _line.talkerId == self;
    showName(_line.talkerName, !own);
    setText(_time, clockText(_line.sendTime));
    if (_bgImg != nullptr) {
        // The layout's size is read once, before the first stretch; read on each draw, it would
        // already contain the extra rows of the last one. A three-row line comes out two
        // kRowHeight taller than the layout, a one-row line unchanged.
        if (_bgSize.width <= 0.0f && _bgSize.height <= 0.0f) {
            _bgSize = _bgImg->getContentSize();
        }
        _bgImg->setPreferredSize(engine::Size(
            _bgSize.width, _bgSize.height + static_cast<float>(ChatManager::kRowHeight * (rows - 1))));
    }
    if (chat->getCurrentChatType() != ChatManager::Private) {
        setShown(_fromTTF, false);
        setShown(_toTTF, false);
        setShown(_level, true);
        setText(_level, "LV." + std::to_string(_line.level));
    } else if (own) {
        setShown(_fromTTF, false);
        setShown(_toTTF, true);
        setShown(_level, false);
        // The receiver's name replaces the sender's set above, underlined because clickInfo then
        // asks about the receiver.
        showName(_line.targetName, true);
    } else {
        setShown(_fromTTF, true);
        setShown(_toTTF, false);
        setShown(_level, false);
    }
    // Comes last so that it overrides the name and level chosen by the channel branches.
    if (_line.isSystem()) {
        showName("系统", false);
        setShown(_level, false);
    }
}

void ChatCell::showName(const std::string& name, bool underlined) {
    // Without a layout label that has a parent there is no place to draw; only _name is set then,
    // and a later call tries again.
    if (_nameLabel == nullptr && _name != nullptr && _name->getParent() != nullptr) {
        // The layout's label gives the place and the font; the drawn one can
        // be underlined.
        CCLabelTTFExtend* label = CCLabelTTFExtend::create("", _name->getFontName(), _name->getFontSize());
        if (label != nullptr) {
            label->setAnchorPoint(_name->getAnchorPoint());
            label->setPosition(_name->getPosition());
            label->setColor(_name->getColor());
            _name->getParent()->addChild(label, _name->getZOrder());
            _name->setVisible(false);
            ui::setRetained(_nameLabel, label);
        }
    }
    setText(_name, name);
    if (_nameLabel != nullptr) {
        _nameLabel->setString(name);
        if (underlined) {
            _nameLabel->enableUnderline(kNameUnderline);
        } else {
            _nameLabel->disableUnderline();
        }
    }
}

void ChatCell::clickInfo(engine::Ref*, unsigned) {
    if (_line.isSystem()) {
        return;
    }
    uint64_t player = _line.talkerId;
    // In a private chat with player 9 one's own line has targetId 9, so 9's card is asked for.
    if (_line.talkerId == ownId()) {
        if (ChatManager::instance()->getCurrentChatType() != ChatManager::Private) {
            return;
        }
        player = _line.targetId;
    }
    const std::vector<uint8_t> ask = Cmd::stReqObserveUserInfo::build(player);
    CmdHandler::instance()->sendcmd(ask.data(), static_cast<int>(ask.size()));
}

void ChatCell::onNodeClick(int, const std::string& tag, uint64_t, const engine::Vec2&) {
    TRACE("[chat] rich text tag %s", tag.c_str());
    // getRaidDesc writes this number as the dungeon button's tag; the two must change together.
    if (static_cast<int>(Zov::VarType(tag, ":")) != kDungeonTag) {
        return;
    }
    getLegionData()->setResetCopy(true);
    LegionBattleLayer::showLegionBattleLayer();
}

bool ChatCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                         engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler ChatCell::onResolveCCBCCControlSelector(engine::Ref* target,
                                                               const std::string& selectorName) {
    if (target == this && selectorName == "clickInfo") {
        return engine::controlHandler(this, &ChatCell::clickInfo);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
