#pragma once
// The phone's keys: back asks whether to quit (the quit dialog of type 0),
// menu does nothing. One is made at launch and added to the director's keypad
// dispatcher, where it stays for the life of the process.
#include "engine/core/Ref.h"
#include "engine/input/KeypadDelegate.h"

class PhoneKeypadDelegate : public engine::Ref, public engine::KeypadDelegate {
  public:
    // A new, autoreleased delegate.
    static PhoneKeypadDelegate* create();

    void keyBackClicked() override;
    void keyMenuClicked() override;

  protected:
    PhoneKeypadDelegate() = default;
};
