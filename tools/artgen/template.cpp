#include "template.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace artgen {

std::string expand(const std::string& text, const Values& values, std::string* error) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (true) {
        size_t open = text.find("{{", pos);
        if (open == std::string::npos) break;
        size_t close = text.find("}}", open + 2);
        if (close == std::string::npos) break;
        std::string name = text.substr(open + 2, close - open - 2);
        // "name+N" / "name-N" / "name*N" / "name/N": a number value with a constant applied.
        size_t op = name.find_first_of("+-*/", 1);
        std::string base = op == std::string::npos ? name : name.substr(0, op);
        auto found = values.find(base);
        if (found == values.end()) {
            *error = "no value for {{" + name + "}}";
            return text;
        }
        out.append(text, pos, open - pos);
        if (op == std::string::npos) {
            out += found->second;
        } else {
            double a = std::atof(found->second.c_str()), b = std::atof(name.c_str() + op + 1);
            char o = name[op];
            out += format_number(o == '+' ? a + b : o == '-' ? a - b : o == '*' ? a * b : (b != 0 ? a / b : 0));
        }
        pos = close + 2;
    }
    out.append(text, pos, std::string::npos);
    return out;
}

std::string inner_svg(const std::string& text) {
    size_t root = text.find("<svg");
    if (root == std::string::npos) return text;
    size_t start = text.find('>', root);
    size_t end = text.rfind("</svg>");
    if (start == std::string::npos || end == std::string::npos || end < start) return text;
    return text.substr(start + 1, end - start - 1);
}

void parse_assignments(const std::string& list, Values* values) {
    size_t pos = 0;
    while (pos < list.size()) {
        size_t end = list.find(';', pos);
        if (end == std::string::npos) end = list.size();
        std::string item = list.substr(pos, end - pos);
        size_t colon = item.find(':');
        if (colon != std::string::npos) {
            std::string value = item.substr(colon + 1);
            std::replace(value.begin(), value.end(), '~', ' ');  // a blank inside a value
            (*values)[item.substr(0, colon)] = value;
        }
        pos = end + 1;
    }
}

std::string format_number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace artgen
