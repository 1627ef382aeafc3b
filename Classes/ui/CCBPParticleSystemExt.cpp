/*
 * Creates particle emitters for the layout reader and switches their emission on and off.
 */
#include "CCBPParticleSystemExt.h"

CCBPParticleSystemExt* CCBPParticleSystemExt::create() {
    CCBPParticleSystemExt* node = new CCBPParticleSystemExt();
    // A failed emitter is not in the pool yet, so it is deleted directly.
    if (!node->initWithTotalParticles(DEFAULT_TOTAL_PARTICLES)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

void CCBPParticleSystemExt::setActive(bool active) {
    // Without this test, setting true again would restart a running emitter.
    if (active == isActive()) {
        return;
    }
    if (active) {
        resetSystem();
    } else {
        stopSystem();
    }
}

ParticleSystemExtLoader* ParticleSystemExtLoader::loader() {
    ParticleSystemExtLoader* made = new ParticleSystemExtLoader();
    made->autorelease();
    return made;
}

engine::Node* ParticleSystemExtLoader::createNodeInstance(engine::Node*, engine::LayoutReader*) {
    return CCBPParticleSystemExt::create();
}
