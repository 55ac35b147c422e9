// The list of font faces the text tab offers: the installed TrueType faces less
// a fixed set the program leaves out.
#include <cstring>

#include "memory/mem.h"
#include "text/rkfont.h"

namespace {

// Faces left out by their whole name (letter case matters).
const char* const kExcludedFaces[] = {
    "Harlow",        "CandyBits BT",         "Lucida Handwriting", "CommScript",
    "Coronet Italic", "English157 BT",       "Lucida Casual",      "Lucida Casual Italic",
    "Lucida Console", "Lucida Handwriting Italic", "Lucida Sans Italic", "Lucida Sans",
    "Lucida Sans Unicode", "Coronet",       "Hyena",
};

// Faces left out by how their name begins.
const char* const kExcludedPrefixes[] = {"Signet Roundhand", "OCR", "Marlett", "Phyllis"};

bool starts_with(LPCSTR face, const char* prefix) { return std::strncmp(face, prefix, std::strlen(prefix)) == 0; }

}  // namespace

BOOL rkeFaceOffered(LPCSTR face, int nFontType) {
    if (!(nFontType & TRUETYPE_FONTTYPE)) return FALSE;
    for (const char* prefix : kExcludedPrefixes)
        if (starts_with(face, prefix)) return FALSE;
    for (const char* excluded : kExcludedFaces)
        if (std::strcmp(face, excluded) == 0) return FALSE;
    return TRUE;
}

int CALLBACK EnumAllFaces(const LOGFONT* lpnlf, const TEXTMETRIC* lpntm, int nFontType, LPARAM enumer) {
    auto* list = static_cast<ENUMER*>(platform_lparam_to_pointer(enumer));
    if (!list) return 0;
    char face[RKE_FACE_ENTRY] = {};
    lstrcpyn(face, lpnlf->lfFaceName, RKE_FACE_ENTRY);
    if (!rkeFaceOffered(face, nFontType)) return 1;
    HGLOBAL grown = div_GlobalReAlloc(list->hGMem, DWORD(RKE_FACE_ENTRY) * DWORD(list->nCount + 1), GMEM_MOVEABLE);
    if (!grown) return 0;
    list->hGMem = grown;
    auto* entries = static_cast<char*>(div_GlobalLock(grown));
    if (!entries) return 0;
    std::memcpy(entries + size_t(RKE_FACE_ENTRY) * list->nCount, face, RKE_FACE_ENTRY);
    div_GlobalUnlock(grown);
    list->nCount++;
    return 1;
}
