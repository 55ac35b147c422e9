// The file listing of LB_DIR / CB_DIR / DlgDirList: the entries of a directory
// that match a DOS file pattern, as the list shows them.
#pragma once

#include <string>
#include <vector>

#include "user/user.h"

namespace controls {

// `request` is a DOS path with an optional pattern ("C:\\WORK\\*.TXT", "*.*", "A?.DOC");
// a request naming a directory lists all of it. Files come as their names, directories
// as "[name]" ("[..]" for the parent), drives as "[-c-]". Empty when the directory
// does not exist.
std::vector<std::string> list_directory_entries(UINT attributes, const char* request);
// Order of a sorted listing: files, "[..]", directories, drives; each group
// alphabetically ignoring case. <0, 0, >0 as strcmp.
int compare_directory_entries(const std::string& a, const std::string& b);
// Whether `name` matches the DOS pattern ('*', '?', "*.*" matches every name).
bool dos_pattern_matches(const std::string& pattern, const std::string& name);

}  // namespace controls
