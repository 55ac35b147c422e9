// Printer DCs on "Save as PDF" and through CUPS: device caps and escapes, pages into a
// PDF that pdftoppm reads back as the drawn pages, where the PDF is saved (or the one
// file given for it), and jobs that are dropped leaving nothing behind. The CUPS case runs against a private
// scheduler that the test command starts (tests/platform/print/private_cups.sh).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gdi/device.h"
#include "platform/kernel/file_faults.h"
#include "platform/print/destinations.h"
#include "support/picture_compare.h"
#include "tests/platform/print/pdf_pages.h"
#include "windows.h"

namespace fs = std::filesystem;

namespace {

// Each test prints into a fresh home folder.
class Printer : public ::testing::Test {
  protected:
    // The process id in the folder name keeps test runs going on at the same time apart. HOME and
    // XDG_CONFIG_HOME are pointed into the folder so that settings and saved files do not touch
    // the user's own, and a PDF folder set by an earlier test is withdrawn.
    void SetUp() override {
        home = fs::temp_directory_path() / ("velk-print-home-" + std::to_string(::getpid()));
        fs::remove_all(home);
        fs::create_directories(home);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
        platform_print_set_pdf_folder(nullptr);
    }
    // This also runs when an ASSERT has left a test early. Without it, an output file still
    // pending would take the first document of the next test.
    void TearDown() override {
        platform_print_set_output_file(nullptr);
        fs::remove_all(home);
    }

    // The last part of the path is the title that the tests pass to STARTDOC. Its length, 11, is
    // the count given with that escape.
    std::string pdf_folder() const { return (home / "Documents" / "Test Studio").string(); }

    // The default printer's DC with paper, orientation and quality set.
    static HDC printer(int paper, int orientation, int quality, const char* destination = PRINT_PDF_DESTINATION) {
        // Returns 0 when the set-up cannot be made. Otherwise the caller owns just the DC, since
        // both records are freed before returning.
        HGLOBAL mode = 0, names = 0;
        if (!platform_print_make_setup(destination, paper, orientation, 300, &mode, &names)) return 0;
        auto* dm = static_cast<DEVMODE*>(GlobalLock(mode));
        // The quality is written straight into the record, replacing the 300 passed above, so that
        // symbolic and oversized values reach CreateDC unchanged. The symbolic DMRES values are
        // negative and stay so in the 16-bit field.
        dm->dmPrintQuality = int16_t(quality);
        HDC dc = CreateDC(PRINT_PDF_DRIVER, destination, "PDF:", dm);
        // The record stays locked until CreateDC has read it, because dm points into the locked
        // block.
        GlobalUnlock(mode);
        GlobalFree(mode);
        GlobalFree(names);
        return dc;
    }

    // Two pages: a red block top left with a blue bar, then a green disc.
    static void draw_page(HDC dc, int page) {
        // In sheet coordinates, so that printers with other margins show the same sheet.
        int w = GetDeviceCaps(dc, PHYSICALWIDTH), h = GetDeviceCaps(dc, PHYSICALHEIGHT);
        // Device coordinates start at the corner of the printable area. Moving the origin back by
        // the offsets puts 0,0 at the corner of the sheet, and with no margin the shift is zero.
        SetViewportOrg(dc, -GetDeviceCaps(dc, PHYSICALOFFSETX), -GetDeviceCaps(dc, PHYSICALOFFSETY));
        HBRUSH brush = CreateSolidBrush(page == 1 ? RGB(220, 30, 30) : RGB(20, 160, 60));
        HGDIOBJ old = SelectObject(dc, brush);
        if (page == 1) {
            // Positions are fractions of the sheet, so the picture is the same at other
            // resolutions. On a sheet of 850 by 1100 the block runs from 85,110 to 425,366.
            Rectangle(dc, w / 10, h / 10, w / 2, h / 3);
            // On the same 850 by 1100 sheet the bar runs from 425,733 to 765,788. The casts are
            // there because brace initialisation does not accept a narrowing from int.
            RECT bar{int16_t(w / 2), int16_t(h * 2 / 3), int16_t(w - w / 10), int16_t(h * 2 / 3 + h / 20)};
            HBRUSH blue = CreateSolidBrush(RGB(30, 40, 200));
            FillRect(dc, &bar, blue);
            DeleteObject(blue);
        } else {
            Ellipse(dc, w / 4, h / 4, w * 3 / 4, h * 3 / 4);
        }
        // The old brush goes back first, since a brush should not be deleted while it is selected
        // into a DC.
        SelectObject(dc, old);
        DeleteObject(brush);
    }

