#pragma once
// Recording stand-ins for the game's panels. A test subclasses a panel class,
// overrides the (virtual) methods it watches to note each call in a CallLog,
// and registers the subclass under the panel's own type name: the registry
// then builds the subclass wherever the game builds that panel, and the typed
// lookups find it, since it keeps its class's type name.
//
//   struct RecordingBag : MonsterBag, ZovTest::CallLog {
//       void updateAfterSell() override { record("updateAfterSell"); }
//   };
//   ZovTest::RecordingPanel<RecordingBag> g_bag;  // at namespace scope
//
// The registrations of a test binary are added to the registry's makers by
// `addRecordingPanels`, before the areas add theirs (the first maker of a
// name wins); the loopback fixtures call it. A test that builds a panel itself
// constructs the subclass with `make`.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "PanelMakers.h"
#include "TypeLoader.h"

namespace ZovTest {

// The calls a recording panel was asked, in order.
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

// A new, initialised, autoreleased R; null when its init fails.
template <class R>
R* make() {
    R* made = new R();
    if (!made->init()) {
        delete made;
        return nullptr;
    }
    made->autorelease();
    return made;
}

// The node loader that builds R where a layout names R's panel class.
template <class R>
class RecordingLoader : public TypeLoader {
  public:
    std::string getClassTypename() const override { return R::msClassTypeName; }

  protected:
    engine::Node* createNodeInstance(engine::Node*, engine::LayoutReader*) override { return make<R>(); }
};

// The recording subclasses registered in this test binary: class name and maker.
inline std::vector<std::pair<std::string, ui::PanelMakers::Maker>>& recordingMakers() {
    static std::vector<std::pair<std::string, ui::PanelMakers::Maker>> makers;
    return makers;
}

// Registers R under its panel class's name (one object at namespace scope).
template <class R>
struct RecordingPanel {
    RecordingPanel() {
        recordingMakers().emplace_back(R::msClassTypeName,
                                       [] { return static_cast<TypeLoader*>(new RecordingLoader<R>()); });
    }
};

// Adds the registered subclasses' makers; call before the areas' makers.
inline void addRecordingPanels(ui::PanelMakers& makers) {
    for (const auto& entry : recordingMakers()) {
        makers.add(entry.first, entry.second);
    }
}

}  // namespace ZovTest
