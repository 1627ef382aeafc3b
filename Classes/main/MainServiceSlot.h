#pragma once
// One installed answer of an interface the main screen asks (the shell
// installs them at start-up): the default object until one is installed.
// Not owned. Main thread.
namespace mainscreen {

template <class Interface>
class ServiceSlot {
  public:
    Interface& get() { return _installed != nullptr ? *_installed : _defaults; }
    void set(Interface* installed) { _installed = installed; }

  private:
    Interface _defaults;
    Interface* _installed = nullptr;
};

}  // namespace mainscreen
