// The player-property handler's rows of items, equipment, treasures and hero
// growth replies.
#include "PropertyCmdHandler.h"
#include "PropertyMessages.h"
