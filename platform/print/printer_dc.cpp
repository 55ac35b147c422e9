// Printer DCs and their jobs. CreateDC of a printer makes a page DC of the printable
// area at the set-up's paper, orientation and resolution; STARTDOC opens a job,
// NEWFRAME asks the abort procedure (as a spooler would between pages) and encodes the
// finished page, ENDDOC writes the PDF or sends it to CUPS. ABORTDOC, a FALSE from the
// abort procedure or deleting the DC with the document open drop the job: nothing is
// written or sent.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "gdi/device.h"
#include "kernel/kernel.h"
#include "print/destinations.h"
#include "print/pdf_folder.h"
#include "print/pdf_writer.h"
#include "print/print.h"

namespace print {

namespace {

constexpr int kDefaultDpi = 300;
constexpr int kMinDpi = 72;
constexpr int kMaxDpi = 600;  // a 600-dpi letter page is 134 MB of pixels already

struct Job {
    std::string destination;
    bool pdf = true;
    const Paper* paper = nullptr;
    int dpi = kDefaultDpi;
    int sheet_w = 0, sheet_h = 0;
    int offset_x = 0, offset_y = 0;
    int width = 0, height = 0;
    ABORTPROC abort_proc = nullptr;
    bool started = false;
    bool dropped = false;
    std::string title;
    std::string stem;
    PdfWriter pages;
};

std::map<HDC, Job>& jobs() {
    static std::map<HDC, Job> table;
    return table;
}

struct LastOutput {
    bool any = false;
    bool file = false;
    std::string text;
};
LastOutput& last_output() {
    static LastOutput last;
    return last;
}

std::string& pdf_folder_setting() {
    static std::string folder;
    return folder;
}

struct OutputFile {
    int state = PRINT_OUTPUT_NONE;
    std::string path;
    std::string why;
};
OutputFile& output_file() {
    static OutputFile file;
    return file;
}

// The pending output file takes the document whole; false (with the reason kept) when
// it cannot be written.
bool write_output_file(const std::vector<unsigned char>& pdf) {
    OutputFile& out = output_file();
    if (platform_replace_native_file(out.path.c_str(), pdf.data(), DWORD(pdf.size()))) {
        out.state = PRINT_OUTPUT_WRITTEN;
        return true;
    }
    int error = errno;
    out.state = PRINT_OUTPUT_FAILED;
    out.why = error ? std::strerror(error) : "the file cannot be written";
    return false;
}

Job* job_of(HDC dc) {
    auto it = jobs().find(dc);
    return it == jobs().end() ? nullptr : &it->second;
}

// Dots per inch from a set-up's print quality: the symbolic qualities of drivers map
// to 600 (high) or 300 (the others); numbers are kept within what a page can hold.
int dpi_of(int quality) {
    if (quality == DMRES_HIGH) return 600;
    if (quality <= 0) return kDefaultDpi;
    return std::clamp(quality, kMinDpi, kMaxDpi);
}

Margins turned(const Margins& m, bool landscape) {
    if (!landscape) return m;
    // The sheet turned a quarter to the left: its right edge is the top.
    return {m.top, m.right, m.bottom, m.left};
}

void drop(HDC dc, Job& job) {
    job.dropped = true;
    job.started = false;
    job.pages = PdfWriter{};
    device_drop_page_drawing(dc, TRUE);
}

void release_job(HDC dc) { jobs().erase(dc); }

HDC make_printer_dc(LPCSTR /*driver*/, LPCSTR device, LPCSTR /*output*/, const void* init_data) {
    if (!device) return 0;
    std::optional<Destination> dest = find_destination(device);
    if (!dest) return 0;
    const DEVMODE* mode = static_cast<const DEVMODE*>(init_data);
    int paper_code = mode && (mode->dmFields & DM_PAPERSIZE) ? mode->dmPaperSize : DMPAPER_LETTER;
    bool landscape = mode && (mode->dmFields & DM_ORIENTATION) && mode->dmOrientation == DMORIENT_LANDSCAPE;
    int dpi = dpi_of(mode && (mode->dmFields & DM_PRINTQUALITY) ? mode->dmPrintQuality : kDefaultDpi);

    Job job;
    job.destination = dest->name;
    job.pdf = dest->pdf;
    job.paper = &paper_for_code(paper_code);
    job.dpi = dpi;
    double w_in = landscape ? job.paper->height_in : job.paper->width_in;
    double h_in = landscape ? job.paper->width_in : job.paper->height_in;
    job.sheet_w = int(std::lround(w_in * dpi));
    job.sheet_h = int(std::lround(h_in * dpi));
    Margins margins;
    if (!dest->pdf) margins = turned(cups_media_margins(dest->name, *job.paper).value_or(Margins{}), landscape);
    job.offset_x = int(std::lround(margins.left * dpi));
    job.offset_y = int(std::lround(margins.top * dpi));
    job.width = job.sheet_w - job.offset_x - int(std::lround(margins.right * dpi));
    job.height = job.sheet_h - job.offset_y - int(std::lround(margins.bottom * dpi));
    if (job.width <= 0 || job.height <= 0) return 0;

    HDC dc = device_create_printer_page(job.width, job.height, dpi, job.sheet_w, job.sheet_h, job.offset_x,
                                        job.offset_y);
    if (!dc) return 0;
    jobs()[dc] = std::move(job);
    return dc;
}

bool finish(HDC dc, Job& job) {
    job.started = false;
    if (job.pages.page_count() == 0) return true;
    std::vector<unsigned char> pdf = job.pages.finish(job.title);
    job.pages = PdfWriter{};
    LastOutput& last = last_output();
    if (job.pdf && output_file().state == PRINT_OUTPUT_PENDING) {
        if (!write_output_file(pdf)) return false;
        last = {true, true, output_file().path};
    } else if (job.pdf) {
        std::optional<std::string> path =
            save_pdf(documents_folder(pdf_folder_setting()), job.title, job.stem.empty() ? job.title : job.stem, pdf);
        if (!path) return false;
        last = {true, true, *path};
    } else {
        if (!cups_submit_pdf(job.destination, job.title, *job.paper, pdf)) return false;
        last = {true, false, job.destination};
    }
    (void)dc;
    return true;
}

int new_frame(HDC dc, Job& job) {
    if (!job.started) return SP_ERROR;
    if (job.abort_proc && !job.abort_proc(dc, 0)) {
        drop(dc, job);
        return SP_APPABORT;
    }
    const uint32_t* pixels = device_page_pixels(dc);
    if (!pixels || !job.pages.add_page(pixels, job.width, job.height, device_page_stride(dc), job.dpi, job.sheet_w,
                                       job.sheet_h, job.offset_x, job.offset_y)) {
        drop(dc, job);
        return SP_OUTOFDISK;
    }
    device_clear_page(dc);
    return 1;
}

int start_doc(HDC dc, Job& job, const char* name) {
    if (job.started) return SP_ERROR;
    if (job.abort_proc && !job.abort_proc(dc, 0)) return SP_APPABORT;
    job.started = true;
    job.dropped = false;
    job.title = name ? name : "";
    device_drop_page_drawing(dc, FALSE);
    return 1;
}

bool supported(int escape) {
    switch (escape) {
        case NEWFRAME:
        case ABORTDOC:
        case QUERYESCSUPPORT:
        case SETABORTPROC:
        case STARTDOC:
        case ENDDOC:
        case GETPHYSPAGESIZE:
        case GETPRINTINGOFFSET:
            return true;
        default:
            return false;
    }
}

struct Installer {
    Installer() {
        device_set_printer_dc_maker(make_printer_dc);
        device_set_page_release_hook(release_job);
    }
};

}  // namespace

// Makes CreateDC reach the printers; every entry point of this module calls it.
void install() { static Installer installer; }

}  // namespace print

