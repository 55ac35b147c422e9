// velk_album: builds an album's index file and picture library from its list.
#include <cstdio>
#include <string>

#include "album_builder.h"
#include "ne_writer.h"
#include "script.h"

int main(int argc, char** argv) {
    std::string list, abm, dll, depfile;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        std::string* target = a == "--abm" ? &abm : a == "--dll" ? &dll : a == "--depfile" ? &depfile : nullptr;
        if (target && i + 1 < argc) *target = argv[++i];
        else if (!target && list.empty() && !a.empty() && a[0] != '-') list = a;
        else list.clear(), i = argc;
    }
    if (list.empty() || abm.empty() || dll.empty()) {
        std::fprintf(stderr, "usage: velk_album LIST --abm INDEX.abm --dll LIBRARY.dll [--depfile FILE]\n");
        return 2;
    }
    try {
        album::Album built = album::build_album(list, dll);
        std::vector<uint8_t> library = ne_writer::write_library(built.library.module_name, built.library.resources);
        if (library.empty()) script::fail({list, 0}, "the pictures do not fit one library");
        script::write_output(abm, built.index);
        script::write_output(dll, library);
        if (!depfile.empty()) script::write_depfile(depfile, abm);
    } catch (const script::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