    // Copies the page as drawn so far, so it has to be called before NEWFRAME sends the page off.
    // The stride is counted in pixels and may be wider than the page, so the pixels are picked row
    // by row and the result has no padding.
    static PngImage snapshot(HDC dc) {
        PngImage image;
        image.width = GetDeviceCaps(dc, HORZRES);
        image.height = GetDeviceCaps(dc, VERTRES);
        const uint32_t* px = device_page_pixels(dc);
        int stride = device_page_stride(dc);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) image.pixels.push_back(px[size_t(y) * stride + x]);
        return image;
    }

    fs::path home;
};

TEST_F(Printer, SaveAsPdfIsTheDefaultWithoutCupsPrinters) {
    int count = platform_print_destination_count();
    ASSERT_GE(count, 1);
    char name[64];
    ASSERT_TRUE(platform_print_destination_name(count - 1, name, sizeof name));
    EXPECT_STREQ(name, PRINT_PDF_DESTINATION);
    // With CUPS printers present another destination may be the default, so this holds just when
    // the PDF entry stands alone. The name checks below have the same condition.
    if (count == 1) EXPECT_EQ(platform_print_default_destination(), 0);

    PRINTDLG pd{};
    pd.lStructSize = 52;
    pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
    ASSERT_TRUE(PrintDlg(&pd));
    ASSERT_NE(pd.hDevMode, HGLOBAL(0));
    ASSERT_NE(pd.hDevNames, HGLOBAL(0));
    ASSERT_NE(pd.hDC, HDC(0));
    auto* names = static_cast<const char*>(GlobalLock(pd.hDevNames));
    // The offsets in DEVNAMES count characters from the start of the block, so they are added to
    // the char pointer and not to the header pointer.
    auto* header = reinterpret_cast<const DEVNAMES*>(names);
    if (count == 1) {
        EXPECT_STREQ(names + header->wDeviceOffset, PRINT_PDF_DESTINATION);
        EXPECT_STREQ(names + header->wDriverOffset, PRINT_PDF_DRIVER);
    }
    GlobalUnlock(pd.hDevNames);
    EXPECT_EQ(GetDeviceCaps(pd.hDC, TECHNOLOGY) & DT_RASPRINTER, DT_RASPRINTER);
    EXPECT_EQ(GetDeviceCaps(pd.hDC, LOGPIXELSX), 300);
    DeleteDC(pd.hDC);
    GlobalFree(pd.hDevMode);
    GlobalFree(pd.hDevNames);

    PRINTDLG again{};
    again.Flags = PD_RETURNDEFAULT;
    // The block is too small for a real record. It is enough that the handle is not zero, because
    // the call must be refused for having been given a record at all.
    again.hDevMode = GlobalAlloc(GMEM_MOVEABLE, 8);
    EXPECT_FALSE(PrintDlg(&again)) << "PD_RETURNDEFAULT wants no records passed in";
    EXPECT_EQ(CommDlgExtendedError(), DWORD(PDERR_RETDEFFAILURE));
    GlobalFree(again.hDevMode);
}

