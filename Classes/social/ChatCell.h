#pragma once
// One line of the chat window's list (layout "ChatCell"): the sender (or, for
// one's own private line, the receiver), the time, the level, the text in a
// rich-text view sized to its rows (a guild-dungeon notice: its dungeon with
// a clickable name), the background stretched to the rows. Tapping the name
// asks for that player's card (2208). Other players' texts are shown as
// written, never read as markup.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "ChatManager.h"
#include "MediaEventListener.h"
#include "PanelBinding.h"

class CCLabelTTFExtend;
class CCMediaText;

namespace engine {
class LabelTTF;
class Layer;
class Scale9Sprite;
}  // namespace engine

class ChatCell : public CCBIPanel, public MediaEventListener {
    ZOV_PANEL(ChatCell, CCBIPanel)

  public:
    static constexpr int kDungeonTag = 5;
    static constexpr float kTextWidth = 400.0f;

    ChatCell();
    ~ChatCell() override;

    void setIndex(int index) { _index = index; }
    int getIndex() const { return _index; }
    // Draws the line of the current channel at the cell's index.
    virtual void updateBaseInfo();
    // Asks for the card of the line's other player (nothing for a system
    // line or one's own line outside the private channel).
    void clickInfo(engine::Ref* sender, unsigned event);
    // Tag 5 (the dungeon name) opens the guild-dungeon screen.
    void onNodeClick(int type, const std::string& tag, uint64_t data, const engine::Vec2& position) override;
    // The cell does not take touches: the table scrolls under it.
    bool ccTouchBegan(engine::Touch*) override { return false; }

    const ChatLine& getLine() const { return _line; }
    int getRows() const { return _rows; }
    CCMediaText* getMediaText() const { return _media; }
    // The name as drawn (over the layout's "name" label, which gives its place).
    CCLabelTTFExtend* getNameLabel() const { return _nameLabel; }

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    void showName(const std::string& name, bool underlined);

    int _index = 0;
    ChatLine _line;
    engine::Layer* _icon = nullptr;          // retained
    engine::LabelTTF* _name = nullptr;       // retained
    engine::LabelTTF* _time = nullptr;       // retained
    engine::LabelTTF* _content = nullptr;    // retained
    engine::Scale9Sprite* _bgImg = nullptr;  // retained
    engine::LabelTTF* _fromTTF = nullptr;    // retained
    engine::LabelTTF* _toTTF = nullptr;      // retained
    engine::LabelTTF* _level = nullptr;      // retained
    ui::PanelBinding _members;
    CCMediaText* _media = nullptr;           // retained
    CCLabelTTFExtend* _nameLabel = nullptr;  // retained
    engine::Size _bgSize;                    // the layout's background size
    int _rows = 0;
};
