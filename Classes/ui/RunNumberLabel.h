#pragma once
// The counting number label of layout files (class name "RunNumberLabel"): it
// counts from one integer to another over a given time, one step a frame
// while started, drawn as a TrueType label (kind 0) or as a character-atlas
// label of the ten digit glyphs "0" ... "9" in one row (kind 1); other kinds
// count and draw nothing. Main thread only.
#include "engine/layout/NodeLoader.h"
#include "engine/nodes/Node.h"

namespace engine {
class LabelAtlas;
class LabelTTF;
}  // namespace engine

class RunNumberLabel : public engine::Node {
  public:
    static constexpr int KIND_TTF = 0;
    static constexpr int KIND_ATLAS = 1;

    struct RunNumInfo {
        int from = 0;
        int to = 0;
        float duration = 0.0f;             // seconds
        int kind = KIND_TTF;               // 0 TrueType, 1 character atlas, other nothing drawn
        const char* fontName = nullptr;    // kind 0
        float fontSize = 0.0f;             // kind 0
        const char* atlasText = nullptr;   // kind 1: the atlas label's first text
        const char* atlasImage = nullptr;  // kind 1: the digit glyphs image
    };

    // A label with the construction values (0 to 1 over 3 s, kind 0) and no
    // child label; null when init fails.
    static RunNumberLabel* create();
    // A label set up with `info`; null when init fails.
    static RunNumberLabel* create(const RunNumInfo& info);

    // Takes the numbers, time and kind, shows the first number and makes the
    // kind's label when there is none yet (an existing one keeps its text
    // until the next step). Always true.
    using engine::Node::init;
    virtual bool init(const RunNumInfo& info);
    // One frame of counting: past the time the last number shows and the
    // counting ends.
    virtual void step(float dt);

    // Runs init again with new values.
    void setRunInfo(const RunNumInfo& info) { init(info); }
    // Steps on every frame until the end (or stop).
    void start();
    void stop();
    // Shows the last number at once and stops counting.
    void terminal();

    int getFrom() const { return _from; }
    int getTo() const { return _to; }
    float getDuration() const { return _duration; }
    float getElapsed() const { return _elapsed; }
    int getKind() const { return _kind; }
    engine::LabelAtlas* getAtlasLabel() const { return _atlasLabel; }
    engine::LabelTTF* getTtfLabel() const { return _ttfLabel; }

  protected:
    RunNumberLabel() = default;

  private:
    // The number on the label of the current kind.
    void show(int number);

    int _from = 0;
    int _to = 1;
    float _duration = 3.0f;
    float _elapsed = 0.0f;
    int _kind = KIND_TTF;
    engine::LabelAtlas* _atlasLabel = nullptr;  // a child
    engine::LabelTTF* _ttfLabel = nullptr;      // a child
};

// Builds RunNumberLabel nodes for the layout reader. The integer property
// "start" is accepted and ignored; the node's own integers ("tag", "zOrder")
// go to the plain node loader; any other integer is logged as unexpected and
// ignored. Other property types go to the plain node loader.
class RunNumberLabelLoader : public engine::NodeLoader {
  public:
    // A new loader in the autorelease pool.
    static RunNumberLabelLoader* loader();

    bool propertyType(const std::string& name, engine::PropValue::Type* type) const override;
    bool onHandleProp(engine::Node* node, engine::Node* parent, const std::string& name,
                      const engine::PropValue& value, engine::LayoutReader* reader) override;

  protected:
    engine::Node* createNodeInstance(engine::Node* parent, engine::LayoutReader* reader) override;
};
