#pragma once
// One row of the mail list (layout "mailCell"): title, text, age, the unread
// mark, and the first attachment (or the no-attachment mark) with the
// collected mark. It never claims a touch, so the list scrolls under it.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class HeroHeader;

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class MailCell : public CCBIPanel {
    ZOV_PANEL(MailCell, CCBIPanel)

  public:
    MailCell();
    ~MailCell() override;

    virtual uint32_t getId() const { return _id; }
    virtual void setId(uint32_t id) { _id = id; }
    // Fills the row for its mail (`setId` first).
    void updateCentent(const std::string& title, const std::string& text, const std::string& time,
                       bool isNew);
    HeroHeader* getAttachmentHeader() const { return _attachmentHeader; }

    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

  private:
    engine::LabelTTF* _mailTitle = nullptr;    // retained
    engine::LabelTTF* _mailContent = nullptr;  // retained
    engine::LabelTTF* _mailTime = nullptr;     // retained
    engine::Sprite* _isNewMail = nullptr;      // retained
    uint32_t _id = 0;
    engine::Sprite* _itemIcon = nullptr;      // retained
    engine::Sprite* _hasNoItem = nullptr;     // retained
    engine::Sprite* _hasGained = nullptr;     // retained
    HeroHeader* _attachmentHeader = nullptr;  // retained
    ui::PanelBinding _members;
};