using print::Job;

int Escape(HDC dc, int escape, int count, LPCSTR in, void* out) {
    print::install();
    Job* job = print::job_of(dc);
    if (!job) return escape == QUERYESCSUPPORT ? 0 : SP_ERROR;
    switch (escape) {
        case QUERYESCSUPPORT:
            return in && count >= 2 && print::supported(*reinterpret_cast<const int16_t*>(in)) ? 1 : 0;
        case SETABORTPROC:
            job->abort_proc = reinterpret_cast<ABORTPROC>(const_cast<char*>(in));
            return 1;
        case STARTDOC: {
            std::string name = in ? std::string(in, count > 0 ? strnlen(in, size_t(count)) : strlen(in)) : "";
            return print::start_doc(dc, *job, name.c_str());
        }
        case NEWFRAME:
            return print::new_frame(dc, *job);
        case ENDDOC:
            if (!job->started) return job->dropped ? 1 : SP_ERROR;
            return print::finish(dc, *job) ? 1 : SP_OUTOFDISK;
        case ABORTDOC:
            print::drop(dc, *job);
            return 1;
        case GETPHYSPAGESIZE:
        case GETPRINTINGOFFSET: {
            if (!out) return SP_ERROR;
            bool size = escape == GETPHYSPAGESIZE;
            auto* p = static_cast<POINT*>(out);
            p->x = int16_t(size ? job->sheet_w : job->offset_x);
            p->y = int16_t(size ? job->sheet_h : job->offset_y);
            return 1;
        }
        default:
            return 0;
    }
}

