#pragma once
// One stage on the chapter map: its building picture (a box picture for a
// one-time box stage), its stars, the level-lock text, the crossed swords on
// the stage to play next, a boss figure and the chapter race's portrait.
#include <cstdint>
#include <string>

#include "engine/nodes/Node.h"

class AnimateNode;

namespace engine {
class Image;
class LabelTTF;
class Sprite;
class Touch;
}  // namespace engine

class CopySceneCell : public engine::Node {
  public:
    static constexpr int kBoxType = 10;  // `FuBen_type` of a one-time box stage

    // Null when the picture cannot be built.
    static CopySceneCell* createSceneCell(int32_t chapter, int32_t stage, const std::string& picture);
    ~CopySceneCell() override;

    bool initSceneCell(int32_t chapter, int32_t stage, const std::string& picture);
    // Shows the stage's record: stars or the level lock, the sword on the
    // frontier, the opened box, and a boss of that unit (0 keeps the one shown).
    void updateCell(int32_t stage, int32_t bossUnit);
    // Runs the count's timeline ("%dstar" animated, else "%dstarcopy") after
    // delay; returns delay plus its run time (delay alone for another count).
    float showStar(int32_t stars, bool animated, float delay);
    // Shows the sword after delay with its sound; returns delay.
    float showSword(float delay);
    engine::Vec2 getStarPosInScreen() const;
    // The race portrait: the stored race's picture, shown one stage beyond
    // the player's first unstarred stage (never on the race's end).
    void showCopyCompetition();
    void showDownloadUserHead();
    // Opaque pixels only; a level lock toasts 10703 and answers false.
    bool isTouchInside(engine::Touch* touch) override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;
    void onExit() override;
    const engine::Image* getHitImage() const { return _hitImage; }
    bool isBoxCopy() const { return _boxStage; }

    void setChapter(int32_t chapter) { _chapter = chapter; }
    int32_t getStage() const { return _stage; }
    engine::Sprite* getPicture() const { return _picture; }
    AnimateNode* getStarNode() const { return _starNode; }
    AnimateNode* getSwordNode() const { return _swordNode; }
    AnimateNode* getBossNode() const { return _bossNode; }
    AnimateNode* getRaceHead() const { return _raceHead; }
    engine::LabelTTF* getLockLabel() const { return _lockLabel; }

  protected:
    CopySceneCell() = default;

  private:
    void cacheImageAlphaInfo();
    void stopObserving();

    engine::Sprite* _picture = nullptr;
    engine::Image* _hitImage = nullptr;  // owned
    AnimateNode* _starNode = nullptr;
    AnimateNode* _swordNode = nullptr;
    AnimateNode* _bossNode = nullptr;
    AnimateNode* _raceHead = nullptr;
    int32_t _stage = 0;
    int32_t _chapter = 0;
    int32_t _creationStage = 0;
    int32_t _bossUnit = 0;
    bool _boxStage = false;
    bool _observing = false;                 // the two notifications reach it
    std::string _pictureName;                // the frame the picture was made with
    engine::LabelTTF* _lockLabel = nullptr;  // retained
};
