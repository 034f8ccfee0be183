// How deeply a JSON text nests its arrays and objects, counted without parsing it, so that a file
// nested far deeper than any real one can be refused before anything walks it.
#pragma once

#include <string>

namespace engine {

// The deepest nesting of [ and { outside strings (0 for a plain value). Stops counting past `limit`
// and returns limit + 1.
int jsonDepth(const std::string& text, int limit);

}  // namespace engine
