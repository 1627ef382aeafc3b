#pragma once
// A value boxed as an engine object, as the layout reader hands values to
// scripts and event bridges: an integer, a float, a boolean or a text. Each
// getter converts from the kind held (numbers to text in decimal, text to
// numbers as far as it reads as one, else 0).
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class BoxedValue : public Ref {
  public:
    enum class Kind { Int, Float, Bool, String };

    static BoxedValue* create(int value);
    static BoxedValue* create(float value);
    static BoxedValue* create(bool value);
    static BoxedValue* create(const std::string& value);
    static BoxedValue* create(const char* value) {
        return create(std::string(value != nullptr ? value : ""));
    }

    // An integer made in place (on the stack) for a call that reads it there
    // and then: no heap, no pool entry. Whatever keeps a value past the call
    // takes one from `create` instead.
    explicit BoxedValue(int value) : m_int(value) {}

    Kind getKind() const { return m_kind; }
    int getIntValue() const;
    float getFloatValue() const;
    bool getBoolValue() const;
    std::string getStringValue() const;

  private:
    BoxedValue() = default;

    Kind m_kind = Kind::Int;
    int m_int = 0;
    float m_float = 0.0f;
    bool m_bool = false;
    std::string m_text;
};

}  // namespace engine
