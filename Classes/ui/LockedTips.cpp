#include "LockedTips.h"

#include <cstdio>

#include "TableCatalogue.h"
#include "mapdata.pb.h"

void LockedTips::setLevel(int level, unsigned int stageId) {
    char text[256];
    if (level > 0) {
        std::snprintf(text, sizeof(text), "等级达到 %d 级解锁", level);
        _text = text;
    } else if (stageId >= 1) {
        // The stage name comes from table data: substituted, never a format.
        _text = "通过  " + tbx::mapdata(stageId).name() + "  可解锁";
    } else {
        _text.clear();
    }
}
