#pragma once
// A node around an engine control button: a nine-slice normal picture, a
// nine-slice highlighted background and a foreground sprite on top (tag 2).
// Its three touch events (up inside, down, up outside) go to the listener.
// Nothing in the game builds one yet. Main thread only.
#include <string>

#include "TypeLoader.h"
#include "engine/nodes/Node.h"

namespace engine {
class ControlButton;
class Ref;
class Sprite;
}  // namespace engine

class ZovButton;

// The listener of a ZovButton; each operation is handed the button.
class ZovButtonDelegate {
  public:
    virtual ~ZovButtonDelegate() = default;
    // Touch up inside: a click.
    virtual void btnClick(ZovButton*) {}
    virtual void btnClickDown(ZovButton*) {}
    virtual void btnClickUpOutside(ZovButton*) {}
};

class ZovButton : public engine::Node {
  public:
    static constexpr int kForegroundTag = 2;

    // A new, autoreleased button over the three frame names (`init`); null
    // when init fails.
    static ZovButton* create(const std::string& normalFrame, const std::string& highlightedFrame,
                             const std::string& foregroundFrame);
    ~ZovButton() override;

    // When the normal frame exists: the control button over it, sized to its
    // picture, the highlighted frame as its highlighted background, its
    // events wired; then the foreground sprite when that frame exists.
    using engine::Node::init;
    bool init(const std::string& normalFrame, const std::string& highlightedFrame,
              const std::string& foregroundFrame);

    void setDelegate(ZovButtonDelegate* delegate) { _delegate = delegate; }
    ZovButtonDelegate* getDelegate() const { return _delegate; }
    // The foreground sprite takes the texture of the image file; nothing
    // without a foreground.
    void setFgFile(const std::string& imageFile);
    void setFgPosition(const engine::Vec2& position);

    // The control button's events, handed on to the listener.
    void btnClick(engine::Ref* sender, unsigned event);
    void btnClickDown(engine::Ref* sender, unsigned event);
    void btnClickUpOutside(engine::Ref* sender, unsigned event);

    engine::ControlButton* getControlButton() const { return _button; }
    engine::Sprite* getForeground() const;

  protected:
    ZovButton() = default;

  private:
    ZovButtonDelegate* _delegate = nullptr;    // not owned
    engine::ControlButton* _button = nullptr;  // retained, a child
};
