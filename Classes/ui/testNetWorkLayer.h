#pragma once
// A bare network test layer: "start" sends the test packet 2166 once a minute
// with a counter that starts again from 1, "close" takes the layer away.
// Nothing in the game opens it; a debug menu may.
#include <cstdint>

#include "engine/nodes/LayerColor.h"

namespace engine {
class ControlButton;
class Ref;
}  // namespace engine

class testNetWorkLayer : public engine::LayerColor {
  public:
    static testNetWorkLayer* create();
    ~testNetWorkLayer() override;
    bool init() override;

    void onStart(engine::Ref* sender, unsigned event);
    void onClose(engine::Ref* sender, unsigned event);
    // Sends the next test packet.
    void update(float dt) override;

    engine::ControlButton* getStartButton() const { return _start; }
    engine::ControlButton* getCloseButton() const { return _close; }

    static uint32_t s_CmdId;

  protected:
    testNetWorkLayer() = default;

  private:
    engine::ControlButton* _start = nullptr;  // retained
    engine::ControlButton* _close = nullptr;  // retained
};
