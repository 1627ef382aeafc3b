#include "CastleWarEnterTipLayer.h"

#include "GuiManager.h"

CastleWarEnterTipLayer* CastleWarEnterTipLayer::showCastleWarEnterTipLayer(bool notOpen) {
    bool added = false;
    CastleWarEnterTipLayer* tip =
        GuiManager::instance()->showCentredOnTopLayer<CastleWarEnterTipLayer>(&added);
    if (tip != nullptr && added) {
        tip->_image = notOpen ? kNotOpenImage : kTimeImage;
    }
    return tip;
}
