// The program's entry point and the globals of the shell: start-up in its order,
// the window classes and the child screens.
#include "shell/main.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "base/error.h"
#include "chooser/chooser.h"
#include "controls/animbutt.h"
#include "design/design.h"
#include "design/dprint.h"
#include "imaging/bitmap.h"
#include "imaging/dibview.h"
#include "imaging/palette.h"
#include "memory/mem.h"
#include "print/query.h"
#include "print/rkprev.h"
#include "project/load.h"
#include "project/projfile.h"
#include "project/save.h"
#include "project/setup.h"
#include "project/thumb.h"
#include "project/undo.h"
#include "resources/loaddll.h"
#include "resources/texts.h"
#include "shell/handover.h"
#include "shell/init.h"
#include "shell/instance.h"
#include "shell/intro.h"
#include "text/rkfont.h"

int16_t x = 0;
int16_t y = 0;
int16_t wMaxHeightMainWnd = 0;
RECT appWndRect = {0, 0, 0, 0};

HGLOBAL credit_bkg = 0;
HGLOBAL circle_dib = 0;

const char cheatString[] = "brelt";
int16_t cheatInc = 0;
const char versionString[] = "Version 1.012 Sep15 1996";
const char versionTitleBarString[] = "You are running:";

namespace {

constexpr int kMinScreenBits = 8;
constexpr int kErrFewColours = 151;
// The sticker circle's transparent section.
constexpr RECT kTestSection = {0, 0, 32, 32};

enum ClassBrush { kNoBrush, kBlackBrush, kWhiteBrush };

struct ClassEntry {
    LPCSTR name;
    WNDPROC proc;
    BOOL arrow;
    ClassBrush brush;
};

// The shell's own classes; the animated buttons, text statics, the chooser's two
// classes and the design screen's cards, cells and work area are registered by their
// subsystems.
const ClassEntry kClasses[] = {
    {"BACKWND", BackWndProc, FALSE, kBlackBrush},
    {"CREDIT", CreditWndProc, TRUE, kWhiteBrush},
    {"INTRO1", intro1WndProc, TRUE, kBlackBrush},
    {"DESIGN", DesignWndProc, TRUE, kWhiteBrush},
};
// Every class the program registers, for the release at the end.
const LPCSTR kClassNames[] = {"BACKWND",    "CREDIT",      "INTRO1",     RK_TEXT_STATIC_CLASS, ANIM_BUTTON_CLASS,
                              CHOOSER_CLASS, MIDWND_CLASS, "DESIGN"};

HBRUSH class_brush(ClassBrush brush) {
    switch (brush) {
    case kBlackBrush:
        return (HBRUSH)GetStockObject(BLACK_BRUSH);
    case kWhiteBrush:
        return (HBRUSH)GetStockObject(WHITE_BRUSH);
    default:
        return 0;
    }
}

void start_memory_table() {
    sound_open = FALSE;
    windowIsOpen = FALSE;
    init_div_mem_basher();
    div_memmaninfo = tagDIV_MEMMANINFO{};
    mem_bashed = FALSE;
}

void take_program_directory() {
    char path[KV_INI_BUFFER], drive[8], fname[KV_INI_BUFFER], ext[KV_INI_BUFFER];
    GetModuleFileName(hInst, path, sizeof path);
    platform_splitpath(path, drive, kvDir, fname, ext);
    kvDrive = drive[0] ? AnsiUpperChar(drive[0]) : 0;
}

BOOL load_product_libraries() {
    static const char* const kBases[] = {"kv1Velk", "kv2Velk", "kv3Velk", "kv4Velk", "kv5Velk"};
    HINSTANCE* const slots[] = {&p2Instance, &p1Instance, &kv3Instance, &kv4Instance, &kv5Instance};
    char drive[4] = "";
    if (kvDrive) wsprintf(drive, "%c:", char(kvDrive));
    for (int i = 0; i < 5; ++i) {
        char path[KV_INI_BUFFER];
        platform_makepath(path, drive, kvDir, kBases[i], "dll");
        *slots[i] = RkLoadProductLibrary(path);
        if (!*slots[i]) return FALSE;
    }
    return TRUE;
}

BOOL create_main_window() {
    x = int16_t(GetSystemMetrics(SM_CXSCREEN));
    y = int16_t(GetSystemMetrics(SM_CYSCREEN));
    bHackWhite = 0;
    wMaxHeightMainWnd = int16_t(GetSystemMetrics(SM_CYCAPTION) + KV_CLIENT_HEIGHT);
    char title[KV_INI_BUFFER];
    wsprintf(title, "%s", korvelName);
    BOOL large = x > KV_MAIN_WIDTH && y > 480;
    int left = large ? CW_USEDEFAULT : 0, top = large ? CW_USEDEFAULT : 0;
    bkgdWnd = CreateWindow("BACKWND", title, WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, left, top,
                           KV_MAIN_WIDTH, wMaxHeightMainWnd, 0, 0, hInst, nullptr);
    if (!bkgdWnd) return FALSE;
    SetFocus(bkgdWnd);
    return TRUE;
}

void build_palette() {
    HGLOBAL dib = load_dib_resource(p2Instance, "palette");
    hGlobalLogPal = make_logPal(dib);
    dib_pal = make_pal(dib);
    HDC hdc = GetDC(bkgdWnd);
    global_pal = set_system_pal(hdc, dib);
    printer_pal = make_pal(dib);
    set_dib_pal(dib);
    ReleaseDC(bkgdWnd, hdc);
    free_block_or_report(&dib);
}

HWND create_screen(LPCSTR cls, DWORD style, HWND parent, const RECT& r) {
    return CreateWindow(cls, "", WS_CHILD | style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent, 0,
                        hInst, nullptr);
}

void create_screens() {
    GetClientRect(bkgdWnd, &appWndRect);
    chooserWnd = create_screen(CHOOSER_CLASS, WS_CLIPCHILDREN, bkgdWnd, appWndRect);
    // The design screen paints its desk around its children: the work area, rebuilt and
    // shown again while the desk is still to be painted, must not be painted over.
    designWnd = create_screen("DESIGN", WS_CLIPCHILDREN, bkgdWnd, appWndRect);
    creditWnd = create_screen("CREDIT", WS_CLIPCHILDREN, bkgdWnd, appWndRect);
    ShowWindow(creditWnd, SW_HIDE);
    credit_bkg = load_dib_resource(p2Instance, "credit_bkg");
    set_dib_pal(credit_bkg);
}

void load_screens() {
    if (!loadChooserInfo() || !loadDesignInfo() || !loadPreviewInfo() || !init_query_info()) return;
    RECT strip = {chooser_bkg_mid_pt.x, chooser_bkg_mid_pt.y, int16_t(chooser_bkg_mid_pt.x + chooser_bkg_wh.x),
                  int16_t(chooser_bkg_mid_pt.y + chooser_bkg_wh.y)};
    midChooserWnd = create_screen(MIDWND_CLASS, 0, chooserWnd, strip);
    if (CreateChooserButtons(p2Instance)) InitChooserScrollInfo();
}

void prepare_sticker_circle() {
    circle_dib = load_dib_resource(kv5Instance, "test");
    if (!circle_dib) return;
    set_dib_pal(circle_dib);
    RECT section = kTestSection;
    test_dib = get_dib_section(circle_dib, &section);
    if (test_dib)
        TransparentDIB(test_dib, circle_dib, 0, 0, uint8_t(GetNearestPaletteIndex(global_pal, RGB(0, 255, 255))));
}

// Giving up on a missing file clears the master project (its layers released first,
// so that nothing is left locked or leaked) before the program quits.
void clear_master_project_on_give_up() {
    freeMasterProject(masterProject.type);
    std::memset(&masterProject, 0, sizeof masterProject);
}

void quit_on_give_up(int16_t code) { do_quit(code); }

void save_project(int16_t proj_type) { saveKVProject(proj_type); }
void load_project(int16_t proj_type) { loadKVProject(proj_type); }
BOOL ask_save_project(int16_t) { return promptForSave() != KV_SAVE_CANCELLED; }

// Start-up up to the loop; FALSE when the program must end at once. The thumbnailer
// (bQuiet) shows no intro, nor does a start with a project to open (bIntro FALSE):
// that one shows the chooser at once.
BOOL start_up(HINSTANCE hInstance, BOOL bQuiet, BOOL bIntro) {
    kvClosing = 0;
    rkSetGiveUpHandlers(clear_master_project_on_give_up, quit_on_give_up);
    std::srand(unsigned(std::time(nullptr)));
    hInst = hInstance;
    kvStartProject = initProject;
    kvLoadDefaultBackgrounds = loadDefaultBackgrounds;
    kvSaveProject = save_project;
    kvLoadProject = load_project;
    kvAskSaveProject = ask_save_project;
    installHistoryHooks();
    lstrcpy(defaultSaveName, "velk");
    WaitCursor(TRUE);
    take_program_directory();
    ClearSystemPalette();
    if (!load_product_libraries()) return FALSE;
    productLaunching = TRUE;
    if (!init_stuff() || !MenuInit(hInstance)) return FALSE;
    if (!create_main_window()) return FALSE;
    if (screen_bits < kMinScreenBits) {
        korvelErr(bkgdWnd, p2Instance, ERR_LEVEL_FATAL, kErrFewColours);
        return FALSE;
    }
    build_palette();
    WaitCursor(TRUE);
    if (!load_ini()) return FALSE;
    create_screens();
    load_screens();
    SetFocus(bkgdWnd);
    kvMayRunThumbnailer = !bQuiet;
    if (!bQuiet && bIntro) {
        open_intro(hInst);
        play_intro();
    } else if (!bQuiet) {
        startApp();
    }
    shutdown_korvel = FALSE;
    prepare_sticker_circle();
    WaitCursor(FALSE);
    return TRUE;
}

// The command line split into its arguments: blanks separate them, double quotes hold
// blanks, and inside quotes a backslash keeps the next character as it is.
std::vector<std::string> split_command_line(LPCSTR line) {
    std::vector<std::string> args;
    std::string arg;
    bool quoted = false, any = false;
    for (const char* c = line ? line : ""; *c; ++c) {
        if (quoted && *c == '\\' && c[1]) {
            arg += *++c;
        } else if (*c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (*c == ' ' || *c == '\t')) {
            if (any || !arg.empty()) args.push_back(arg);
            arg.clear();
            any = false;
        } else {
            arg += *c;
        }
    }
    if (any || !arg.empty()) args.push_back(arg);
    return args;
}

// "--thumbnail INPUT OUTPUT SIZE": the picture of one project file and the end, with
// no instance claimed (it runs beside the program) and no intro. The paths are the
// desktop's own; the exit status says whether the picture was written.
int run_thumbnailer(HINSTANCE hInstance, const std::vector<std::string>& args) {
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: velk --thumbnail INPUT OUTPUT SIZE\n");
        return 2;
    }
    char input[_MAX_PATH], output[_MAX_PATH];
    char* end = nullptr;
    long size = std::strtol(args[3].c_str(), &end, 10);
    if (!platform_native_to_dos(args[1].c_str(), input, sizeof input) ||
        !platform_native_to_dos(args[2].c_str(), output, sizeof output) || !end || *end || size < 1 || size > 1024) {
        std::fprintf(stderr, "usage: velk --thumbnail INPUT OUTPUT SIZE\n");
        return 2;
    }
    kvNoQuestions = TRUE;
    int result = 1;
    if (start_up(hInstance, TRUE, FALSE)) {
        mossel_kv_running = TRUE;
        result = kvThumbnailFile(input, output, int(size));
        if (result != 0) std::fprintf(stderr, "velk: no picture of %s\n", args[1].c_str());
    }
    masterProjectModified = FALSE;
    freeMasterProject(masterProject.type);
    kvCloseDown();
    return result;
}

