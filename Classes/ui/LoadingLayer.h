#pragma once
// The wait overlay: armed by a request, it becomes visible 0.2 s later with
// its waiting animation and turns into a reconnect offer 15.2 s after the
// request. GuiManager owns the one instance on the top UI layer. Both
// deadlines are measured on the director's running time, a monotonic clock,
// so a change of the time of day can neither hold the overlay back nor show
// it early. Main thread only.
#include <cstdint>

#include "CCBIPanel.h"

class LoadingLayer : public CCBIPanel {
    ZOV_PANEL(LoadingLayer, CCBIPanel)

  public:
    static constexpr uint64_t kShowDelayUs = 200000;
    static constexpr uint64_t kReconnectDelayUs = 15200000;
    static constexpr int kReconnectTag = 1;

    ~LoadingLayer() override;

    // Hides the layer and checks the deadlines on every frame.
    void beginScheduleShow();
    // Arms both deadlines from now, unless the layer is visible and restart
    // is set, or a show is already pending on the still invisible layer.
    void showLoading(bool restart);
    // The per-frame check of the deadlines.
    void Loading(float dt);
    // The reconnect offer at once.
    void showReconnect(int unused);
    // Hidden and disarmed; the pending requests are forgotten.
    void hidenLoading(bool flag);
    // The network-trouble texts; the last login time becomes now.
    void refreshView() override;
    void onEnter() override;
    void onExit() override;
    void buttonCallback(engine::Ref* sender, unsigned event);

    bool getShowOutTime() const { return _reconnectShown; }
    void setShowOutTime(bool shown) { _reconnectShown = shown; }
    bool isPending() const { return _pending; }
    uint64_t getShowDeadline() const { return _showDeadline; }
    uint64_t getReconnectDeadline() const { return _reconnectDeadline; }

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    engine::Node* getReConnect() const { return _reConnect; }
    engine::Node* getConnecting() const { return _connecting; }
    engine::Node* getLine(int index) const;

    // The monotonic clock of both deadlines, in microseconds.
    static uint64_t nowUs();

  private:
    static void bind(engine::Node*& slot, engine::Node* node);

    engine::Node* _reConnect = nullptr;       // retained
    engine::Node* _connectWriting = nullptr;  // retained
    engine::Node* _connecting = nullptr;      // retained
    engine::Node* _oneline = nullptr;         // retained
    engine::Node* _twoline = nullptr;         // retained
    engine::Node* _btttf = nullptr;           // retained
    bool _pending = false;
    bool _reconnectShown = false;
    uint64_t _showDeadline = 0;
    uint64_t _reconnectDeadline = 0;
};
