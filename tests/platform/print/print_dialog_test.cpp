// The print-setup dialog: it opens with the records passed in, OK returns the choices
// as new records (and a DC of them), Cancel leaves the records as they were.
#include <gtest/gtest.h>

#include "platform/print/destinations.h"
#include "platform/user/wm_fixture.h"
#include "windows.h"

namespace {

using wm_test::hooks;

// PrintDlg does not return until the dialog has been answered, so these tests cannot act on the
// dialog after calling it. The answer has to come from a message that is handled while PrintDlg is
// still running, which is what the timer in run provides.
class PrintSetup : public wm_test::WindowTest {
  protected:
    // Runs PrintDlg while a timer on `owner` answers the dialog through `answer`.
    BOOL run(PRINTDLG& pd, std::function<void(HWND)> answer) {
        HWND owner = main_window();
        pd.hwndOwner = owner;
        int ticks = 0;
        // The timer has to be running before PrintDlg is entered, because no test code runs after
        // that point until the call returns.
        SetTimer(owner, 7, 50, nullptr);
        hooks()[owner] = [&](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
            if (m != WM_TIMER) return false;
            // Forty ticks at 50 ms make about two seconds. If the dialog has not been answered by
            // then, the quit message ends the wait and the test fails on its expectations.
            if (++ticks == 40) PostQuitMessage(0);  // never hang the suite
            HWND dialog = FindWindow(nullptr, "Print Setup");
            // The first tick is passed over even if the dialog is already found, so the controls
            // are read and answered on the second tick at the earliest.
            if (dialog && ticks >= 2) {
                // The controls are read before the answer is given, because the answer changes
                // them and then closes the dialog. This way the test sees the state the dialog
                // opened with.
                seen_in_dialog = read(dialog);
                answer(dialog);
            }
            return true;
        };
        BOOL result = PrintDlg(&pd);
        KillTimer(owner, 7);
        return result;
    }