// A path of the command line as the running copy or the printer needs it: absolute,
// and with its links resolved where it exists (taken from the current directory of
// the copy that was given it).
std::string absolute_native(const std::string& native) {
    std::error_code failure;
    std::filesystem::path path(native);
    std::filesystem::path real = std::filesystem::canonical(path, failure);
    if (!failure) return real.string();
    std::filesystem::path absolute = std::filesystem::absolute(path, failure);
    return failure ? native : absolute.string();
}

// Where a PDF can go: a file name in a folder that exists. The reason otherwise.
bool output_place_usable(const std::string& output, std::string* why) {
    std::error_code failure;
    std::filesystem::path path(output);
    if (std::filesystem::is_directory(path, failure)) {
        *why = "it is a folder";
        return false;
    }
    if (!std::filesystem::is_directory(path.parent_path(), failure)) {
        *why = "there is no folder " + path.parent_path().string();
        return false;
    }
    return true;
}

// The current project printed as its print button prints it, the print questions of
// diaries, notepads and calendars answered as they open (from today, one sheet).
void print_as_the_print_button_does() {
    int16_t type = masterProject.type;
    do_design_print(0);
    if (type == PROJECT_DIARY)
        do_print_query_diary(0);
    else if (type == PROJECT_NOTEPAD)
        do_print_query_note(0);
    else if (type == PROJECT_CALENDAR)
        do_print_query_calendar(0);
}

