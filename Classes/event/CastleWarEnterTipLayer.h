#pragma once
// The tip that the castle war is not open. Least form: it keeps the picture
// it shows.
#include <string>

#include "CCBIPanel.h"

class CastleWarEnterTipLayer : public CCBIPanel {
    ZOV_PANEL(CastleWarEnterTipLayer, CCBIPanel)

  public:
    static constexpr const char* kNotOpenImage = "cas_tips_meikai.png";
    static constexpr const char* kTimeImage = "cas_tips_20dian.png";

    // Takes the open tip or creates one; a tip already up stays as it is,
    // otherwise it is centred on the top UI layer with the "not open" picture
    // (true) or the opening-time one (false). Null when it cannot be built.
    static CastleWarEnterTipLayer* showCastleWarEnterTipLayer(bool notOpen);

  protected:
    std::string _image;
};
