#include "platform/JavaObject.h"

namespace platform {

JavaValue JavaValue::ofBool(bool value) {
    JavaValue v;
    v.type = 'Z';
    v.integer = value ? 1 : 0;
    return v;
}

JavaValue JavaValue::ofInt(int32_t value) {
    JavaValue v;
    v.type = 'I';
    v.integer = value;
    return v;
}

JavaValue JavaValue::ofLong(int64_t value) {
    JavaValue v;
    v.type = 'J';
    v.integer = value;
    return v;
}

JavaValue JavaValue::ofFloat(float value) {
    JavaValue v;
    v.type = 'F';
    v.real = value;
    return v;
}

JavaValue JavaValue::ofDouble(double value) {
    JavaValue v;
    v.type = 'D';
    v.real = value;
    return v;
}

JavaValue JavaValue::ofObject(JavaRef value) {
    JavaValue v;
    v.type = 'L';
    v.object = std::move(value);
    return v;
}

}  // namespace platform
