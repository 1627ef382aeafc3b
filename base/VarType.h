#pragma once
// A value held as text, with lazily parsed numeric forms and a lazily split list
// form. Configuration values, XML attributes and panel parameters travel as
// VarType; maps keyed by it hold servers, zones and URLs.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "StringTok.h"

namespace Zov {

class VarType {
  public:
    VarType();
    VarType(const VarType& other);
    VarType(const char* text);  // null gives the empty text
    VarType(const std::string& text);
    VarType(char c);  // the character's code in decimal
    VarType(int value);
    VarType(unsigned int value);
    VarType(unsigned long long value);
    VarType(const std::string& text, const std::string& separator);
    virtual ~VarType();

    // Copies the text only: the separator returns to ":" and every derived form
    // starts over.
    VarType& operator=(const VarType& other);

    // Empty text, separator ":", caches zero, list and map empty.
    void clear();

    const std::string& str() const { return _text; }
    const char* c_str() const { return _text.c_str(); }
    bool empty() const { return _text.empty(); }
    const std::string& separator() const { return _separator; }
    // Replaces the text, keeping the separator; the cached forms start over.
    void setText(const std::string& text);

    // Numeric forms. Each is parsed on first use and cached while nonzero (a
    // text that reads as 0 is parsed again each time). Integers read like C's
    // atoi/atoll (leading space, a sign, then digits; 0 without digits), but
    // out-of-range texts clamp instead of overflowing.
    operator unsigned char() const;  // the int form's low 8 bits
    operator unsigned int() const;
    operator int() const;
    operator unsigned long long() const;
    operator float() const;

    // The text split at any of the separator characters, empty pieces skipped;
    // each piece has the separator ":". Built on first use.
    operator std::vector<VarType>&();
    operator const std::vector<VarType>&() const;
    const std::vector<VarType>& list() const;

    // Free for callers; nothing in the base library fills it.
    std::map<VarType, VarType>& map() { return _map; }
    const std::map<VarType, VarType>& map() const { return _map; }

    bool operator==(const char* text) const;
    bool operator!=(const char* text) const { return !(*this == text); }
    bool operator==(int value) const;
    bool operator!=(int value) const { return !(*this == value); }

    // A strict weak ordering: two all-digit texts (the empty text counts as 0)
    // compare by numeric value, of any length; two other texts compare byte by
    // byte; an all-digit text orders before any other.
    bool operator<(const VarType& other) const;

  private:
    void resetDerived();
    long long parseInt64() const;

    std::string _text;
    std::string _separator;
    mutable uint64_t _u64 = 0;
    mutable uint32_t _u32 = 0;
    mutable uint16_t _u16 = 0;
    mutable uint8_t _u8 = 0;
    mutable int64_t _i64 = 0;
    mutable int32_t _i32 = 0;
    mutable int16_t _i16 = 0;
    mutable int8_t _i8 = 0;
    mutable float _float = 0.0f;
    mutable double _double = 0.0;
    mutable bool _bool = false;
    mutable std::vector<VarType> _list;
    std::map<VarType, VarType> _map;
};

// Pieces of a VarType's list form carry the separator ":", whatever the
// parent's separator was.
template <>
struct StringTokElement<VarType> {
    static VarType make(const std::string& token) { return VarType(token, ":"); }
};

}  // namespace Zov
