#pragma once
// Recording stand-ins for panel classes. A test that must see what the code
// under test asks of a panel writes a subclass of the panel class in the test
// tree that overrides the panel's virtual methods and keeps what they were
// given: typed members for what it was handed, and, where the order of the
// calls matters, a `CallLog`. `addRecording<R>` registers it under the panel
// class's own type name (its base's), so the registry builds it wherever the
// game builds that class and the typed lookups find it; add recordings before
// the game's makers, since the first maker of a name wins.
//
//   struct RecordingBag : MonsterBag, ZovTest::CallLog {
//       void updateAfterSell() override { record("updateAfterSell"); }
//   };
//   ZovTest::addRecording<RecordingBag>(makers);
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "PanelMakers.h"
#include "TypeLoader.h"
#include "ZovGuiManager.h"

namespace ZovTest {

// The calls a recording was asked, in order.
class CallLog {
  public:
    const std::vector<std::string>& getCalls() const { return _calls; }
    int count(const std::string& call) const {
        return static_cast<int>(std::count(_calls.begin(), _calls.end(), call));
    }
    void clearCalls() { _calls.clear(); }

  protected:
    void record(const std::string& call) { _calls.push_back(call); }

  private:
    std::vector<std::string> _calls;
};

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

// A recording built directly, as the panel class's own `create` builds it
// (with the constructor's arguments, if it takes any): initialised and in the
// autorelease pool; null when its init fails.
template <class R, class... Args>
R* make(Args&&... args) {
    R* panel = new R(std::forward<Args>(args)...);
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
