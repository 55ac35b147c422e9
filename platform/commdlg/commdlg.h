// commdlg module of the platform: the print dialog and the open and save dialogs.
#pragma once

#include "wintypes.h"

typedef struct tagPD {
    DWORD lStructSize;
    HWND hwndOwner;
    HGLOBAL hDevMode;   // DEVMODE, in and out
    HGLOBAL hDevNames;  // DEVNAMES, in and out
    HDC hDC;            // out, with PD_RETURNDC or PD_RETURNIC
    DWORD Flags;
    UINT nFromPage;
    UINT nToPage;
    UINT nMinPage;
    UINT nMaxPage;
    UINT nCopies;
    HINSTANCE hInstance;
    LPARAM lCustData;
    void* lpfnPrintHook;
    void* lpfnSetupHook;
    LPCSTR lpPrintTemplateName;
    LPCSTR lpSetupTemplateName;
    HGLOBAL hPrintTemplate;
    HGLOBAL hSetupTemplate;
} PRINTDLG, *LPPRINTDLG;

#define PD_ALLPAGES 0x00000000L
#define PD_SELECTION 0x00000001L
#define PD_PAGENUMS 0x00000002L
#define PD_NOSELECTION 0x00000004L
#define PD_NOPAGENUMS 0x00000008L
#define PD_COLLATE 0x00000010L
#define PD_PRINTTOFILE 0x00000020L
#define PD_PRINTSETUP 0x00000040L
#define PD_NOWARNING 0x00000080L
#define PD_RETURNDC 0x00000100L
#define PD_RETURNIC 0x00000200L
#define PD_RETURNDEFAULT 0x00000400L

// PD_RETURNDEFAULT: the default printer's DEVMODE and DEVNAMES (hDevMode and hDevNames
// must be 0 on entry), no dialog. PD_PRINTSETUP: the print-setup dialog, opened with
// the records passed in (or the default printer's); OK replaces them, Cancel returns
// FALSE and leaves them. Without either, the same set-up dialog. PD_RETURNDC /
// PD_RETURNIC then make the printer's DC from the records. The caller frees the blocks.
// While platform_print_set_output_file has a file pending, every call answers at once
// with "Save as PDF" and the settings the dialog would open with.
BOOL PrintDlg(LPPRINTDLG pd);
// The last failure of PrintDlg: 0 when the user cancelled.
DWORD CommDlgExtendedError();
#define CDERR_INITIALIZATION 0x0002
#define CDERR_MEMLOCKFAILURE 0x000A
#define PDERR_NODEFAULTPRN 0x1008
#define PDERR_PRINTERNOTFOUND 0x100B
#define PDERR_CREATEICFAILURE 0x100A
#define PDERR_RETDEFFAILURE 0x1009

// The set-up dialog's controls, for tests that answer it.
#define PSD_PRINTER_LIST 1100
#define PSD_PAPER_LIST 1101
#define PSD_PORTRAIT 1110
#define PSD_LANDSCAPE 1111
#define PSD_DPI_300 1120
#define PSD_DPI_600 1121
#include "filedlg.h"
