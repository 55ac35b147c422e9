// Reaching a dialog's items by id: text, numbers, check marks, messages, file lists.
#include <cstring>
#include <string>

#include "kernel/kernel.h"
#include "user/controls/controls.h"
#include "user/dialogs/dialog.h"

// Reaches the controls of a dialog through their numeric ids and fills or reads them as text,
// numbers, check marks and file lists. The helpers that take an item id go through this lookup,
// directly or by way of one another, and then talk to the control by messages or window text. It
// walks the direct children in sibling order and compares 16 bits, so the first of two equal ids
// wins and an id of -1 matches 0xFFFF. A missing item is harmless to the setters and reads as 0 or
// empty text. DlgDirList also changes the current directory, which stays changed afterwards.
HWND GetDlgItem(HWND dialog, int id) {
    if (!IsWindow(dialog)) return 0;
    for (HWND w = GetWindow(dialog, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if (GetWindowWord(w, GWW_ID) == (WORD)id) return w;
    return 0;
}

// The 0 for an invalid handle looks the same as a control whose id is 0.
int GetDlgCtrlID(HWND window) { return IsWindow(window) ? GetWindowWord(window, GWW_ID) : 0; }

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(dialog, id);
    // A missing item gives 0, which a caller can't tell from a control that answered 0.
    return item ? SendMessage(item, message, wParam, lParam) : 0;
}

void SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    if (HWND item = GetDlgItem(dialog, id)) SetWindowText(item, text ? text : "");
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
    HWND item = GetDlgItem(dialog, id);
    if (!item) {
        // A missing item still leaves a terminated, empty string, so callers such as GetDlgItemInt
        // can parse the buffer either way.
        if (buffer && size > 0) buffer[0] = '\0';
        return 0;
    }
    return GetWindowText(item, buffer, size);
}

void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed) {
    // The longest 32-bit value, "-2147483648", takes 11 characters and a terminator, so 16 bytes
    // are enough.
    char text[16];
    wsprintf(text, is_signed ? "%d" : "%u", value);
    SetDlgItemText(dialog, id, text);
}

namespace {

// Leading spaces, an optional minus sign (signed only), then digits to the end.
bool parse_number(const std::string& text, bool is_signed, long* value) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    // In unsigned mode the minus is not consumed, so "-5" fails below as a non-digit.
    bool negative = is_signed && i < text.size() && text[i] == '-';
    if (negative) ++i;
    // Rejects an empty text, one of spaces only, and a lone "-".
    if (i >= text.size()) return false;
    long v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
        // Checking after each digit keeps v small: it never passes 655359 (65535 * 10 + 9) before
        // the loop gives up, so long digit strings can't overflow it.
        if (v > 65535) return false;
    }
    v = negative ? -v : v;
    // The cap above is the unsigned range; signed values are narrowed here. "40000" passes
    // unsigned but fails signed, while "-32768" is accepted.
    if (is_signed && (v < -32768 || v > 32767)) return false;
    *value = v;
    return true;
}

}  // namespace

// Returns 0 both for the text "0" and for text that doesn't parse, so only *translated tells them
// apart. Trailing characters count as failure, even a space: "12 " is not translated.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL is_signed) {
    char text[64] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    long value = 0;
    bool ok = parse_number(text, is_signed, &value);
    if (translated) *translated = ok;
    return ok ? (UINT)value : 0;
}

void CheckDlgButton(HWND dialog, int id, UINT check) { SendDlgItemMessage(dialog, id, BM_SETCHECK, check, 0); }

UINT IsDlgButtonChecked(HWND dialog, int id) { return (UINT)SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0); }

// Works on the inclusive id range, not on WS_GROUP. Ids without a control are passed over, and a
// check_id outside the range clears every button in it.
void CheckRadioButton(HWND dialog, int first_id, int last_id, int check_id) {
    for (int id = first_id; id <= last_id; ++id) CheckDlgButton(dialog, id, id == check_id ? BST_CHECKED : BST_UNCHECKED);
}

