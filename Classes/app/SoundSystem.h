#pragma once
// The sound system. The stand-in plays nothing; it counts the frames it renders.
class SoundSystem {
  public:
    // Renders one sound frame.
    void update() { ++_frames; }
    unsigned frames() const { return _frames; }

  private:
    unsigned _frames = 0;
};

// The one sound system, created on first use.
SoundSystem* getSoundSystem();
