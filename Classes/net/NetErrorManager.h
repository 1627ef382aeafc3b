#pragma once
// The pending requests behind the wait overlay. Here only its per-frame check;
// the requests and the overlay come with their feature.
#include "Singleton.h"

class NetErrorManager : public Zov::Singleton<NetErrorManager> {
  public:
    // Resends an overdue leave-map request; nothing is tracked yet.
    void checkOverTimeMsg() {}
};
