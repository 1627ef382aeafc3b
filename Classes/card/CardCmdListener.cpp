/*
 * Keeps one listener pointer that is never null, falling back to a do-nothing default.
 */
#include "CardCmdListener.h"

namespace {
CardCmdListener g_defaults;
CardCmdListener* g_listener = &g_defaults;
}  // namespace

CardCmdListener& cardCmdListener() {
    return *g_listener;
}

void setCardCmdListener(CardCmdListener* listener) {
    g_listener = listener == nullptr ? &g_defaults : listener;
}
