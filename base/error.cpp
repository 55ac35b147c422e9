// Error reports: a message of a module's string table, formatted with the caller's
// arguments, in a system-modal box whose buttons and icon follow the report's level.
#include "base/error.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>

#include "base/globals.h"

namespace {

constexpr int kMessageSize = 256;  // 255 characters and the terminator
constexpr UINT kTitleString = 20;

UINT box_style(int16_t level) {
    switch (level) {
    case ERR_LEVEL_PROMPT: return MB_OKCANCEL | MB_ICONINFORMATION | MB_SYSTEMMODAL;
    case ERR_LEVEL_QUESTION: return MB_YESNOCANCEL | MB_ICONQUESTION | MB_SYSTEMMODAL;
    case ERR_LEVEL_FATAL: return MB_OK | MB_ICONEXCLAMATION | MB_SYSTEMMODAL;
    default: return MB_OK | MB_ICONINFORMATION | MB_SYSTEMMODAL;
    }
}

// The kind of argument a conversion letter of wvsprintf reads, 0 for a letter it
// copies as it stands (and so reads nothing).
char conversion_kind(char type) {
    switch (type) {
    case 'd': case 'i': case 'u': case 'x': case 'X': case 'c': return 'n';
    case 's': return 's';
    default: return 0;
    }
}

}  // namespace

std::string korvel_err_detail::shown_text(const char* text) {
    if (!text) return {};
    bool dos_path = std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':' &&
                    (text[2] == '\\' || text[2] == '/');
    char native[2 * _MAX_PATH];
    if (dos_path && platform_dos_to_native(text, native, sizeof native) > 0) return native;
    return text;
}

// Walks the template as wvsprintf does: '%', flags "-0#", width, '.' precision, 'l' or
// 'L', then the type letter; "%%" is a percent sign.
BOOL korvelErrTemplateFits(LPCSTR templ, LPCSTR kinds) {
    if (!templ || !kinds) return FALSE;
    const char* wanted = kinds;
    for (const char* p = templ; *p; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '\0') break;
        if (*p == '%') continue;
        while (*p == '-' || *p == '0' || *p == '#') ++p;
        while (*p >= '0' && *p <= '9') ++p;
        if (*p == '.') {
            ++p;
            while (*p >= '0' && *p <= '9') ++p;
        }
        if (*p == 'l' || *p == 'L') ++p;
        if (*p == '\0') break;
        char kind = conversion_kind(*p);
        if (!kind) continue;
        if (*wanted != kind) return FALSE;
        ++wanted;
    }
    return *wanted == '\0';
}

BOOL kvNoQuestions = FALSE;

int16_t korvelErrKinds(HWND hwnd, HINSTANCE eInst, int16_t error_level, int string_id, const char* kinds, ...) {
    if (!eInst) eInst = hInst;
    int16_t answer = IDCANCEL;
    char templ[kMessageSize];
    if (LoadString(eInst, UINT(string_id), templ, sizeof templ) > 0) {
        // wvsprintf writes up to 1024 bytes; the message is cut to 255 characters after.
        char formatted[1024];
        if (korvelErrTemplateFits(templ, kinds)) {
            va_list args;
            va_start(args, kinds);
            wvsprintf(formatted, templ, args);
            va_end(args);
        } else {
            lstrcpyn(formatted, templ, sizeof formatted);
        }
        formatted[kMessageSize - 1] = '\0';
        char title[kMessageSize];
        bool has_title = LoadString(eInst, kTitleString, title, sizeof title) > 0;
        // The program ends after a fatal report: a terminal or a log keeps the reason too.
        if (error_level == ERR_LEVEL_FATAL || kvNoQuestions) std::fprintf(stderr, "velk: %s\n", formatted);
        // A run with nobody to answer (the thumbnailer) takes every question as Cancel.
        if (!kvNoQuestions)
            answer = int16_t(MessageBox(hwnd, formatted, has_title ? title : nullptr, box_style(error_level)));
    }
    if (error_level == ERR_LEVEL_FATAL) PostMessage(hwnd, WM_CLOSE, 0, 0);
    return answer;
}