TEST_F(Printer, PagesHaveThePaperOrientationAndResolutionOfTheSetUp) {
    // Sheet sizes are paper size times dpi, rounded. A No. 10 envelope is 9.5 by 4.125 inches, so
    // at 300 dpi in landscape it is 2850 by 1237.5, rounded up to 1238. A DL envelope is 220 by
    // 110 mm, which gives 2598 by 1299. Landscape swaps the sides, as in the 6600 by 5100 Letter
    // row.
    struct Case {
        int paper, orientation, quality;
        int dpi, sheet_w, sheet_h;
    } cases[] = {
        {DMPAPER_LETTER, DMORIENT_PORTRAIT, 300, 300, 2550, 3300},
        {DMPAPER_LETTER, DMORIENT_LANDSCAPE, 600, 600, 6600, 5100},
        {DMPAPER_A4, DMORIENT_PORTRAIT, 300, 300, 2480, 3508},
        {DMPAPER_ENV_10, DMORIENT_LANDSCAPE, 300, 300, 2850, 1238},
        {DMPAPER_ENV_DL, DMORIENT_LANDSCAPE, 300, 300, 2598, 1299},
        {263, DMORIENT_PORTRAIT, 300, 300, 2480, 3508},            // the other A4 code
        {DMPAPER_LETTER, DMORIENT_PORTRAIT, DMRES_HIGH, 600, 5100, 6600},  // symbolic qualities
        {DMPAPER_LETTER, DMORIENT_PORTRAIT, DMRES_DRAFT, 300, 2550, 3300},
        {DMPAPER_LETTER, DMORIENT_PORTRAIT, 2400, 600, 5100, 6600},  // more than a page can hold
    };
    for (const Case& c : cases) {
        HDC dc = printer(c.paper, c.orientation, c.quality);
        ASSERT_NE(dc, HDC(0)) << c.paper;
        // The resolution can differ from the quality asked for: DMRES_HIGH becomes 600,
        // DMRES_DRAFT becomes 300, and 2400 is brought down to 600.
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), c.dpi) << c.paper << " " << c.quality;
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), c.dpi);
        POINT size{}, offset{};
        EXPECT_EQ(Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &size), 1);
        EXPECT_EQ(Escape(dc, GETPRINTINGOFFSET, 0, nullptr, &offset), 1);
        EXPECT_EQ(size.x, c.sheet_w) << c.paper << " " << c.orientation;
        EXPECT_EQ(size.y, c.sheet_h) << c.paper << " " << c.orientation;
        // A PDF has no unprintable margin.
        EXPECT_EQ(offset.x, 0);
        EXPECT_EQ(offset.y, 0);
        // With no margin, the printable width and the physical sheet are the same size.
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.sheet_w);
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), c.sheet_h);
        int16_t esc = NEWFRAME;
        // QUERYESCSUPPORT reads the escape number through the input pointer, and 2 is the size of
        // that 16-bit number in bytes.
        EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, 2, reinterpret_cast<LPCSTR>(&esc), nullptr), 1);
        DeleteDC(dc);
    }
}