// ---- File lists ----------------------------------------------------------------------------

namespace {

// Splits "DIR\\*.TXT" into the directory to enter and the pattern to list.
void split_directory(const std::string& request, std::string* directory, std::string* pattern) {
    // The last separator decides: "DATA\*.TXT" gives "DATA" and "*.TXT". A colon stays with the
    // drive, so "A:*.C" gives "A:" and "*.C", and a separator in first place is kept as the root
    // directory.
    size_t cut = request.find_last_of("\\/:");
    if (cut == std::string::npos) {
        // An empty directory tells DlgDirList to stay where it is.
        directory->clear();
        *pattern = request;
        return;
    }
    *directory = request.substr(0, request[cut] == ':' ? cut + 1 : (cut == 0 ? 1 : cut));
    *pattern = request.substr(cut + 1);
}

}  // namespace

int DlgDirList(HWND dialog, LPSTR path_pattern, int list_id, int static_id, UINT attributes) {
    // This is a copy, because path_pattern itself is overwritten further down.
    std::string request = path_pattern && *path_pattern ? path_pattern : "*.*";
    std::string directory, pattern;
    split_directory(request, &directory, &pattern);
    if (pattern.empty()) pattern = "*.*";
    // Must come before the list is filled, since the pattern passed on has lost its directory. On
    // failure the list, the label and the caller's buffer are still untouched.
    if (!directory.empty() && platform_chdir(directory.c_str()) != 0) return FALSE;
    // The caller gets back only the pattern: "DATA\*.TXT" becomes "*.TXT".
    if (path_pattern) lstrcpy(path_pattern, pattern.c_str());
    if (HWND list = GetDlgItem(dialog, list_id)) {
        SendMessage(list, LB_RESETCONTENT, 0, 0);
        // The message is sent, not posted, because it carries a pointer into the local pattern;
        // DDL_POSTMSGS is therefore masked out of the attributes.
        SendMessage(list, LB_DIR, attributes & ~DDL_POSTMSGS, platform_pointer_to_lparam(pattern.c_str()));
    }
    // A static_id of 0 means there is no label to update. The directory is read after the change
    // above, so the label shows where the listing was made.
    if (static_id) {
        char cwd[260] = "";
        platform_getcwd(cwd, sizeof cwd);
        SetDlgItemText(dialog, static_id, cwd);
    }
    return TRUE;
}

// TRUE means the selection is a directory or drive. FALSE covers both a file name and no
// selection; an empty path marks the latter.
BOOL DlgDirSelect(HWND dialog, LPSTR path, int list_id) {
    HWND list = GetDlgItem(dialog, list_id);
    // The cast to 16 bits turns an LB_ERR of 0xFFFF into -1, so one sign test covers it.
    int index = list ? (int)(int16_t)SendMessage(list, LB_GETCURSEL, 0, 0) : -1;
    if (!path) return FALSE;
    path[0] = '\0';
    if (index < 0) return FALSE;
    int length = (int)(int16_t)SendMessage(list, LB_GETTEXTLEN, index, 0);
    if (length <= 0) return FALSE;
    std::string text(length + 1, '\0');
    SendMessage(list, LB_GETTEXT, index, platform_pointer_to_lparam(text.data()));
    // Drops the terminator from the string's length; otherwise back() would be '\0' and the
    // closing bracket would never be seen.
    text.resize(std::strlen(text.c_str()));
    bool bracketed = text.size() >= 2 && text.front() == '[' && text.back() == ']';
    if (!bracketed) {
        lstrcpy(path, text.c_str());
        return FALSE;
    }
    std::string inner = text.substr(1, text.size() - 2);
    // "[-a-]" becomes "a:" and "[SUB]" becomes "SUB\", so a caller can append a pattern directly
    // to either.
    if (inner.size() == 3 && inner[0] == '-' && inner[2] == '-')
        inner = std::string(1, inner[1]) + ":";
    else
        inner += "\\";
    lstrcpy(path, inner.c_str());
    return TRUE;
}
