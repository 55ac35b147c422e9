// Parameterised SVG sources: "{{name}}" placeholders filled from a set of values, and
// the inner content of a drawing for placing it inside another one.
#pragma once

#include <map>
#include <string>

namespace artgen {

using Values = std::map<std::string, std::string>;

// Replaces every "{{name}}" by its value; a name without a value is an error, reported
// through `error` (the text is returned unchanged then).
std::string expand(const std::string& text, const Values& values, std::string* error);

// The drawing between the root <svg ...> tag and </svg>.
std::string inner_svg(const std::string& text);

// "k:v;k:v" (the manifest's set= option) added to `values`; "~" in a value is a blank.
void parse_assignments(const std::string& list, Values* values);

std::string format_number(double value);

}  // namespace artgen
