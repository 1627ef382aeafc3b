// The player-property handler's rows of city tribute, bun eating, sign-in, VIP
// and event replies.
#include "PropertyCmdHandler.h"
#include "PropertyMessages.h"
