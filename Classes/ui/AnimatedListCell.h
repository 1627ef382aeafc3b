#pragma once
// What a list may ask of the animated list cell that wraps its rows (the
// stage list's ChoosePasscellInLayer): lists of other areas build it by its
// class name through the panel registry and reach it through this face.
namespace engine {
class Node;
}

namespace ui {

class AnimatedListCell {
  public:
    virtual ~AnimatedListCell() = default;
    // The row's node, in place of what the cell held.
    virtual void setAniCell(engine::Node* node) = 0;
    virtual engine::Node* getContent() const = 0;
    // A first showing slides the row in after the delay (seconds).
    virtual void setFirstEnter(bool first, float delay) = 0;
};

}  // namespace ui
