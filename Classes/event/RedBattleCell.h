#pragma once
// One stage of the Dav Ozedi map, drawn as a ship: its animation (by the
// stage's state), the select mark on a fightable stage, the enemy leader's
// head in its quality frame and the stage's buff. Only its opaque pixels take
// a touch; a fightable ship asks the server for the stage's detail.
#include <cstdint>

#include "engine/nodes/Node.h"

class AnimateNode;
struct RedInfo;

namespace battle {
class ChibiMap;
}  // namespace battle
namespace engine {
class AnimationManager;
class Image;
class Sprite;
class Touch;
}  // namespace engine

class RedBattleCell : public engine::Node {
  public:
    static constexpr int kShipZ = 2;
    static constexpr int kSelectZ = 1;
    static constexpr int kHeadZ = 3;
    static constexpr int kBuffZ = 4;

    // Null when the stage's ship animation cannot be built.
    static RedBattleCell* createRedBattleCell(int id);
    ~RedBattleCell() override;

    bool initRedBattleCell(int id);
    // Redraws the ship from the live stage of that id (none: unchanged).
    void updateCell(int id);
    // The same with the live stage of that id already found (or null).
    void updateCell(int id, const RedInfo* stage);
    // Mirrors the ship and renews the hit-test image.
    void setFlipX(bool flip);
    // Renders the ship off-screen for the pixel hit test.
    void cacheImageAlphaInfo();
    // Runs the node's loop of that name unless it is the one running.
    static void runLoop(AnimateNode* node, const char* sequence);
    // The same with the node's animation manager at hand.
    static void runLoop(AnimateNode* node, engine::AnimationManager* manager, const char* sequence);
    // Hides the enemy preview and the buff, shows them again after delay.
    void showBuffAnimate(float delay);

    bool isTouchInside(engine::Touch* touch) override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    int getId() const { return _id; }
    int getState() const { return _state; }
    AnimateNode* getShip() const { return _ship; }
    AnimateNode* getSelectMark() const { return _selectMark; }
    engine::Sprite* getBuffIcon() const { return _buffIcon; }
    engine::Node* getHeadNode() const { return _headNode; }
    engine::Sprite* getHeadSprite() const { return _headSprite; }
    engine::Sprite* getFrameSprite() const { return _frameSprite; }
    const engine::Image* getAlphaImage() const { return _alphaImage; }

  protected:
    RedBattleCell() = default;

  private:
    void showLeader(const battle::ChibiMap& info, const engine::Size& size);
    void showBuff(const battle::ChibiMap& info, const engine::Size& size);
    engine::Image* _alphaImage = nullptr;  // owned
    AnimateNode* _ship = nullptr;
    engine::AnimationManager* _shipManager = nullptr;  // the ship's, for its loops
    AnimateNode* _selectMark = nullptr;
    engine::Sprite* _buffIcon = nullptr;
    engine::Node* _headNode = nullptr;
    engine::Sprite* _headSprite = nullptr;
    engine::Sprite* _frameSprite = nullptr;
    int _state = 0;
    int _id = 0;
};
