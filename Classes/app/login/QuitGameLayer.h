#pragma once
// The quit and disconnect dialog: the one dialog through which the client
// reports a lost or refused connection and asks whether to quit. Its type (0
// to 11) chooses the text, which of the layout's two node groups shows, and
// what confirm does: quit through the Java platform class, return to the
// login screen, open the redirect page, or restart at the start-up scene.
// It lives on the top UI layer, so it outlasts scene switches; while shown
// it locks the touches of itself and the top UI layer.
//
// Opening it again while it shows refreshes the text and the group by the new
// type (and drops the connection for types 7 to 11), so what it says always
// matches what confirm does.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
}

class QuitGameLayer : public CCBIPanel {
    ZOV_PANEL(QuitGameLayer, CCBIPanel)

  public:
    // Lists the layout members (where their types are whole).
    QuitGameLayer();
    static constexpr int kTag = 9998;
    static constexpr int kZOrder = 9999;
    static constexpr int kConfirmTag = 1;
    // The question of types 0, 1 and those without their own text.
    static constexpr const char* kQuitQuestion = "   确定退出游戏吗？";

    struct Shown {
        int type;
        std::string text;
    };

    static void showQuitGameLayer(int type);
    static void showQuitGameLayerWithStr(int type, const std::string& text);
    // The fixed text of a type; types 9 to 11 show their custom text instead.
    static const char* textOf(int type);
    // Types 2 to 11 show the error group, the others the plain question.
    static bool isErrorType(int type) { return type >= 2 && type <= 11; }

    // The dialog on screen (its type and the label's text), or null.
    static const Shown* current();
    // Takes the dialog off the screen as cancel does.
    static void close();

    virtual int getQuitType() const { return _quitType; }
    virtual void setQuitType(int type) { _quitType = type; }
    void setShowStr(const std::string& text) { _showStr = text; }
    const std::string& getShowStr() const { return _showStr; }

    engine::Node* getNormNode() const { return m_pNormNode; }
    engine::Node* getNetErrorNode() const { return m_pNetErrorNode; }
    engine::LabelTTF* getShowLabel() const { return m_pShowLabel; }

    void onEnter() override;
    void onExit() override;
    // Never released on leaving the stage: the top UI layer leaves each scene
    // for the next one with the dialog on it, which must still be there.
    bool canRelease() const override { return false; }
    void buttonCallback(engine::Ref* sender, unsigned event);

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    // Hides both groups, drops the connection for types 7 to 11, then shows
    // the type's group and text.
    void showByType();
    // What every return to the login screen (and the restart) resets first.
    static void resetSession();
    static void setLocked(bool locked);

    engine::Node* m_pNormNode = nullptr;       // retained
    engine::Node* m_pNetErrorNode = nullptr;   // retained
    engine::LabelTTF* m_pShowLabel = nullptr;  // retained
    ui::PanelBinding _members;                 // the layout members above, by name
    int _quitType = 0;
    std::string _showStr;
};
