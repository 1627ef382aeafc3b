#pragma once
// The feature stores' counts as the main job prints them while the game's
// data arrives: one line a store ("cards in MonsterCardManager: 40, bag of
// 60"), read from the store itself each time its signal says it changed and
// printed when the text differs from the last one printed. The stores are
// read only after a signal of theirs, so none is made early.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Signal.h"

namespace host {

class StoreCounts {
  public:
    StoreCounts();
    StoreCounts(const StoreCounts&) = delete;
    StoreCounts& operator=(const StoreCounts&) = delete;

    // Prints the line of each store that signalled since the last call and
    // whose text changed.
    void print(FILE* out);

  private:
    struct Line {
        std::function<std::string()> text;
        bool changed = false;
        std::string printed;
    };
    // Adds a line that is read again after any of the connections' signals.
    size_t add(std::function<std::string()> text);
    void mark(size_t line) { _lines[line].changed = true; }

    std::vector<Line> _lines;
    std::vector<Zov::Connection> _connections;  // dropped before the lines
};

}  // namespace host
