// Writes a root-only fixture layout: layoutfixture DIRECTORY LAYOUT CLASS [BASE]
// makes DIRECTORY/layout/LAYOUT.ccbi whose root is CLASS built on BASE.
#include <cstdio>

#include "engine/layout/LayoutFixture.h"

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "usage: %s DIRECTORY LAYOUT CLASS [BASE]\n", argv[0]);
        return 2;
    }
    const bool ok = argc == 5 ? engine::LayoutFixture::writeRootOnly(argv[1], argv[2], argv[3], argv[4])
                              : engine::LayoutFixture::writeRootOnly(argv[1], argv[2], argv[3]);
    if (!ok) {
        std::fprintf(stderr, "%s: cannot write layout %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
