#pragma once
// Reads a layout file outside the panel registry: a fresh loader library of
// the engine's classes, the number label, and the caller's loader under the
// caller's class name. Sixteen layouts of the first screens are read from
// "layout/" with their pictures under "images/"; any other file is read with
// the reader's default paths, as the game always has.
#include <string>

namespace engine {
class Node;
class NodeLoader;
}  // namespace engine

class CcbiHelper {
  public:
    // The file's root node (autoreleased), or null. The loader, when given
    // with a class name, is registered for this read only (not taken over).
    static engine::Node* readCCBFile(const std::string& file, const char* className,
                                     engine::NodeLoader* loader);
};
