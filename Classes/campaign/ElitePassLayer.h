#pragma once
// The elite chapters' panel. Least form: it records the chapters it is asked
// to show ("updateLayer 3"); its stage list grows with the campaign.
#include <string>

#include "RecordingPanel.h"

class ElitePassLayer : public ui::RecordingPanel {
    ZOV_PANEL(ElitePassLayer, ui::RecordingPanel)

  public:
    // Shows and redraws that elite chapter.
    void updateLayer(int chapter) { record("updateLayer " + std::to_string(chapter)); }
};
