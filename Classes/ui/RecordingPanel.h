#pragma once
// A least panel that keeps the names of the calls made to it, in order, so a
// feature's handlers can be shown reaching it before the panel itself grows.
#include <algorithm>
#include <string>
#include <vector>

#include "CCBIPanel.h"

namespace ui {

class RecordingPanel : public CCBIPanel {
    ZOV_PANEL(RecordingPanel, CCBIPanel)

  public:
    const std::vector<std::string>& getCalls() const { return _calls; }
    int count(const std::string& call) const {
        return static_cast<int>(std::count(_calls.begin(), _calls.end(), call));
    }

  protected:
    void record(const std::string& call) { _calls.push_back(call); }

  private:
    std::vector<std::string> _calls;
};

}  // namespace ui
