#pragma once
// A second item cell over the small variant of the hero header's layout. It
// binds its members and keeps an item id and a touch flag, and does nothing
// else; nothing registers or builds it yet. Main thread only.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class ControlButton;
class Layer;
class LabelTTF;
class Sprite;
}  // namespace engine

class HeaderItemBig : public CCBIPanel {
    ZOV_PANEL(HeaderItemBig, CCBIPanel)

  public:
    HeaderItemBig();

    // The panel base's enter, then refreshView.
    void onEnter() override;
    void onCreate() override {}
    void refreshView() override {}
    // "iconSpriteS", "pinzhiSpriteS", "lieWenSpriteS", "enhanceLevelS",
    // "numLabelS", "daojuLayerS" and "headerBtnSmall" when the cell is the
    // target; a node of the wrong kind is stored as null.
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // "buttonCallback", which does nothing.
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    virtual unsigned int getItemId() const { return _itemId; }
    virtual void setItemId(unsigned int itemId) { _itemId = itemId; }
    virtual bool getIsTouchBeginFalse() const { return _isTouchBeginFalse; }
    virtual void setIsTouchBeginFalse(bool value) { _isTouchBeginFalse = value; }

  private:
    // Every bound node is retained while bound.
    engine::Sprite* _iconSpriteS = nullptr;
    engine::Sprite* _pinzhiSpriteS = nullptr;
    engine::Sprite* _lieWenSpriteS = nullptr;
    engine::LabelTTF* _enhanceLevelS = nullptr;
    engine::LabelTTF* _numLabelS = nullptr;
    engine::Layer* _daojuLayerS = nullptr;
    engine::ControlButton* _headerBtnSmall = nullptr;
    unsigned int _itemId = 0;
    bool _isTouchBeginFalse = false;
    ui::PanelBinding _members;  // the bound nodes above, by name
};
