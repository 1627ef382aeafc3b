#pragma once
// Recording stand-ins for panel classes. A test that must see what the code
// under test asks of a panel writes a subclass of the panel class in the test
// tree that overrides the panel's virtual methods, keeps what they were given
// and calls on to the panel. `addRecording<R>` registers it under the panel
// class's own type name (its base's), so the registry builds it wherever the
// game builds that class; add recordings before the game's makers, since the
// first maker of a name wins.
#include <string>

#include "PanelMakers.h"
#include "TypeLoader.h"
#include "ZovGuiManager.h"

namespace ZovTest {

// Builds a recording subclass R of a panel class for the layout reader.
template <class R>
class RecordingLoader : public TypeLoader {
  public:
    std::string getClassTypename() const override { return R::msClassTypeName; }

  protected:
    engine::Node* createNodeInstance(engine::Node*, engine::LayoutReader*) override;
};

template <class R>
void addRecording(ui::PanelMakers& makers) {
    makers.add(R::msClassTypeName, [] { return static_cast<TypeLoader*>(new RecordingLoader<R>()); });
}

// A recording built directly, as the panel class's own `create` builds it:
// initialised and in the autorelease pool; null when its init fails.
template <class R>
R* make() {
    R* panel = new R();
    if (!panel->init()) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

template <class R>
engine::Node* RecordingLoader<R>::createNodeInstance(engine::Node*, engine::LayoutReader*) {
    return make<R>();
}

// The open panel registered under R's type name when it is an R, else null.
template <class R>
R* recorded() {
    return dynamic_cast<R*>(ZovGuiManager::registry()->getPanel(R::msClassTypeName));
}

}  // namespace ZovTest
