#pragma once
// The GM view that test accounts see above every scene (tag 300, added by the
// scene switch): its one visible part is the button "开/关", which opens the
// shared GM console on the top UI layer (tag 1015) or shows it again. It also
// builds, hidden, a shade, a command line, a send button that sends the line
// as 2031 and a command list that fills the line; nothing shows them. It
// claims every touch that reaches it.
#include <string>

#include "engine/nodes/Layer.h"
#include "engine/ui/EditBox.h"

namespace engine {
class ControlButton;
class LayerColor;
}  // namespace engine

class GMTableView;

class GmPanel : public engine::Layer, public engine::EditBoxDelegate {
  public:
    // A new, initialised, autoreleased view; null when init fails.
    static GmPanel* create();
    bool init() override;
    ~GmPanel() override;

    // "开/关": the console shown again, or made on the top UI layer.
    void onOpenHandler(engine::Ref* sender, unsigned event);
    // The send button: the command line sent, then the console opened.
    void onSendHandler(engine::Ref* sender, unsigned event);
    void openGmPanel();
    // Sends 2031 with the text.
    void sendToGM(const std::string& text);
    // Puts the text into the command line.
    void writeGMCommand(const std::string& text);

    // An empty command line starts as "//"; return sends it.
    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxReturn(engine::EditBox* box) override;

    bool ccTouchBegan(engine::Touch*) override { return true; }
    void ccTouchMoved(engine::Touch*) override {}
    void ccTouchEnded(engine::Touch*) override {}

    engine::LayerColor* getShade() const { return _shade; }
    engine::EditBox* getEditBox() const { return _editBox; }
    engine::ControlButton* getSendButton() const { return _sendButton; }
    engine::ControlButton* getOpenButton() const { return _openButton; }
    GMTableView* getCommandList() const { return _commandList; }

  protected:
    GmPanel() = default;

  private:
    // Children; the list also retained, as its owner keeps it.
    engine::LayerColor* _shade = nullptr;
    engine::EditBox* _editBox = nullptr;
    engine::ControlButton* _sendButton = nullptr;
    engine::ControlButton* _openButton = nullptr;
    GMTableView* _commandList = nullptr;  // retained
};
