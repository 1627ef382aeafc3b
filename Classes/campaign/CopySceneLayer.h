#pragma once
// The chapter map: a chapter drawn as a vertically scrolling map read from
// its tile map (backgrounds, one building and stage node per stage, dotted
// path lines between stages), the progress on it, and the one-time
// animations after a battle or on a chapter's first showing. The tile map is
// only read, never drawn.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/nodes/Layer.h"

class CopySceneCell;

namespace engine {
class SpriteBatchNode;
class TMXMapInfo;
class TMXObjectGroup;
class Touch;
}  // namespace engine

class CopySceneLayer : public engine::Layer {
  public:
    static constexpr float kMapWidth = 640.0f;
    static constexpr float kMapHeight = 1500.0f;
    static constexpr float kViewHeight = 865.0f;              // 960 less the bottom bar of 95
    static constexpr float kTopY = kViewHeight - kMapHeight;  // -635: the map's top shown
    static constexpr int kBuildingsZ = 999;
    static constexpr int kDotsZ = 998;
    static constexpr int kFirstBackgroundZ = 5;

    static CopySceneLayer* create();
    ~CopySceneLayer() override;
    bool init() override;

    // Rebuilds the map of that chapter and plays what its progress asks for.
    void showCopyLayer(int32_t chapter, bool unused);
    // The stage node of that stage, or null.
    CopySceneCell* getCopySceneCell(int32_t stage) const;
    // The friend race panel when a race arrived for this chapter.
    void showCopyCompetition();
    // The chapter cleared: the race result or the chapter-cleared panel.
    void showNextMapLayer();

    // Centres the view between two stages' positions (b 0: on a alone).
    void scrollToPassMid(int32_t a, int32_t b);
    // Lights the dots of the line from a to b.
    void showPathLine(int32_t a, int32_t b);
    void deaccelerateScrolling(float dt);

    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;
    void visit() override;

    int32_t getChapter() const { return _chapter; }
    engine::Layer* getContentLayer() const { return _contentLayer; }
    engine::Layer* getBuildingsLayer() const { return _buildingsLayer; }
    // The dots' batch on "images/dian-a.pkm", or a plain node holding them
    // when that texture is missing.
    engine::Node* getDotsBatch() const { return _dotsBatch; }
    // Line name ("from-to") → its dots' tags in point order.
    const std::map<std::string, std::vector<uint32_t>>& getPathLines() const { return _pathLines; }
    const engine::Size& getClipSize() const { return _clipSize; }
    bool isClipOn() const { return _clipOn; }
    float getVelocity() const { return _velocity; }

  protected:
    CopySceneLayer() = default;

  private:
    // The steps of loadCopyInfo, one per object group of the chapter's map.
    void placeBackgrounds(const engine::TMXMapInfo& map, const engine::TMXObjectGroup& group,
                          bool debugLines);
    void placeStages(const engine::TMXMapInfo& map, const engine::TMXObjectGroup& group, int32_t chapter,
                     bool hidden);
    void placePathDots(const engine::TMXObjectGroup& group, bool hidden, bool debugLines);

    void loadCopyInfo(int32_t chapter, bool hidden);
    void loadBackgrounds(const void* group);
    void updateNormalState();
    void updateCopyLayer(int32_t state);
    void updateNewChapter();
    float openNewPass(int32_t a, int32_t b, float t);
    float showUnOpenLine(int32_t a, int32_t b, float t);
    void scrollTopDown(float t);
    void lockEvents(float t);
    void setContentY(float y);

    engine::Vec2 _lastTouch;
    int32_t _chapter = 0;
    engine::Layer* _contentLayer = nullptr;
    engine::Layer* _buildingsLayer = nullptr;
    engine::Node* _dotsBatch = nullptr;
    std::map<std::string, std::vector<uint32_t>> _pathLines;
    std::map<uint32_t, engine::Vec2> _stagePositions;
    std::string _dimDotFrame;
    std::string _litDotFrame;
    bool _clipOn = false;
    engine::Size _clipSize;
    bool _moved = false;
    float _velocity = 0.0f;
};
