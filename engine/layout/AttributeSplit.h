#pragma once
// libxml2 checks an element's attributes for duplicates against all earlier
// ones, so one element with n attributes costs n^2 to parse. Before a layout
// file is parsed, a start tag with more than `perElement` attributes is
// rewritten: it keeps the layout's reserved attributes and the first ones,
// and the rest follow, in order and byte for byte, as empty `<attributes>`
// children right after it (a self-closing tag then gets its end tag). The
// reader takes those as more attributes of their parent and checks the names
// for duplicates itself, so every element parses in linear time.
//
// Comments, CDATA sections, processing instructions and end tags are passed
// over; anything the scan does not fully understand (a DOCTYPE, a '<' inside
// a value, a namespace prefix or declaration on a long tag, a tag cut short)
// leaves the text unchanged, and libxml2 then judges it as written.
#include <cstddef>
#include <string>

namespace engine {

constexpr const char* kAttributesElement = "attributes";

// True when the text was rewritten into `out`; false: use the text as it is.
bool splitLongAttributeLists(const char* data, size_t size, size_t perElement, std::string* out);

}  // namespace engine
