#pragma once
// The heroes obtained lately, in the order they came, for the new-card display
// after a recruit or a battle. Least form: the queue and its reads; the display
// that takes them one by one grows with it. Main thread.
#include <cstddef>
#include <cstdint>
#include <deque>

#include "Singleton.h"

class NewCardData : public Zov::Singleton<NewCardData> {
  public:
    // Appends a hero's base id.
    void addNewCardID(int baseId) { _ids.push_back(baseId); }
    size_t getNewCardNum() const { return _ids.size(); }
    // The oldest queued id, 0 when none.
    int getFirstNewCardID() const { return _ids.empty() ? 0 : _ids.front(); }
    // The oldest queued id, -1 when none (the battle result's new-hero step).
    int getCardID() const { return _ids.empty() ? -1 : _ids.front(); }
    // Drops the oldest queued id.
    void popNewCardID() {
        if (!_ids.empty()) {
            _ids.pop_front();
        }
    }
    const std::deque<int>& getNewCardIDs() const { return _ids; }
    // Empties the queue (the recruit screens' card display closed).
    void cleanAllCard() { _ids.clear(); }

  private:
    std::deque<int> _ids;
};
