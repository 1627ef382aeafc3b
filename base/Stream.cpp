#include "Stream.h"

// Stream is abstract with inline defaults; this unit anchors nothing further.
