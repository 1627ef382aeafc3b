#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Signal.h"

namespace {

// A signal with three named slots, a, b and c, each connected at its order.
// Before recording, a slot may run an action on the fixture (disconnect one of
// the slots, connect a new one, emit again), so each case is one row.
struct Fixture {
    Zov::Signal<int> signal;
    std::map<std::string, Zov::Connection> connections;
    std::map<std::string, std::function<void(Fixture&)>> actions;
    std::vector<std::string> calls;

    void add(const std::string& name, int order) {
        connections[name] = signal.connect(order, [this, name](int value) {
            auto action = actions.find(name);
            if (action != actions.end()) {
                auto run = action->second;
                actions.erase(action);  // once, so a nested emit ends
                run(*this);
            }
            calls.push_back(name + std::to_string(value));
        });
    }
};

std::string joined(const std::vector<std::string>& calls) {
    std::string out;
    for (const std::string& call : calls) {
        out += (out.empty() ? "" : " ") + call;
    }
    return out;
}

}  // namespace

TEST(Signal, EmitsInOrderAndSurvivesChangesDuringTheEmit) {
    using Action = std::function<void(Fixture&)>;
    const Action none;
    struct Case {
        const char* name;
        int orderA, orderB, orderC;
        const char* actor;  // slot that runs the action before it records
        Action action;
        const char* first;   // calls of the first emit (value 1)
        const char* second;  // calls of the next emit (value 2)
    };
    const Case cases[] = {
        {"connection order among equals", 0, 0, 0, "", none, "a1 b1 c1", "a2 b2 c2"},
        {"explicit order wins over connection order", 2, 1, -1, "", none, "c1 b1 a1", "c2 b2 a2"},
        {"equal orders keep connection order around others", 1, 0, 1, "", none, "b1 a1 c1", "b2 a2 c2"},
        {"a slot disconnects itself", 0, 0, 0, "b", [](Fixture& f) { f.connections["b"].disconnect(); },
         "a1 b1 c1", "a2 c2"},
        {"a slot disconnects a later slot", 0, 0, 0, "a", [](Fixture& f) { f.connections["c"].disconnect(); },
         "a1 b1", "a2 b2"},
        {"a slot disconnects an earlier slot", 0, 0, 0, "c",
         [](Fixture& f) { f.connections["a"].disconnect(); }, "a1 b1 c1", "b2 c2"},
        {"a slot drops its own handle", 0, 0, 0, "a", [](Fixture& f) { f.connections.erase("a"); },
         "a1 b1 c1", "b2 c2"},
        {"a slot disconnects everything", 0, 0, 0, "a", [](Fixture& f) { f.connections.clear(); }, "a1", ""},
        {"a slot connected during an emit waits for the next one", 0, 0, 0, "a",
         [](Fixture& f) { f.add("d", -5); }, "a1 b1 c1", "d2 a2 b2 c2"},
        {"a slot emits again", 0, 0, 0, "b", [](Fixture& f) { f.signal.emit(7); }, "a1 a7 b7 c7 b1 c1",
         "a2 b2 c2"},
        {"a slot emits again after disconnecting a later slot", 0, 0, 0, "b",
         [](Fixture& f) {
             f.connections["c"].disconnect();
             f.signal.emit(7);
         },
         "a1 a7 b7 b1", "a2 b2"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.add("a", c.orderA);
        f.add("b", c.orderB);
        f.add("c", c.orderC);
        if (c.action) {
            f.actions[c.actor] = c.action;
        }
        f.signal.emit(1);
        EXPECT_EQ(c.first, joined(f.calls)) << c.name;
        f.calls.clear();
        f.signal.emit(2);
        EXPECT_EQ(c.second, joined(f.calls)) << c.name;
    }
}

TEST(Signal, ScopedConnectionDisconnectsOnDestructionAndMove) {
    Zov::Signal<const std::string&> signal;
    std::vector<std::string> seen;
    {
        Zov::Connection held = signal.connect([&](const std::string& s) { seen.push_back("held:" + s); });
        EXPECT_TRUE(held.connected());
        EXPECT_EQ(1u, signal.size());
        signal.emit("in");
    }
    EXPECT_EQ(0u, signal.size());
    signal.emit("out");
    EXPECT_EQ((std::vector<std::string>{"held:in"}), seen);

    // Moving hands the slot over once; assigning over a handle drops its slot.
    Zov::Connection first = signal.connect([&](const std::string& s) { seen.push_back("first:" + s); });
    Zov::Connection moved = std::move(first);
    EXPECT_FALSE(first.connected());
    EXPECT_TRUE(moved.connected());
    moved = signal.connect([&](const std::string& s) { seen.push_back("second:" + s); });
    seen.clear();
    signal.emit("x");
    EXPECT_EQ((std::vector<std::string>{"second:x"}), seen);
    EXPECT_EQ(1u, signal.size());
}

TEST(Signal, HandlesOutliveTheirSignalAndAnOwnerMayDieDuringTheEmit) {
    Zov::Connection orphan;
    {
        Zov::Signal<> signal;
        orphan = signal.connect([] {});
        EXPECT_TRUE(orphan.connected());
    }
    EXPECT_FALSE(orphan.connected());
    orphan.disconnect();  // nothing left to drop, and no use of the dead signal

    // A store whose own slot destroys the store: the emit finishes, the later
    // slot is not called.
    struct Store {
        Zov::Signal<int> changed;
    };
    auto store = std::make_unique<Store>();
    int later = 0;
    Zov::Connection killer = store->changed.connect([&](int) { store.reset(); });
    Zov::Connection after = store->changed.connect([&](int) { ++later; });
    store->changed.emit(1);
    EXPECT_EQ(nullptr, store);
    EXPECT_EQ(0, later);
    EXPECT_FALSE(after.connected());
}
