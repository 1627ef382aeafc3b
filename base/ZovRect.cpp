#include "ZovRect.h"

const ZovRect ZovRect::NULLRECT(0.0f, 0.0f, 0.0f, 0.0f);
