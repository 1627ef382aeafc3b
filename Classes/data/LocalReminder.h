#pragma once
// A local reminder a store wants raised on the device, in one of the two forms
// the platform takes: after a delay, or at a date and time.
#include <string>

struct LocalReminder {
    std::string text;
    long delay = 0;    // seconds from now; 0 means "not scheduled" (ignored for the dated form)
    std::string date;  // "%Y%m%d"; empty for the delayed form
    std::string hour;
    std::string minute;
    int id = 0;

    bool dated() const { return !date.empty(); }
};
