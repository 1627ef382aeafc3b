#pragma once
// A still image of the screen for effects that need one: the running scene
// captured into a texture of the window size and kept until released or
// replaced. None of the battle's own effects captures the screen.
#include <map>
#include <string>

#include "Singleton.h"

namespace engine {
class Ref;
class Texture2D;
}  // namespace engine

class UnitAtkEffImage : public Zov::Singleton<UnitAtkEffImage> {
  public:
    UnitAtkEffImage() = default;
    ~UnitAtkEffImage() override;
    UnitAtkEffImage(const UnitAtkEffImage&) = delete;
    UnitAtkEffImage& operator=(const UnitAtkEffImage&) = delete;

    // Draws the running scene into a new texture of the window size and
    // keeps it in place of the previous one; without a running scene (or a
    // window) the previous capture is only released.
    void screenShoot();
    // The kept capture, or null.
    engine::Texture2D* getscreenShoot() const { return _capture; }
    void releaseScreenShoot();

    const std::map<std::string, engine::Ref*>& objects() const { return _objects; }

  private:
    engine::Texture2D* _capture = nullptr;         // retained
    std::map<std::string, engine::Ref*> _objects;  // stays empty
};
