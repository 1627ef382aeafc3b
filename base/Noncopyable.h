#pragma once

namespace Zov {

// Base of classes whose objects own a thread, a lock or a descriptor and so must
// never be copied.
class Noncopyable {
  protected:
    Noncopyable() = default;
    ~Noncopyable() = default;

  public:
    Noncopyable(const Noncopyable&) = delete;
    Noncopyable& operator=(const Noncopyable&) = delete;
};

}  // namespace Zov