TEST_F(Printer, EndDocSavesThePagesAsAPdfNamedAfterTheStemAndDateWithoutOverwriting) {
    if (!pdf_pages::have_rasteriser()) GTEST_SKIP() << "pdftocairo (poppler-utils) is not installed";
    std::vector<PngImage> drawn;
    // The same stem is printed twice on the same day, so the second document meets a name that is
    // already taken and must get a number instead of replacing the first.
    for (int copy = 1; copy <= 2; ++copy) {
        HDC dc = printer(DMPAPER_LETTER, DMORIENT_PORTRAIT, 100);
        ASSERT_NE(dc, HDC(0));
        // The stem belongs to the DC, so it is set again for each copy, before the document
        // starts.
        platform_print_set_file_stem(dc, "Greeting Card");
        ASSERT_GT(Escape(dc, STARTDOC, 11, "Test Studio", nullptr), 0);
        for (int page = 1; page <= 2; ++page) {
            draw_page(dc, page);
            // One set of snapshots is enough, because just the first file is rasterised below.
            if (copy == 1) drawn.push_back(snapshot(dc));
            ASSERT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
        }
        ASSERT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
        DeleteDC(dc);
    }
    char date[16];
    std::time_t now = std::time(nullptr);
    std::strftime(date, sizeof date, "%Y-%m-%d", std::localtime(&now));
    std::string first = pdf_folder() + "/Greeting Card " + date + ".pdf";
    std::string second = pdf_folder() + "/Greeting Card " + date + " (2).pdf";
    // The numbered name sorts first: after the date it goes on with a space, which comes before
    // the full stop of ".pdf".
    EXPECT_EQ(pdf_pages::pdfs_under(pdf_folder()), (std::vector<std::string>{second, first}));  // sorted
    char last[512];
    BOOL file = FALSE;
    // The last output is the file of the second document, under the name it really got.
    ASSERT_TRUE(platform_print_last_output(last, sizeof last, &file));
    EXPECT_TRUE(file);
    EXPECT_EQ(std::string(last), second);

    // Rasterised at the 100 dpi the pages were drawn with, so the two pictures have the same scale
    // and can be compared tile by tile.
    std::vector<PngImage> pages = pdf_pages::rasterise(first, 100);
    // This has to stop the test on a wrong count, since the loop uses the same index for pages and
    // drawn.
    ASSERT_EQ(pages.size(), 2u);
    for (size_t i = 0; i < pages.size(); ++i) {
        pictures::TileComparison cmp = pictures::compare_tiles(pages[i], drawn[i]);
        if (!cmp.passed()) {
            // Both pictures of a failing page are kept outside the test's home, which TearDown
            // removes, so they can be looked at afterwards.
            write_png(("/tmp/velk-print-page" + std::to_string(i + 1) + "-pdf.png").c_str(), pages[i].pixels.data(),
                      pages[i].width, pages[i].height, pages[i].width);
            write_png(("/tmp/velk-print-page" + std::to_string(i + 1) + "-drawn.png").c_str(), drawn[i].pixels.data(),
                      drawn[i].width, drawn[i].height, drawn[i].width);
        }
        EXPECT_TRUE(cmp.passed()) << "page " << i + 1 << ": " << cmp.over.size() << " tiles differ, worst at "
                                  << cmp.worst.left << "," << cmp.worst.top;
    }
}

TEST_F(Printer, AConfiguredFolderTakesThePdfs) {
    std::string folder = (home / "elsewhere").string();
    // The configured folder takes the place of Documents. The title still makes a subfolder in it,
    // as the parent path check below shows.
    platform_print_set_pdf_folder(folder.c_str());
    HDC dc = printer(DMPAPER_A4, DMORIENT_LANDSCAPE, 72);
    platform_print_set_file_stem(dc, "../Envelope");  // never leaves the folder
    ASSERT_GT(Escape(dc, STARTDOC, 11, "Test Studio", nullptr), 0);
    draw_page(dc, 1);
    ASSERT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
    ASSERT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
    DeleteDC(dc);
    auto files = pdf_pages::pdfs_under(folder);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(fs::path(files[0]).parent_path(), fs::path(folder) / "Test Studio");
    // Finding the text at position 0 means that the name starts with it, so the "../" of the stem
    // is gone and the date follows.
    EXPECT_EQ(fs::path(files[0]).filename().string().rfind("Envelope ", 0), 0u) << files[0];
    if (pdf_pages::have_rasteriser()) {
        auto pages = pdf_pages::rasterise(files[0], 72);
        ASSERT_EQ(pages.size(), 1u);
        // A4 is 297 by 210 mm, and at 72 dpi that is 841.9 by 595.3 pixels, rounded to 842 by 595.
        EXPECT_EQ(pages[0].width, 842);  // A4 landscape at 72 dpi
        EXPECT_EQ(pages[0].height, 595);
    }
}

// An abort procedure that returns FALSE tells the printer to drop the job.
BOOL CALLBACK refuse(HDC, int) { return FALSE; }