// The PDF of the open project into exactly `output`; the exit status.
int print_to_file(const std::string& input, const std::string& output) {
    platform_print_set_output_file(output.c_str());
    print_as_the_print_button_does();
    char why[256] = "";
    int state = platform_print_output_file_state(why, sizeof why);
    platform_print_set_output_file(nullptr);
    if (state == PRINT_OUTPUT_WRITTEN) return 0;
    if (state == PRINT_OUTPUT_FAILED)
        std::fprintf(stderr, "velk: %s cannot be written: %s\n", output.c_str(), why);
    else
        std::fprintf(stderr, "velk: nothing of %s was printed\n", input.c_str());
    return 1;
}

// "--print FILE --to OUT": a saved project printed to the PDF file OUT with no window,
// no instance claimed (it runs beside the program) and no intro: the pages its print
// button gives, every question answered as it opens. A damaged or missing FILE or an
// OUT that cannot be written is said on stderr; 2 for a wrong command, 1 when nothing
// was printed. OUT is replaced only by a complete PDF.
int run_printer(HINSTANCE hInstance, const std::vector<std::string>& args) {
    if (args.size() != 4 || args[2] != "--to" || args[1].empty() || args[3].empty()) {
        std::fprintf(stderr, "usage: velk --print FILE --to OUT.pdf\n");
        return 2;
    }
    std::string input = absolute_native(args[1]), output = absolute_native(args[3]);
    std::error_code failure;
    if (std::filesystem::equivalent(input, output, failure)) {
        // The project would be lost under its own print.
        std::fprintf(stderr, "velk: %s is the project FILE itself; name another OUT.pdf\n", args[3].c_str());
        return 2;
    }
    std::string why;
    if (!output_place_usable(output, &why)) {
        std::fprintf(stderr, "velk: %s cannot be written: %s\n", args[3].c_str(), why.c_str());
        return 1;
    }
    kvNoQuestions = TRUE;
    int result = 1;
    if (start_up(hInstance, TRUE, FALSE)) {
        mossel_kv_running = TRUE;
        if (kvOpenCommandLineProject(input))
            result = print_to_file(args[1], output);
        else
            std::fprintf(stderr, "velk: %s was not printed\n", args[1].c_str());
    }
    masterProjectModified = FALSE;
    freeMasterProject(masterProject.type);
    kvCloseDown();
    return result;
}

