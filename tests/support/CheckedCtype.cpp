// The C library's digit test, checked. Its argument must be EOF or a value of
// unsigned char: a byte above 127 held in a plain char (a Chinese name) comes
// in negative, which is undefined and which glibc's table happens to answer.
// Linked into a test (or preloaded into a binary), this one ends the process
// with the value it was handed, so such a call shows instead of passing.
// No <ctype.h>: an optimising build would bring its inline definition of
// isdigit along, which this one would then redefine.
#include <stdio.h>
#include <stdlib.h>

extern "C" int isdigit(int c) noexcept {
    if (c != EOF && (c < 0 || c > 255)) {
        fprintf(stderr, "isdigit called with %d: not EOF nor an unsigned char\n", c);
        abort();
    }
    return c >= '0' && c <= '9' ? 1 : 0;
}
