// Error reports: every error, question and notice the program shows.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "windows.h"

#define ERR_LEVEL_PROMPT 10    // OK and Cancel, information icon
#define ERR_LEVEL_QUESTION 32  // Yes, No and Cancel, question icon
#define ERR_LEVEL_FATAL 48     // OK, exclamation icon; closes the window passed
#define ERR_LEVEL_NOTICE 64    // OK, information icon

namespace korvel_err_detail {

// The kind of one report argument: 'n' a number (16 or 32 bits), 's' a string.
template <typename T>
constexpr char kind() {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, char*> || std::is_same_v<D, const char*>) {
        return 's';
    } else {
        static_assert(std::is_integral_v<D> || std::is_enum_v<D>, "a report takes numbers and strings only");
        static_assert(sizeof(D) <= 4, "a report's numbers have 16 or 32 bits");
        return 'n';
    }
}
// A string argument as the user is shown it: a path the program holds in its DOS form
// ("C:\\HOME\\KID\\CARD.VGC") in the desktop's own form (/HOME/KID/CARD.VGC).
std::string shown_text(const char* text);

// One argument held for the report's call (a shown string needs a home of its own).
template <typename T>
struct Held {
    explicit Held(T v) : value(v) {}
    int32_t pass() const { return static_cast<int32_t>(value); }
    T value;
};
template <>
struct Held<const char*> {
    explicit Held(const char* v) : text(shown_text(v)) {}
    const char* pass() const { return text.c_str(); }
    std::string text;
};
template <>
struct Held<char*> : Held<const char*> {
    explicit Held(char* v) : Held<const char*>(v) {}
};

}  // namespace korvel_err_detail

// Set by a run with nobody to answer (the thumbnailer): reports go to stderr only, and
// every question is answered Cancel.
extern BOOL kvNoQuestions;

// The message texts are data of a library a user can replace: `kinds` lists the kind
// of each further argument ('n' number, 's' string), and a text whose conversions ask
// for other arguments is shown as it stands instead of being formatted.
int16_t korvelErrKinds(HWND hwnd, HINSTANCE eInst, int16_t error_level, int string_id, const char* kinds, ...);

// Shows message `string_id` of module `eInst` (0: the program's own module), formatted
// with the further arguments: 16-bit numbers as int, 32-bit numbers as DWORD or LONG,
// strings as LPCSTR. Returns the button pressed; IDCANCEL when the module has no such
// message, so that a prompt repeated until Cancel ends.
namespace korvel_err_detail {
template <typename... Held>
int16_t report(HWND hwnd, HINSTANCE eInst, int16_t error_level, int string_id, const char* kinds, const Held&... held) {
    return korvelErrKinds(hwnd, eInst, error_level, string_id, kinds, held.pass()...);
}
}  // namespace korvel_err_detail

template <typename... Args>
int16_t korvelErr(HWND hwnd, HINSTANCE eInst, int16_t error_level, int string_id, Args... args) {
    static constexpr char kinds[] = {korvel_err_detail::kind<Args>()..., '\0'};
    return korvel_err_detail::report(hwnd, eInst, error_level, string_id, kinds,
                                     korvel_err_detail::Held<std::decay_t<Args>>(args)...);
}

// Whether the conversions of `templ` take exactly the arguments `kinds` lists, in order.
BOOL korvelErrTemplateFits(LPCSTR templ, LPCSTR kinds);