// A second copy hands its FILE (or, without one, the wish to come to the front) to the
// copy that runs; the status for WinMain, said on stderr.
int hand_over(const std::string& file, BOOL reached) {
    if (file.empty())
        std::fprintf(stderr, "velk: another copy is already running for this user; it was asked to come to "
                             "the front\n");
    else if (reached)
        std::fprintf(stderr, "velk: another copy is already running for this user; it was handed %s to open\n",
                     file.c_str());
    else
        std::fprintf(stderr, "velk: another copy is running for this user but did not answer; %s was not "
                             "opened\n", file.c_str());
    shutdown_div_mem_basher();
    return file.empty() || reached ? KV_EXIT_HANDED_OVER : KV_EXIT_START_FAILED;
}

}  // namespace

ATOM MenuInit(HINSTANCE hInstance) {
    if (!register_anim_button_classes(hInstance) || !register_chooser_classes(hInstance)) return 0;
    if (!register_design_classes(hInstance)) return 0;
    if (!rkeInitPrevClass(hInstance) || !register_query_classes(hInstance)) return 0;
    ATOM atom = 0;
    for (const ClassEntry& entry : kClasses) {
        WNDCLASS wc{};
        wc.lpfnWndProc = entry.proc;
        wc.hInstance = hInstance;
        wc.hCursor = entry.arrow ? LoadCursor(0, IDC_ARROW) : 0;
        wc.hbrBackground = class_brush(entry.brush);
        wc.lpszClassName = entry.name;
        if (entry.proc == BackWndProc) wc.hIcon = LoadIcon(p2Instance, "KORVEL_ICON");
        atom = RegisterClass(&wc);
        if (!atom) return 0;
    }
    return atom;
}

