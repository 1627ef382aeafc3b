#pragma once
// The heroes obtained lately, in the order the server reported them, for the
// new-card displays after a recruit or a battle: the displays read the head
// and remove it when the player closes it. A hero reported twice stays twice.
// Main thread.
#include <algorithm>
#include <cstddef>
#include <deque>

#include "Singleton.h"

class NewCardData : public Zov::Singleton<NewCardData> {
  public:
    // Appends a hero's base id.
    void addNewCardID(int baseId) { _ids.push_back(baseId); }
    size_t getNewCardNum() const { return _ids.size(); }
    // The oldest queued id, -1 when none.
    int getCardID() const { return _ids.empty() ? -1 : _ids.front(); }
    // Whether the hero is anywhere in the queue.
    bool findCard(int baseId) const { return std::find(_ids.begin(), _ids.end(), baseId) != _ids.end(); }
    // Removes the first entry equal to the id; nothing when absent.
    void cleanCard(int baseId) {
        const auto found = std::find(_ids.begin(), _ids.end(), baseId);
        if (found != _ids.end()) {
            _ids.erase(found);
        }
    }
    const std::deque<int>& getNewCardIDs() const { return _ids; }
    // Empties the queue (the recruit screens' card display closed).
    void cleanAllCard() { _ids.clear(); }

  private:
    std::deque<int> _ids;
};
