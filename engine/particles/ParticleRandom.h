#pragma once
// The particle system's own generator, so that a seed gives the same
// particles on every machine and nothing else shares its sequence
// (xorshift32; a seed of 0 is taken as 1).
#include <cstdint>

namespace engine {

class ParticleRandom {
  public:
    explicit ParticleRandom(uint32_t seed = 1) { setSeed(seed); }
    void setSeed(uint32_t seed) { m_state = seed == 0 ? 1u : seed; }
    uint32_t next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    // Uniform in [0, 1).
    float uniform() { return static_cast<float>(next() >> 8) / 16777216.0f; }
    // Uniform in [-1, 1).
    float minus1To1() { return uniform() * 2.0f - 1.0f; }

  private:
    uint32_t m_state = 1;
};

}  // namespace engine