void kvCloseDown() {
    // An intro still open when the program ends (it ended without the close sequence).
    if (introWnd || hIntroSmacker) kill_intro();
    kvEndProgram();
    if (bkgdWnd) DestroyWindow(bkgdWnd);
    bkgdWnd = chooserWnd = midChooserWnd = designWnd = creditWnd = 0;
    for (LPCSTR name : kClassNames) UnregisterClass(name, hInst);
    for (LPCSTR name : kDesignClassNames) UnregisterClass(name, hInst);
    for (LPCSTR name : {PREVIEW_PARENT_CLASS, PREVIEW_PAGE_CLASS, DIARY_QUERY_CLASS, NOTE_QUERY_CLASS,
                        CALENDAR_QUERY_CLASS})
        UnregisterClass(name, hInst);
}

void startApp() {
    productLaunching = FALSE;
    ShowWindow(chooserWnd, SW_SHOW);
    ShowWindow(midChooserWnd, SW_SHOW);
}

int WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int) {
    start_memory_table();
    SetHandleCount(30);
    std::vector<std::string> args = split_command_line(lpCmdLine);
    if (!args.empty() && args[0] == "--thumbnail") return run_thumbnailer(hInstance, args);
    if (!args.empty() && args[0] == "--print") return run_printer(hInstance, args);
    if (args.size() > 1) {
        std::fprintf(stderr, "velk: only one project FILE can be opened\nUsage: velk [OPTION]... [FILE]\n");
        shutdown_div_mem_basher();
        return 2;
    }
    // "velk FILE": the saved project to open once the program is up, or to hand to the
    // copy that runs already.
    std::string project = args.empty() || args[0].empty() ? std::string() : absolute_native(args[0]);
    BOOL reached = FALSE;
    if (!kvInstanceClaim(project, &reached)) return hand_over(project, reached);
    if (!start_up(hInstance, FALSE, project.empty())) {  // the reason was shown and written to stderr
        kvCloseDown();
        kvInstanceRelease();
        return KV_EXIT_START_FAILED;
    }
    if (kvInstanceHeld()) SetTimer(bkgdWnd, KV_TIMER_INSTANCE, KV_INSTANCE_POLL_MS, nullptr);
    discard_one_mouse_message();
    mossel_kv_running = TRUE;
    if (!project.empty()) kvOpenCommandLineProject(project);
    int result = kvMessageLoop();
    kvInstanceRelease();
    return result;
}
