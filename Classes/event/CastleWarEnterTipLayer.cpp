#include "CastleWarEnterTipLayer.h"

#include "CastleWarPopups.h"

CastleWarEnterTipLayer* CastleWarEnterTipLayer::showCastleWarEnterTipLayer(bool notOpen) {
    bool added = false;
    CastleWarEnterTipLayer* tip = castlewar::popupOnTop<CastleWarEnterTipLayer>(&added);
    if (tip != nullptr && added) {
        tip->_image = notOpen ? kNotOpenImage : kTimeImage;
    }
    return tip;
}