int SetAbortProc(HDC dc, ABORTPROC proc) { return Escape(dc, SETABORTPROC, 0, reinterpret_cast<LPCSTR>(proc), nullptr); }

int StartDoc(HDC dc, const DOCINFO* info) {
    const char* name = info && info->lpszDocName ? info->lpszDocName : "";
    return Escape(dc, STARTDOC, int(strlen(name)), name, nullptr);
}
int StartPage(HDC dc) {
    print::install();
    Job* job = print::job_of(dc);
    return job && job->started ? 1 : SP_ERROR;
}
int EndPage(HDC dc) { return Escape(dc, NEWFRAME, 0, nullptr, nullptr); }
int EndDoc(HDC dc) { return Escape(dc, ENDDOC, 0, nullptr, nullptr); }
int AbortDoc(HDC dc) { return Escape(dc, ABORTDOC, 0, nullptr, nullptr); }

int platform_print_destination_count() {
    print::install();
    return int(print::list_destinations().size());
}

BOOL platform_print_destination_name(int index, LPSTR name, int size) {
    print::install();
    auto list = print::list_destinations();
    if (index < 0 || index >= int(list.size()) || !name || size <= 0) return FALSE;
    std::snprintf(name, size_t(size), "%s", list[size_t(index)].name.c_str());
    return TRUE;
}

int platform_print_default_destination() {
    print::install();
    auto list = print::list_destinations();
    // A print to a given file goes to "Save as PDF", which is always the last.
    if (print::output_file().state == PRINT_OUTPUT_PENDING) return int(list.size()) - 1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].is_default) return int(i);
    return int(list.size()) - 1;
}

void platform_print_set_output_file(LPCSTR native_path) {
    print::OutputFile& out = print::output_file();
    out = print::OutputFile{};
    if (native_path && *native_path) {
        out.state = PRINT_OUTPUT_PENDING;
        out.path = native_path;
    }
}

int platform_print_output_file_state(LPSTR why, int size) {
    const print::OutputFile& out = print::output_file();
    if (why && size > 0) std::snprintf(why, size_t(size), "%s", out.why.c_str());
    return out.state;
}

void platform_print_set_pdf_folder(LPCSTR folder) { print::pdf_folder_setting() = folder ? folder : ""; }

void platform_print_set_file_stem(HDC dc, LPCSTR stem) {
    if (Job* job = print::job_of(dc)) job->stem = stem ? stem : "";
}

BOOL platform_print_last_output(LPSTR text, int size, BOOL* saved_as_file) {
    const auto& last = print::last_output();
    if (!last.any) return FALSE;
    if (text && size > 0) std::snprintf(text, size_t(size), "%s", last.text.c_str());
    if (saved_as_file) *saved_as_file = last.file ? TRUE : FALSE;
    return TRUE;
}