    // The -1 defaults are also what CB_GETCURSEL gives for no selection, so a dialog that was not
    // read cannot pass for one showing the first entry.
    struct Shown {
        int printer = -1, paper = -1;
        bool landscape = false, dpi600 = false;
    };
    static Shown read(HWND d) {
        return {int(SendDlgItemMessage(d, PSD_PRINTER_LIST, CB_GETCURSEL, 0, 0)),
                int(SendDlgItemMessage(d, PSD_PAPER_LIST, CB_GETCURSEL, 0, 0)),
                IsDlgButtonChecked(d, PSD_LANDSCAPE) == 1, IsDlgButtonChecked(d, PSD_DPI_600) == 1};
    }
    Shown seen_in_dialog;
};

TEST_F(PrintSetup, OkReturnsTheChosenPaperOrientationAndQualityWithADc) {
    PRINTDLG pd{};
    pd.Flags = PD_PRINTSETUP | PD_RETURNDC;
    // Paper, orientation and quality here all differ from what the answer picks below, so a choice
    // that was not carried back would show up as the old value.
    ASSERT_TRUE(platform_print_make_setup(PRINT_PDF_DESTINATION, DMPAPER_ENV_10, DMORIENT_LANDSCAPE, 300,
                                          &pd.hDevMode, &pd.hDevNames));
    BOOL ok = run(pd, [](HWND d) {
        SendDlgItemMessage(d, PSD_PAPER_LIST, CB_SETCURSEL, 1, 0);  // A4
        CheckRadioButton(d, PSD_PORTRAIT, PSD_LANDSCAPE, PSD_PORTRAIT);
        // CheckRadioButton clears the other buttons in the id range, so the 300 dpi button goes
        // off as the 600 dpi one goes on.
        CheckRadioButton(d, PSD_DPI_300, PSD_DPI_600, PSD_DPI_600);
        SendMessage(d, WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(ok);
    // Position 2 in the paper list is the No. 10 envelope, and position 1, chosen in the answer,
    // is A4.
    EXPECT_EQ(seen_in_dialog.paper, 2) << "opened on the envelope passed in";
    EXPECT_TRUE(seen_in_dialog.landscape);
    EXPECT_FALSE(seen_in_dialog.dpi600);
    // "Save as PDF" is the last destination, so its position in the printer list is the count less
    // one.
    EXPECT_EQ(seen_in_dialog.printer, platform_print_destination_count() - 1);
    // The handle is taken from pd after the run, since OK may have put a different one there.
    auto* mode = static_cast<DEVMODE*>(GlobalLock(pd.hDevMode));
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->dmPaperSize, DMPAPER_A4);
    EXPECT_EQ(mode->dmOrientation, DMORIENT_PORTRAIT);
    EXPECT_EQ(mode->dmPrintQuality, 600);
    EXPECT_TRUE(mode->dmFields & DM_ORIENTATION);
    EXPECT_TRUE(mode->dmFields & DM_PAPERSIZE);
    GlobalUnlock(pd.hDevMode);
    ASSERT_NE(pd.hDC, HDC(0));
    EXPECT_EQ(GetDeviceCaps(pd.hDC, LOGPIXELSX), 600);
    POINT size{};
    Escape(pd.hDC, GETPHYSPAGESIZE, 0, nullptr, &size);
    // A4 is 210 by 297 mm. At 600 dpi, 210 / 25.4 * 600 is 4960.6 and 297 / 25.4 * 600 is 7015.7,
    // rounded to 4961 and 7016.
    EXPECT_EQ(size.x, 4961);
    EXPECT_EQ(size.y, 7016);
    DeleteDC(pd.hDC);
    GlobalFree(pd.hDevMode);
    GlobalFree(pd.hDevNames);
}

TEST_F(PrintSetup, CancelLeavesTheRecordsAndMakesNoDc) {
    PRINTDLG pd{};
    pd.Flags = PD_PRINTSETUP | PD_RETURNDC;
    ASSERT_TRUE(platform_print_make_setup(PRINT_PDF_DESTINATION, DMPAPER_LETTER, DMORIENT_PORTRAIT, 300,
                                          &pd.hDevMode, &pd.hDevNames));
    // Copies of the handles are kept to compare with pd afterwards, and the clean-up at the end
    // goes through them.
    HGLOBAL mode = pd.hDevMode, names = pd.hDevNames;
    BOOL ok = run(pd, [](HWND d) {
        // The paper is changed before cancelling, so a choice that leaked into the record would
        // read as A4 instead of Letter below.
        SendDlgItemMessage(d, PSD_PAPER_LIST, CB_SETCURSEL, 1, 0);
        SendMessage(d, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_FALSE(ok);
    // PrintDlg returns FALSE both for a cancel and for a failure. The extended error tells them
    // apart.
    EXPECT_EQ(CommDlgExtendedError(), 0u) << "a cancel is no error";
    EXPECT_EQ(pd.hDevMode, mode);
    EXPECT_EQ(pd.hDevNames, names);
    EXPECT_EQ(pd.hDC, HDC(0));
    auto* dm = static_cast<DEVMODE*>(GlobalLock(mode));
    EXPECT_EQ(dm->dmPaperSize, DMPAPER_LETTER);
    GlobalUnlock(mode);
    GlobalFree(mode);
    GlobalFree(names);
}

// A print to a given file asks nobody: the set-up is taken as the dialog would open
// with it, and the default printer is "Save as PDF"; once the file is no longer
// pending the dialog is back.
TEST_F(PrintSetup, APendingOutputFileAnswersWithoutTheDialog) {
    platform_print_set_output_file("/tmp/velk-unattended.pdf");
    struct Case {
        DWORD flags;
        int paper, orientation;
    } cases[] = {
        {PD_PRINTSETUP | PD_RETURNDC, DMPAPER_ENV_10, DMORIENT_LANDSCAPE},
        {PD_PRINTSETUP | PD_RETURNDC, DMPAPER_A4, DMORIENT_PORTRAIT},
        {PD_RETURNDEFAULT | PD_RETURNDC, DMPAPER_LETTER, DMORIENT_PORTRAIT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paper);
        PRINTDLG pd{};
        pd.Flags = c.flags;
        // PD_RETURNDEFAULT must be called without records, so in that case the handles stay zero
        // and PrintDlg supplies them itself.
        if (c.flags & PD_PRINTSETUP)
            ASSERT_TRUE(platform_print_make_setup(PRINT_PDF_DESTINATION, c.paper, c.orientation, 300, &pd.hDevMode, &pd.hDevNames));
        bool shown = false;
        // If a dialog did appear, it would be cancelled and run would return FALSE, so the test
        // fails at once and does not wait for the timeout.
        ASSERT_TRUE(run(pd, [&](HWND d) {
            shown = true;
            SendMessage(d, WM_COMMAND, IDCANCEL, 0);
        }));
        EXPECT_FALSE(shown) << "no dialog";
        auto* mode = static_cast<DEVMODE*>(GlobalLock(pd.hDevMode));
        ASSERT_NE(mode, nullptr);
        EXPECT_STREQ(mode->dmDeviceName, PRINT_PDF_DESTINATION);
        EXPECT_EQ(mode->dmPaperSize, c.paper);
        EXPECT_EQ(mode->dmOrientation, c.orientation);
        GlobalUnlock(pd.hDevMode);
        EXPECT_NE(pd.hDC, HDC(0));
        if (pd.hDC) DeleteDC(pd.hDC);
        GlobalFree(pd.hDevMode);
        GlobalFree(pd.hDevNames);
    }
    EXPECT_EQ(platform_print_default_destination(), platform_print_destination_count() - 1);
    // The pending file is shared by the whole process, and it has to be withdrawn before the last
    // part can expect a dialog.
    platform_print_set_output_file(nullptr);
    PRINTDLG pd{};
    pd.Flags = PD_PRINTSETUP;
    bool shown = false;
    EXPECT_FALSE(run(pd, [&](HWND d) {
        shown = true;
        SendMessage(d, WM_COMMAND, IDCANCEL, 0);
    }));
    EXPECT_TRUE(shown) << "asked again";
    GlobalFree(pd.hDevMode);
    GlobalFree(pd.hDevNames);
}

}  // namespace
