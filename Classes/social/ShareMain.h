#pragma once
// The share frame every share card hosts (layout "ShareMain"): the cancel
// button and the share buttons of the login platform's app (Halvex: one
// conversation, everyone; Mirra the same), all on the one callback
// "buttonCallback" told apart by tag. A share press captures the card as a
// JPEG file in the writable folder ("1001.jpg", "1002.jpg", ... per frame,
// the previous capture deleted first), posts "GAME_SHARE_OK", tells the
// battle result panel, sends `newmassive::ReqParade` and hands the file to
// the app through the platform; each button works once, and the card closes
// when both of its app's buttons were used. While on screen the frame
// redraws its card whenever a profile picture is saved ("PicCompleted").
//
// Also the two picture functions the cards and the friend rows use:
// a player's own or another player's profile picture on a sprite.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class ControlButton;
class LabelTTF;
class Sprite;
}  // namespace engine

class ShareMain : public CCBIPanel {
    ZOV_PANEL(ShareMain, CCBIPanel)

  public:
    // The buttons' tags (set in the layout).
    static constexpr int kCancelTag = 0;
    static constexpr int kHalvexOneTag = 1;
    static constexpr int kHalvexAllTag = 2;
    static constexpr int kMirraOneTag = 3;
    static constexpr int kMirraAllTag = 4;
    // Looks: the card as shown, and as captured (watermark, no buttons).
    static constexpr int kShownLook = 1;
    static constexpr int kCaptureLook = 2;
    // The capture counter of a new frame: its first capture is 1001.
    static constexpr int kFirstCounter = 1000;

    // Lists the layout members (where their types are whole).
    ShareMain();

    // Mode 1: another player's picture, "<name>.png"; mode 0: the player's
    // own (name unused). A picture not stored yet asks the platform for it
    // and leaves the sprite as it is; one that does not load shows
    // "friends_touxiang.png".
    static void setUserHeadPic(engine::Sprite* sprite, const std::string& name, int mode);
    // A competitor's picture when it is stored ("Battle_Together_touxiang.png"
    // when it does not load, or at once when the open id is not 1 to 64
    // letters, digits, "_" or "-"); nothing is asked for.
    static void setOtherUserHeadPic(engine::Sprite* sprite, const std::string& openId);
    // The frame a card hosts: the registered one when it is free, else a new
    // one; shown in the login platform's look and added to the card.
    static ShareMain* attachTo(engine::Node* card);

    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    // The card shows the newly saved picture.
    void shareOkCallBack();
    // The look (type 1 shown, 2 captured) for the platform (1 Mirra, 2 Halvex).
    void setUIData(int type, int kind);
    // Writes the card, with its children, to the next numbered JPEG file.
    void captureScreen();
    void buttonCallback(engine::Ref* sender, unsigned event);

    int getType() const { return _type; }
    int getKind() const { return _kind; }
    const std::string& getCaptureFile() const { return _captureFile; }
    int getCaptureCounter() const { return _captureCounter; }

    // The node bound under that layout name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    // The card leaves its parent (and takes this frame with it).
    void closeCard();

    engine::Node* _halvex = nullptr;                 // retained
    engine::Node* _mirra = nullptr;                  // retained
    engine::Node* _watermark = nullptr;              // retained
    engine::ControlButton* _cancel = nullptr;        // retained
    engine::LabelTTF* _cancelLabel = nullptr;        // retained
    engine::LabelTTF* _userNameLabel = nullptr;      // retained
    engine::ControlButton* _halvexOneBtn = nullptr;  // retained
    engine::ControlButton* _halvexAllBtn = nullptr;  // retained
    engine::ControlButton* _mirraOneBtn = nullptr;   // retained
    engine::ControlButton* _mirraAllBtn = nullptr;   // retained
    ui::PanelBinding _members;                       // the layout members above, by name
    int _type = -1;
    int _kind = -1;
    std::string _shareText;  // the Halvex photo share's text; nothing fills it
    std::string _captureFile;
    int _captureCounter = kFirstCounter;
};
