#pragma once
// A lighter item icon than the hero header, built from the layout
// "Header_item75": the small item variant only (picture, quality frame, shard
// overlay, enhance label, count) and one button. With long touch on, each
// click (a tap, or every repeat of a held touch) opens the item details. It
// knows nothing of heroes, cards, stars, levels or listeners. Pictures go
// through ui::showFrame. Main thread only.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class ControlButton;
class Layer;
class LabelTTF;
class Sprite;
}  // namespace engine

class HeaderItemSmall : public CCBIPanel {
    ZOV_PANEL(HeaderItemSmall, CCBIPanel)

  public:
    HeaderItemSmall();

    // The panel base's enter, then refreshView.
    void onEnter() override;
    void refreshView() override {}
    // The seven member names when the cell is the target; a node of the
    // wrong kind is stored as null.
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // "buttonCallback" for the button.
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    virtual unsigned int getItemId() const { return _itemId; }
    virtual void setItemId(unsigned int itemId) { _itemId = itemId; }
    virtual bool getIsTouchBeginFalse() const { return _isTouchBeginFalse; }
    virtual void setIsTouchBeginFalse(bool value) { _isTouchBeginFalse = value; }

    // The item's small picture and frame, its shard overlay, and the count in
    // plain decimal; item id 0 shows no picture, frame or enhance level.
    void loadDaoJuWithId(unsigned int itemId, int count);
    void setNumsVisible(bool visible);
    // The engine button's long-touch mode (after 0.8 s a click every 0.05 s).
    void setButtonLongTouch(bool on);
    // With long touch on, the item details (GuiManager::addItemInfoPanel).
    void buttonCallback(engine::Ref* sender, unsigned event);

  private:
    // Every bound node is retained while bound.
    engine::Sprite* _iconSpriteS = nullptr;
    engine::Sprite* _pinzhiSpriteS = nullptr;
    engine::Sprite* _lieWenSpriteS = nullptr;
    engine::LabelTTF* _enhanceLevelS = nullptr;
    engine::Layer* _daojuLayerS = nullptr;
    engine::LabelTTF* _numLabelS = nullptr;
    engine::ControlButton* _headerBtnSmall = nullptr;
    bool _longTouch = false;
    unsigned int _itemId = 0;
    bool _isTouchBeginFalse = false;
    ui::PanelBinding _members;  // the bound nodes above, by name
};