// Each way of dropping the job comes after a finished page, so there is something that could have
// been saved by mistake.
TEST_F(Printer, DroppedJobsLeaveNoPdfAndDrawNothingMore) {
    enum class How { AbortDoc, AbortProc, DeleteWithDocumentOpen };
    for (How how : {How::AbortDoc, How::AbortProc, How::DeleteWithDocumentOpen}) {
        HDC dc = printer(DMPAPER_LETTER, DMORIENT_PORTRAIT, 72);
        ASSERT_NE(dc, HDC(0));
        ASSERT_GT(Escape(dc, STARTDOC, 11, "Test Studio", nullptr), 0);
        draw_page(dc, 1);
        ASSERT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
        if (how == How::AbortDoc) {
            EXPECT_GT(Escape(dc, ABORTDOC, 0, nullptr, nullptr), 0);
            EXPECT_FALSE(Rectangle(dc, 0, 0, 10, 10)) << "a dropped page draws nothing";
            // The rectangle starts at 0,0 and its black outline would have coloured this pixel, so
            // white shows that it was not drawn.
            EXPECT_EQ(device_page_pixels(dc)[0], 0xFFFFFFu);
        }
        if (how == How::AbortProc) {
            // The procedure is installed after the first page has gone through. It is the next
            // NEWFRAME that asks it, gets FALSE and fails.
            Escape(dc, SETABORTPROC, 0, reinterpret_cast<LPCSTR>(&refuse), nullptr);
            EXPECT_LT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
        }
        // After an abort, ENDDOC must not bring the dropped pages back. Its result is not checked
        // here, just that no file appears. In the third case the document stays open until
        // DeleteDC.
        if (how != How::DeleteWithDocumentOpen) Escape(dc, ENDDOC, 0, nullptr, nullptr);
        DeleteDC(dc);
        // The search goes through the subfolders of Documents too, so a file saved under another
        // title would also be found.
        EXPECT_TRUE(pdf_pages::pdfs_under((home / "Documents").string()).empty()) << int(how);
    }
}

TEST_F(Printer, EscapesOutOfOrderFail) {
    HDC dc = printer(DMPAPER_LETTER, DMORIENT_PORTRAIT, 72);
    EXPECT_LT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0) << "no document yet";
    EXPECT_LT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
    ASSERT_GT(Escape(dc, STARTDOC, 4, "Test", nullptr), 0);
    EXPECT_LT(Escape(dc, STARTDOC, 4, "Test", nullptr), 0) << "one document at a time";
    // This failure comes in the middle of an open document and must not end it: the ENDDOC that
    // follows still succeeds.
    EXPECT_LT(Escape(dc, GETPHYSPAGESIZE, 0, nullptr, nullptr), 0) << "no place for the answer";
    EXPECT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0) << "an empty document is no error";
    EXPECT_TRUE(pdf_pages::pdfs_under((home / "Documents").string()).empty()) << "and makes no file";
    DeleteDC(dc);
    // The number stands for no DC, and the escape has to answer with an error.
    EXPECT_LT(Escape(HDC(0x7777), NEWFRAME, 0, nullptr, nullptr), 0);
    // An unknown printer name gives no DC, and the default printer does not step in for it.
    EXPECT_EQ(CreateDC(PRINT_PDF_DRIVER, "No such printer", "PDF:", nullptr), HDC(0));
}

// Answers a write with the errno of a full disk, whatever the size. It is installed through
// platform_set_write_fault, and nullptr there takes it away again.
int full_disk(size_t) { return ENOSPC; }

