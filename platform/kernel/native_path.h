// Path helpers shared inside the kernel: DOS <-> Linux mapping as std::string.
#pragma once

#include <string>
#include <string_view>

namespace kernel_path {

// "C:\\DIR\\A.TXT" -> "/DIR/A.TXT"; relative paths stay relative; "" and "C:" -> ".".
std::string dos_to_native(std::string_view dos);
// "/dir/a.txt" -> "C:\\dir\\a.txt"; relative paths only swap their slashes.
std::string native_to_dos(std::string_view native);
// Replaces each component that does not exist as spelled by the directory entry that
// matches it ignoring case; stops at the first component that matches nothing.
std::string resolve_existing_case(const std::string& native);
std::string dos_to_existing_native(const char* dos);
// An absolute Linux path: relative ones are taken from the current directory.
std::string absolute_native(const std::string& native);
// The program's own file and its directory (with a trailing '/').
const std::string& program_path();
std::string program_directory();
// Copies `text` into a C buffer of `size` bytes; the length, or 0 when it does not fit.
int copy_out(const std::string& text, char* buffer, int size);

}  // namespace kernel_path
