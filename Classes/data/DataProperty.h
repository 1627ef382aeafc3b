#pragma once
// A virtual getter and setter over the member m<Name>, the accessor pair the
// player, session and central data declare for each of their plain values.
#define ZOV_DATA_PROPERTY(Type, Name)    \
    virtual Type get##Name() const {     \
        return m##Name;                  \
    }                                    \
    virtual void set##Name(Type value) { \
        m##Name = value;                 \
    }
