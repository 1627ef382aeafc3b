#include "ByteBuffer.h"

// The two forms in use, built once here so their code is checked with the library.
template class Zov::ByteBuffer<std::vector<unsigned char>>;
template class Zov::ByteBuffer<std::array<unsigned char, Zov::kPacketBufferSize>>;
