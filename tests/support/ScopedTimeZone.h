#pragma once
// Sets the process time zone (TZ) for a test and puts the old one back, or
// unsets it again, when the object goes out of scope.
#include <stdlib.h>
#include <time.h>

#include <string>

namespace ZovTest {

class ScopedTimeZone {
  public:
    ScopedTimeZone() {
        if (const char* old = getenv("TZ")) {
            m_had = true;
            m_old = old;
        }
    }
    ~ScopedTimeZone() {
        if (m_had) {
            setenv("TZ", m_old.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

    // A POSIX TZ text such as "UTC" or "CST-8".
    void set(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }

  private:
    bool m_had = false;
    std::string m_old;
};

}  // namespace ZovTest
