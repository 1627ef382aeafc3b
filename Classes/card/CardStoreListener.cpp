/*
 * Holds the listener in use without owning it, and falls back to a built-in one for null.
 */
#include "CardStoreListener.h"

namespace {
CardStoreListener g_defaults;
CardStoreListener* g_listener = &g_defaults;
}  // namespace

CardStoreListener& cardStoreListener() {
    return *g_listener;
}

void setCardStoreListener(CardStoreListener* listener) {
    g_listener = listener == nullptr ? &g_defaults : listener;
}
