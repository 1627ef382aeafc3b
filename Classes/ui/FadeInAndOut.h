#pragma once
// A panel that shows one picture of writing (the layout member "writing"):
// it fades in over 0.5 s, holds for 1 s and fades out over 0.5 s each time
// the panel enters the stage or is refreshed. The first tap of a show during
// the fade-in or the hold skips the rest of them: the picture is at full
// opacity at once and the fade-out starts. It never claims a touch. No
// layout file of the game builds it (its loader is registered nowhere).
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "CCBIPanel.h"

namespace engine {
class Action;
class Sprite;
}  // namespace engine

class FadeInAndOut : public CCBIPanel {
    ZOV_PANEL(FadeInAndOut, CCBIPanel)

  public:
    // A wall clock in milliseconds; tests put a clock of their own here.
    using Clock = std::function<int32_t()>;
    // The show's action on the writing (its tag).
    static constexpr int kShowTag = 0x46414445;

    ~FadeInAndOut() override;
    bool init() override;
    void onEnter() override;
    void refreshView() override;
    // Starts the show from the beginning.
    void playAni();
    // The wall clock as seconds x 1000 + microseconds / 1000 in a 32-bit int
    // that wraps (only differences are read); the hook's answer when one is set.
    int32_t getMillSecond() const;
    // Null puts the wall clock back.
    static void setClock(Clock clock);

    bool ccTouchBegan(engine::Touch* touch) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

  private:
    engine::Sprite* _writing = nullptr;  // retained
    int _fadeInTime = 500;               // ms
    int _holdTime = 1000;                // ms
    int _fadeOutTime = 500;              // ms
    bool _touched = false;
    int32_t _startTime = 0;
};
