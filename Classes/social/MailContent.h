#pragma once
// The reading panel of one mail (layout "mailTips"), opened over the mail
// list: title, text, up to four attachments and the collect button. It holds
// every touch while on screen. While on screen it updates its collect button
// when its own mail is stored again (the attachments collected).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"

class HeroHeader;

namespace engine {
class ControlButton;
class Layer;
class LabelTTF;
class Sprite;
}  // namespace engine

class MailContent : public CCBIPanel {
    ZOV_PANEL(MailContent, CCBIPanel)

  public:
    static constexpr size_t kShownAttachments = 4;

    MailContent();
    ~MailContent() override;

    void onEnter() override;
    void onExit() override;
    // Holds every touch, so the list below does not scroll.
    void refreshView() override;
    // The mail shown.
    virtual uint32_t getMailId() const { return _mailId; }
    virtual void setMailId(uint32_t id) { _mailId = id; }
    // Fills the panel: texts, the first four attachments, the collect button
    // (hidden without attachments, disabled when collected), the attachment area.
    void initMailContent(uint32_t id, const std::string& title, const std::string& text,
                         const std::vector<uint32_t>& itemIds, const std::vector<uint32_t>& itemNums,
                         bool collected, bool hasAttachment);
    // Collected attachments leave the collect button disabled.
    virtual void updateGainItemBtn(bool collected);
    // Closes and asks for the attachments (2078).
    void clickSure(engine::Ref* sender, unsigned event);
    // Closes; an open mail list reloads.
    void clickClose(engine::Ref* sender, unsigned event);
    HeroHeader* getAttachmentHeader(size_t i) const { return i < kShownAttachments ? _headers[i] : nullptr; }

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    using Panel::close;
    void close();

    engine::LabelTTF* _mailTitle = nullptr;    // retained
    engine::LabelTTF* _mailWriting = nullptr;  // retained
    uint32_t _mailId = 0;
    engine::ControlButton* _gainItemBtn = nullptr;                  // retained
    std::array<engine::Sprite*, kShownAttachments> _iconQuality{};  // retained
    engine::LabelTTF* _gainWriting = nullptr;                       // retained
    std::array<HeroHeader*, kShownAttachments> _headers{};          // retained
    engine::Layer* _extraLayer = nullptr;                           // retained
    ui::PanelBinding _members;
    Zov::Connection _mailChanged;
};
