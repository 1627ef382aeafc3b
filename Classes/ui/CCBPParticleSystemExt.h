#pragma once
// The particle emitter of layout files (class name "CCParticleSystemQuadExt").
// Least form: the engine's quad particle system; its animatable properties grow
// with the particle system.
#include "engine/layout/NodeLoader.h"
#include "engine/particles/ParticleSystemQuad.h"

class CCBPParticleSystemExt : public engine::ParticleSystemQuad {
  public:
    // A new, initialised, autoreleased node; null when init fails.
    static CCBPParticleSystemExt* create();

    // No effect when the emitter already is in that state; true restarts it
    // (every live particle ends), false stops emitting (live ones run out).
    void setActive(bool active);

  protected:
    CCBPParticleSystemExt() = default;
};

// Builds CCBPParticleSystemExt nodes for the layout reader.
class ParticleSystemExtLoader : public engine::NodeLoader {
  public:
    // A new loader in the autorelease pool.
    static ParticleSystemExtLoader* loader();

  protected:
    engine::Node* createNodeInstance(engine::Node* parent, engine::LayoutReader* reader) override;
};
