// The player-property handler's rows of recruiting, hero exchange and new
// heroes.
#include "PropertyCmdHandler.h"
#include "PropertyMessages.h"
