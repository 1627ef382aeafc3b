#pragma once
// The HP bar under a unit view: a background, the HP bar proper (red, blue
// for the player's side) and a white trail bar that runs down to the new HP
// after a change and blinks for ever while the unit is below a quarter of
// its HP. Both bars are horizontal bar progress timers filling from the
// left. Its pictures are frames of the frame cache: "xuecao.png" with
// "red_xuetiao.png", "blue_xuetiao.png" and "white_xuetiao.png" for a unit
// whose feature shows, their "_none" forms otherwise, and the "_boss" forms
// for a boss. The bar is made only when the element's `unitwuxing` `icon`
// frame exists; the icon itself is not drawn on the bar. HP are whole
// points of the view (the unit's thousandths / 1000). Main thread only.
#include <cstdint>

#include "engine/nodes/Node.h"

namespace engine {
class ProgressTimer;
class Sprite;
}  // namespace engine

class GamePlayerBloodBar : public engine::Node {
  public:
    // Below this share of the maximum the trail blinks over the bar.
    static constexpr float kLowPercent = 25.0f;
    static constexpr float kTrailSeconds = 0.7f;
    static constexpr float kTrailEaseRate = 0.5f;
    static constexpr unsigned kBlinksPerSecond = 4;
    static constexpr int kBackgroundZ = 1;
    static constexpr int kLowerZ = 2;
    static constexpr int kUpperZ = 3;

    // A new autoreleased bar, or null with "create Blood bar error" logged
    // when a picture or the element's icon frame is missing. The quality is
    // not used.
    static GamePlayerBloodBar* createBloodBar(uint32_t element, uint32_t quality, int maxHp, bool blue,
                                              bool feature, bool boss);
    // The boss bar for a boss, else the normal bar.
    bool initBloodBar(uint32_t element, uint32_t quality, int maxHp, bool blue, bool feature, bool boss);

    // Both bars at hp at once.
    void setBlood(int hp);
    // The HP bar goes to hp (after the delay), and the trail runs there from
    // the old share in 0.7 s, eased in, then ends (BloodAniFinish). From a
    // share of a quarter or more the trail goes under the HP bar.
    void setBloodAndRun(int hp, float delay);
    // The trail's end: below a quarter it blinks for ever above the HP bar,
    // else it is hidden at the current share.
    void BloodAniFinish();

    int getMaxBlood() const { return _maxHp; }
    int getCurrentBlood() const { return _currentHp; }
    // The share of the maximum that hp is, in percent; 0 when the maximum is
    // 0 (a unit below one whole HP of maximum).
    float percentOf(int hp) const;

    engine::ProgressTimer* getBloodBar() const { return _bar; }
    engine::ProgressTimer* getTrailBar() const { return _trail; }
    engine::Sprite* getBackground() const { return _background; }

  protected:
    GamePlayerBloodBar() = default;

  private:
    bool initNormalBloodBar(uint32_t element, int maxHp, bool blue, bool feature);
    bool initBossBloodBar(uint32_t element, int maxHp, bool blue);
    // Background, bar and trail from three frames, the bars at the offset;
    // the element's icon frame must exist.
    bool build(const char* background, const char* bar, const char* trail, const engine::Vec2& offset,
               uint32_t element, int maxHp);

    engine::ProgressTimer* _trail = nullptr;  // children
    engine::ProgressTimer* _bar = nullptr;
    engine::Sprite* _background = nullptr;
    int _maxHp = 100;
    int _currentHp = 0;
};
