// print module of the platform: printers, their set-up records and the printer DC's
// escapes. The printers are the CUPS destinations plus "Save as PDF", which always
// exists (and is the default when CUPS has no printer). A printer DC is a raster page
// at the chosen resolution; every finished page goes into one PDF, which ENDDOC saves
// in the documents folder or sends to the CUPS destination as one job.
#pragma once

#include <cstdint>

#include "wintypes.h"

// ---- Set-up records ---------------------------------------------------------
#define CCHDEVICENAME 32

#define DM_SPECVERSION 0x30A
#define DM_ORIENTATION 0x0000001L
#define DM_PAPERSIZE 0x0000002L
#define DM_PAPERLENGTH 0x0000004L
#define DM_PAPERWIDTH 0x0000008L
#define DM_PRINTQUALITY 0x0000400L
#define DM_YRESOLUTION 0x0002000L

#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2

#define DMPAPER_LETTER 1
#define DMPAPER_A4 9
#define DMPAPER_ENV_10 20
#define DMPAPER_ENV_DL 27

// Symbolic print qualities (a driver may store these instead of dots per inch).
#define DMRES_DRAFT (-1)
#define DMRES_LOW (-2)
#define DMRES_MEDIUM (-3)
#define DMRES_HIGH (-4)

typedef struct tagDEVMODE {
    char dmDeviceName[CCHDEVICENAME];
    uint16_t dmSpecVersion;
    uint16_t dmDriverVersion;
    uint16_t dmSize;
    uint16_t dmDriverExtra;
    DWORD dmFields;
    int16_t dmOrientation;
    int16_t dmPaperSize;
    int16_t dmPaperLength;  // tenths of a millimetre
    int16_t dmPaperWidth;
    int16_t dmScale;
    int16_t dmCopies;
    int16_t dmDefaultSource;
    int16_t dmPrintQuality;  // dots per inch, or a DMRES_ value
    int16_t dmColor;
    int16_t dmDuplex;
    int16_t dmYResolution;
    int16_t dmTTOption;
} DEVMODE, *LPDEVMODE;

// Offsets (in characters from the record's start) of the driver, device and port names.
typedef struct tagDEVNAMES {
    uint16_t wDriverOffset;
    uint16_t wDeviceOffset;
    uint16_t wOutputOffset;
    uint16_t wDefault;
} DEVNAMES, *LPDEVNAMES;
#define DN_DEFAULTPRN 0x0001

// ---- Escapes ------------------------------------------------------------------
#define NEWFRAME 1
#define ABORTDOC 2
#define QUERYESCSUPPORT 8
#define SETABORTPROC 9
#define STARTDOC 10
#define ENDDOC 11
#define GETPHYSPAGESIZE 12
#define GETPRINTINGOFFSET 13

#define SP_ERROR (-1)
#define SP_APPABORT (-2)
#define SP_USERABORT (-3)
#define SP_OUTOFDISK (-4)

// Called between pages, as a spooler would; FALSE drops the job.
typedef BOOL(CALLBACK* ABORTPROC)(HDC dc, int code);

typedef struct tagDOCINFO {
    int cbSize;
    LPCSTR lpszDocName;
    LPCSTR lpszOutput;
} DOCINFO, *LPDOCINFO;

// Escape(dc, SETABORTPROC, 0, (LPCSTR)proc, 0); STARTDOC takes the document name as
// `in` (count its length); GETPHYSPAGESIZE and GETPRINTINGOFFSET fill a POINT. Answers
// > 0 on success, SP_ERROR or 0 otherwise.
int Escape(HDC dc, int escape, int count, LPCSTR in, void* out);
int SetAbortProc(HDC dc, ABORTPROC proc);
int StartDoc(HDC dc, const DOCINFO* info);
int StartPage(HDC dc);
int EndPage(HDC dc);
int EndDoc(HDC dc);
int AbortDoc(HDC dc);

// ============================================================================
// Platform extensions.
// ============================================================================

// The name and driver of the destination that is always there.
#define PRINT_PDF_DESTINATION "Save as PDF"
#define PRINT_PDF_DRIVER "PDF"
#define PRINT_CUPS_DRIVER "CUPS"

// The printers as the set-up dialog lists them: CUPS destinations first (looked up
// again on each call), "Save as PDF" last. Index 0 ... count - 1.
int platform_print_destination_count();
BOOL platform_print_destination_name(int index, LPSTR name, int size);
// The index of the default destination: CUPS's default, else "Save as PDF".
int platform_print_default_destination();

// The record of destination `name` with `paper`, `orientation` and `dpi` (0: its
// defaults): a DEVMODE and a DEVNAMES in global memory (GMEM_MOVEABLE), which the
// caller frees. FALSE when there is no such destination.
BOOL platform_print_make_setup(LPCSTR name, int paper, int orientation, int dpi, HGLOBAL* devmode, HGLOBAL* devnames);

// Where "Save as PDF" puts its files: the folder a settings key names, or (empty or
// null) the documents folder (xdg-user-dir DOCUMENTS, else ~/Documents).
void platform_print_set_pdf_folder(LPCSTR folder);
// The file stem of the next PDF that printer DC saves (the project type's name); the
// date and, when such a file exists already, a number are added to it.
void platform_print_set_file_stem(HDC dc, LPCSTR stem);
// A print with nobody to ask (the program's --print): the next "Save as PDF" document
// goes to exactly `native_path`, and until one has, the print dialogs take "Save as
// PDF" with the settings they open with and show nothing. The PDF is written whole
// into a temporary file beside its place and then renamed over it: a file already
// there is replaced only by a complete new one, and a failure leaves no part of a
// file. Null or empty: the dialogs ask again and a file still pending is forgotten.
void platform_print_set_output_file(LPCSTR native_path);
#define PRINT_OUTPUT_NONE 0     // no output file was set
#define PRINT_OUTPUT_PENDING 1  // set, and no "Save as PDF" document has ended since
#define PRINT_OUTPUT_WRITTEN 2  // the document is in the file
#define PRINT_OUTPUT_FAILED 3   // it could not be written; `why` says what went wrong
int platform_print_output_file_state(LPSTR why, int size);
// Where the last finished job went: the PDF file saved, or "destination" for a CUPS
// job. FALSE when no job has finished yet.
BOOL platform_print_last_output(LPSTR text, int size, BOOL* saved_as_file);
