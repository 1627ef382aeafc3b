#pragma once
// The dungeon entrance of the main frame ("PVEList"): the normal chapters,
// the elite chapters and the solo challenge. A locked mode shows its lock; a
// mode seen unlocked for the first time plays its unlock effect, tells the
// server and shows its badge until its screen is visited. While on screen it
// redraws on the dungeon store's progress and on the main record (level).
#include <array>
#include <string>

#include "CCBIPanel.h"
#include "FrameNeeds.h"
#include "PanelBinding.h"
#include "Signal.h"

class AnimateNode;

class CopyFunEnum : public CCBIPanel, public ui::FrameNeedsOwner {
    ZOV_PANEL(CopyFunEnum, CCBIPanel)

  public:
    // What it needs of the main frame while it is open.
    ui::FrameNeeds frameNeeds() const override { return ui::FrameNeeds::framed(); }

  public:
    static constexpr int kNormalTag = 1;
    static constexpr int kEliteTag = 2;
    static constexpr int kSoloTag = 3;
    static constexpr int kEliteFeature = 5;
    static constexpr int kSoloFeature = 28;
    static constexpr int kEliteSlot = 1;  // gamedata's announcement slots
    static constexpr int kSoloSlot = 2;
    static constexpr float kEffectDelay = 0.3f;
    static constexpr int kEffectZ = 10;
    // Announcement states.
    static constexpr uint32_t kNotAnnounced = 0;
    static constexpr uint32_t kAnnounced = 1;
    static constexpr uint32_t kVisited = 2;

    CopyFunEnum();
    ~CopyFunEnum() override;

    void onEnter() override;
    void onExit() override;
    // The locks, both badges hidden, the unlock effects 0.3 s later.
    void refreshView() override;
    void playUnlockEffect();
    void buttonCallback(engine::Ref* sender, unsigned event);

    AnimateNode* getEffect(int mode) const { return mode == 0 || mode == 1 ? _effects[mode] : nullptr; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    struct Mode;
    void announce(const Mode& mode);
    void showEffect(int mode, engine::Node* lock);
    bool openMode(int tag, int feature);

    engine::Node* _eliteLock = nullptr;
    engine::Node* _soloLock = nullptr;
    std::array<AnimateNode*, 2> _effects{};  // retained
    engine::Node* _eliteNew = nullptr;
    engine::Node* _soloNew = nullptr;
    ui::PanelBinding _members;

    Zov::Connection _progress;
    Zov::Connection _mainData;
};