// A given output file takes the next document and nothing after it: a new file, one
// replaced whole, and failures (a full disk, no folder) that leave what was there as
// it was, no temporary file beside it and the reason to say.
TEST_F(Printer, AGivenOutputFileTakesTheNextDocumentWholeOrNothing) {
    const std::string old_bytes = "what was there before";
    // Each row gives what is there before the print, the fault during it, and the state expected
    // afterwards. In the failing rows, why is a piece of the system's own text for the error:
    // ENOSPC for the full disk and ENOENT for the missing folder.
    struct Case {
        const char* name;
        bool exists_before;
        PLATFORM_WRITE_FAULT fault;
        bool folder;
        int state;
        const char* why;
    } cases[] = {
        {"new file", false, nullptr, true, PRINT_OUTPUT_WRITTEN, ""},
        {"file replaced", true, nullptr, true, PRINT_OUTPUT_WRITTEN, ""},
        {"full disk", true, full_disk, true, PRINT_OUTPUT_FAILED, "No space left"},
        {"no folder", false, nullptr, false, PRINT_OUTPUT_FAILED, "No such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is made anew for each case, so a file from the case before cannot count as
        // one that existed, or as a leftover.
        fs::path folder = home / "out folder";
        fs::remove_all(folder);
        if (c.folder) fs::create_directories(folder);
        fs::path out = folder / "my card.pdf";
        if (c.exists_before) std::ofstream(out, std::ios::binary) << old_bytes;
        platform_print_set_output_file(out.c_str());
        // The state is pending as soon as the file is given, before there is a DC or a document.
        EXPECT_EQ(platform_print_output_file_state(nullptr, 0), PRINT_OUTPUT_PENDING);
        HDC dc = printer(DMPAPER_LETTER, DMORIENT_PORTRAIT, 72);
        ASSERT_NE(dc, HDC(0));
        ASSERT_GT(Escape(dc, STARTDOC, 11, "Test Studio", nullptr), 0);
        draw_page(dc, 1);
        ASSERT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
        // The fault covers ENDDOC alone, because that is when the PDF is written. It is taken away
        // before anything is checked, so other writes in the test are not hit by it.
        platform_set_write_fault(c.fault);
        int ended = Escape(dc, ENDDOC, 0, nullptr, nullptr);
        platform_set_write_fault(nullptr);
        DeleteDC(dc);
        char why[128] = "";
        EXPECT_EQ(platform_print_output_file_state(why, sizeof why), c.state);
        EXPECT_NE(std::string(why).find(c.why), std::string::npos) << why;
        EXPECT_EQ(ended > 0, c.state == PRINT_OUTPUT_WRITTEN) << "a failure is reported, never a success";
        // A file that does not exist fails to open and reads as no bytes, so the missing folder
        // case needs no branch of its own here.
        std::ifstream in(out, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (c.state == PRINT_OUTPUT_WRITTEN) {
            // A PDF starts with this mark and has the %%EOF mark at its end, so both together show
            // that the file was not cut short.
            EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
            EXPECT_NE(bytes.find("%%EOF"), std::string::npos) << "the whole document";
            if (pdf_pages::have_rasteriser()) EXPECT_EQ(pdf_pages::rasterise(out.string(), 72).size(), 1u);
        } else {
            EXPECT_EQ(bytes, c.exists_before ? old_bytes : "") << "what was there stays";
        }
        // In the last case there is no folder to list, and the iterator would throw on it.
        if (c.folder)
            for (const auto& entry : fs::directory_iterator(folder))
                EXPECT_EQ(entry.path(), out) << "nothing else is left in the folder";
        // Neither a success nor a failure may put the PDF in the usual folder as well.
        EXPECT_TRUE(pdf_pages::pdfs_under((home / "Documents").string()).empty());
    }
    // Once a document has ended, the next one goes where PDFs go again.
    HDC dc = printer(DMPAPER_LETTER, DMORIENT_PORTRAIT, 72);
    // The case before this one failed and no new file was given since, so this shows that a failed
    // document uses up the given file too.
    ASSERT_GT(Escape(dc, STARTDOC, 11, "Test Studio", nullptr), 0);
    draw_page(dc, 2);
    ASSERT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
    ASSERT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
    DeleteDC(dc);
    EXPECT_EQ(pdf_pages::pdfs_under(pdf_folder()).size(), 1u);
    // Withdrawing the file also clears the result of the finished document, so the state goes back
    // to none.
    platform_print_set_output_file(nullptr);
    EXPECT_EQ(platform_print_output_file_state(nullptr, 0), PRINT_OUTPUT_NONE);
}

// The same pages through a CUPS queue as through "Save as PDF". The test command
// starts a private scheduler with a cups-pdf queue and names the queue and the folder
// where cups-pdf puts each job (named after the job's title) in the environment.
TEST_F(Printer, ACupsQueueGetsTheSamePagesAsOneJob) {
    const char* queue = std::getenv("VELK_CUPS_QUEUE");
    const char* spool = std::getenv("VELK_CUPS_OUTPUT");
    if (!queue || !spool) GTEST_SKIP() << "no private CUPS scheduler (run through private_cups.sh)";
    ASSERT_TRUE(print::find_destination(queue).has_value()) << "queue " << queue << " is not listed";
    // The spool folder may hold files of other runs. With the process id in the title, this run's
    // job can be told from them by name.
    std::string title = "CupsCheck" + std::to_string(::getpid());
    // The queue comes second on purpose: the last output checked below must then be the queue's
    // name and not a file.
    for (const char* dest : {PRINT_PDF_DESTINATION, queue}) {
        HDC dc = printer(DMPAPER_LETTER, DMORIENT_PORTRAIT, 100, dest);
        ASSERT_NE(dc, HDC(0)) << dest;
        ASSERT_GT(Escape(dc, STARTDOC, int(title.size()), title.c_str(), nullptr), 0);
        for (int page = 1; page <= 2; ++page) {
            draw_page(dc, page);
            ASSERT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
        }
        ASSERT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0) << dest;
        DeleteDC(dc);
    }
    char last[256];
    ASSERT_TRUE(platform_print_last_output(last, sizeof last, nullptr));
    EXPECT_STREQ(last, queue);
    // The title also names the folder under Documents, so the PDF of the first round is the one
    // file in it.
    auto saved = pdf_pages::pdfs_under((home / "Documents" / title).string());
    ASSERT_EQ(saved.size(), 1u);
    // cups-pdf writes the job's file when the job has run.
    std::string printed;
    // The scheduler runs the job on its own time, so the folder is looked at up to 150 times with
    // a tenth of a second between, about 15 seconds in all. An empty file does not count as
    // arrived, as it may just have been created.
    for (int i = 0; i < 150 && printed.empty(); ++i) {
        for (const std::string& f : pdf_pages::pdfs_under(spool))
            if (fs::path(f).filename().string().rfind(title, 0) == 0 && fs::file_size(f) > 0) printed = f;
        if (printed.empty()) usleep(100000);
    }
    ASSERT_FALSE(printed.empty()) << "the job did not arrive in " << spool;
    usleep(300000);  // written to the end
    if (pdf_pages::have_rasteriser()) {
        // cups-pdf prints through PostScript and ghostscript, which shifts the colours
        // a little: the pages are compared as ink on paper.
        auto ink = [](std::vector<PngImage> pages) {
            // The pages are passed by value, so they can be changed in place and returned without
            // touching the caller's pictures.
            for (PngImage& p : pages)
                for (uint32_t& px : p.pixels) {
                    // A pixel is paper when red, green and blue are all above 235. A slightly
                    // tinted 250,245,240 still counts as paper, while the red block's 220,30,30 is
                    // ink.
                    bool paper = ((px >> 16) & 255) > 235 && ((px >> 8) & 255) > 235 && (px & 255) > 235;
                    px = paper ? 0xFFFFFFu : 0u;
                }
            return pages;
        };
        // Both files are rasterised at the same 50 dpi, which makes a Letter page 425 by 550
        // pixels.
        auto a = ink(pdf_pages::rasterise(saved[0], 50)), b = ink(pdf_pages::rasterise(printed, 50));
        ASSERT_EQ(a.size(), 2u);
        // Both counts must match before the loop, because it takes the pages of a and b by one
        // index.
        ASSERT_EQ(b.size(), a.size());
        for (size_t i = 0; i < a.size(); ++i) {
            auto cmp = pictures::compare_tiles(b[i], a[i]);
            if (!cmp.passed()) {
                std::string stem = (fs::temp_directory_path() / ("velk-cups-page" + std::to_string(i + 1))).string();
                write_png((stem + "-cups.png").c_str(), b[i].pixels.data(), b[i].width, b[i].height, b[i].width);
                write_png((stem + "-pdf.png").c_str(), a[i].pixels.data(), a[i].width, a[i].height, a[i].width);
            }
            EXPECT_TRUE(cmp.passed()) << "page " << i + 1 << ": " << cmp.over.size() << " tiles differ";
        }
    }
    // The spool folder comes from the environment and TearDown does not clear it, so the job's
    // file is removed here.
    fs::remove(printed);
}

}  // namespace
