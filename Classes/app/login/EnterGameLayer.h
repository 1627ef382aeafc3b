#pragma once
// The login screen, the main panel of the scene "EnterGame": it signs the
// player in through the publisher's SDK (Mirra and Halvex buttons), shows the
// zone the player will enter and opens the zone list, and on enter starts the
// connection to the login server on the job thread. Entering it ends the
// previous session: its data singletons go and the connection drops.
//
// The outcomes that arrive while it is open (a finished platform login or
// auto login, an authorisation error, the login server's refusals, a forced
// restart) come through the static entry points, which act on the open login
// screen of the panel registry, or do nothing when none is open.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "engine/core/Color.h"

namespace engine {
class ControlButton;
class LabelTTF;
class Layer;
class RenderTexture;
}  // namespace engine

class EnterGameLayer : public CCBIPanel {
    ZOV_PANEL(EnterGameLayer, CCBIPanel)

  public:
    // Lists the layout members (where their types are whole).
    EnterGameLayer();
    static constexpr int kZoneCellTag = 10;
    // Button tags of "onBtnClick".
    enum Button {
        kMirra = 101,
        kHalvex = 102,
        kZoneList = 103,
        kCloseAlert = 104,
        kEnter = 105,
        kGuest = 106,
        kSwitchAccount = 201,
    };
    // Texts of this screen are formatted into this many bytes.
    static constexpr size_t kTextBuffer = 1024;
    // The event kind of this screen's progress events for the statistics
    // hook. Each step hands its fragment, with its number where it has one:
    // "&extend=EnterGame_onEnter", "&extend=EnterGame_setzone %d" (the saved
    // zone), "&extend=EnterGame_AccessState %d", "&extend=EnterGame_AccessError
    // %d" (the SDK's code) and "&extend=EnterGame_clickBtn %d" (the tag).
    static constexpr int kStatisticsKind = 12;

    // --- entry points: on the open login screen, else nothing ----------------
    // The open login screen, or null.
    static EnterGameLayer* open();
    static bool isOpen() { return open() != nullptr; }
    // Registers a login screen built without its layout among the registry's
    // open panels (or removes the open one), for code that only needs the
    // screen to count as open.
    static void setOpen(bool isOpen);

    // Opens the re-login prompt (the login server's maintenance refusal).
    static void reloadLogin();
    // Drops the connection and shows access state 1 again.
    static void ForceToRestartLoginAction();
    // The client is too old: a toast, then the start-up scene 1.0 s later.
    static void waitTurnToLogoScene();
    // Shows access state 1, 2 or 3 (other values change nothing).
    static void AccessStateWithBool(int state);
    // The access state shown; 0 when no login screen is open.
    static int getAccessState();
    // Runs the log-in action once, 0.5 s later.
    static void autoLoginDelay();
    // A platform authorisation error with the SDK's result code.
    static void Vn_AccessErrorWithCode(int code);
    // Refreshes the zone cell.
    static void setzone();
    // Starts the connection.
    static void loginAction();

    // --- the panel ---------------------------------------------------------------

    void onEnter() override;
    void onBtnClick(engine::Ref* sender, unsigned event);
    void showAccessState(int state);
    void refreshZone();
    void loginButtonAction();
    void connect();
    void accessError(int code);
    void restartLogin();
    void checkNotice();
    void turnToLogoScene();
    // An outline of the outline size around the label, drawn into a new
    // render texture (autoreleased) placed at the label's position less 1.
    engine::RenderTexture* createTextStroke(engine::LabelTTF* label, float size,
                                            const engine::Color3B& color);

    int accessState() const { return _accessState; }
    bool isAuthorised() const { return _authorised; }
    int getZoneState() const { return _zoneState; }
    engine::Node* member(const std::string& name) const;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    // The buttons' steps: the publisher's sign-in (1 Mirra, 2 Halvex) while
    // no game runs, the zone list over the top layer, the chosen zone unless
    // it is under maintenance, the guest log-in.
    static void signInWith(int platform);
    static void openZoneList();
    void enterChosenZone();
    static void openGuestLogin();
    void delayShowAlert();
    void showAlert(const std::string& text);
    static void show(engine::Node* node, bool visible);
    static void progress(const char* step);
    static void progress(const char* step, int number);

    engine::ControlButton* _zoneButton = nullptr;  // "zonename", retained
    engine::LabelTTF* _zoneNameLab = nullptr;      // retained
    engine::LabelTTF* _versionLbl = nullptr;       // retained
    engine::Layer* _alertLayer = nullptr;          // retained
    engine::LabelTTF* _alertLabel = nullptr;       // retained
    engine::ControlButton* _enterBtn = nullptr;    // retained
    engine::ControlButton* _halvexbtn = nullptr;   // retained
    engine::ControlButton* _mirrabtn = nullptr;    // retained
    engine::ControlButton* _guestbtn = nullptr;    // retained
    engine::Node* _loginOutNode = nullptr;         // "m_pLoginOutNode", retained
    ui::PanelBinding _members;                     // the layout members above, by name
    int _accessState = 1;
    bool _authorised = false;
    int _zoneState = 0;
};
