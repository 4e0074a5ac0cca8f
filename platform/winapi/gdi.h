// Device contexts and GDI: pens, brushes, bitmaps, fonts and the drawing
// primitives, drawn pixel by pixel into surfaces (winapi/surface.h).
//
// Implements:
//   - contexts: window contexts over surfaces (platform::CreateSurfaceDC),
//     memory contexts (CreateCompatibleDC, DeleteDC), the display context
//     (CreateDC "DISPLAY"), SaveDC/RestoreDC, WindowFromDC, GetDeviceCaps
//     (HORZRES, VERTRES, HORZSIZE, VERTSIZE, LOGPIXELSX/Y, BITSPIXEL, PLANES,
//     NUMCOLORS, TECHNOLOGY, RASTERCAPS), GetNearestColor;
//   - mapping: SetMapMode with MM_TEXT and MM_LOENGLISH (0.01 inch, y up,
//     scaled by the context's resolution), SetWindowOrg, SetViewportOrg;
//     every logical-to-device conversion truncates toward zero;
//   - objects in one handle space: CreatePen (PS_SOLID, PS_NULL; every other
//     style and every width draws solid and one pixel wide), CreateSolidBrush,
//     CreatePatternBrush (the whole bitmap tiles, copied at creation),
//     CreateCompatibleBitmap, CreateBitmap, CreateDIBitmap (CBM_INIT,
//     DIB_RGB_COLORS, 1/4/8/24 bits, BI_RGB), GetStockObject (brushes, pens,
//     fonts), SelectObject, DeleteObject, GetObject (bitmaps and brushes),
//     GetCurrentObject (pens and brushes);
//   - attributes: SetROP2 (all sixteen modes), SetTextColor, SetBkColor,
//     SetBkMode, SetTextAlign, MoveTo (the 16-bit form, old position as a
//     DWORD), GetCurrentPosition;
//   - primitives: LineTo (end point left out), Rectangle (right and bottom
//     edge left out, current position kept), Ellipse, Polygon (ALTERNATE
//     fill), SetPixel, GetPixel (CLR_INVALID outside), LineDDA,
//     MakeProcInstance/FreeProcInstance, BitBlt, StretchBlt (nearest pixel),
//     PatBlt (every ternary raster operation), FillRect, TextOut,
//     GetTextExtent, GetTextMetrics;
//   - platform::kMaxBitmapSide, kMaxBitmapPixels and BitmapSizeAllowed,
//     the largest bitmap any maker makes;
//   - platform::CreateBitmapFromBmpFile for the bytes of a .BMP file,
//     platform::SurfaceOfBitmap, platform::DialogFaceFont,
//     platform::SetDCResolution (printer pages),
//     platform::SetDisplaySize (what the display reports),
//     platform::UsePlainPixelPaths (the reference for the fast paths),
//     platform::BeginDrawingBeneath and its kin (a picture composed from
//     its last stroke back), platform::PolylineInColors (lines with a pen
//     each);
//   - the calls drawing routines make by the thousand (MoveTo, LineTo,
//     SetPixel, Rectangle, CreatePen, SelectObject, DeleteObject) decided
//     inline in their common cases (winapi/gdi_fast.h).
// Leaves out: palettes and monochrome bitmaps (every bitmap has 24-bit
//   colour), regions and clipping beyond the surface's edge, wide and
//   dashed pens, hatched brushes, mapping modes other than MM_TEXT and
//   MM_LOENGLISH, extents, arcs, chords, pies, rounded rectangles, fonts of
//   one's own (CreateFont), DrawText, stretch modes (StretchBlt always takes
//   the nearest source pixel), antialiasing of any kind.
//
// Colours are COLORREF 0x00BBGGRR; the high byte is ignored wherever a colour
// is drawn.  The ROP2 mode applies to pens and to the brush inside Rectangle,
// Ellipse and Polygon; SetPixel, FillRect, TextOut and the blits ignore it.
// Every primitive tells its surface once which rectangle it changed.  Coordinates are ints as the 16-bit API had them.  Text is drawn
// in fixed font families without antialiasing, so it looks the same on
// every machine: the system font in DejaVu Sans Condensed Bold of 12 pixels
// (narrow enough for every dialog text in its control, as the system font of
// 8-pixel cells was), ANSI_VAR_FONT in DejaVu Sans, the fixed fonts in
// DejaVu Sans Mono.
#pragma once

#include <cstddef>

#include "winapi/surface.h"
#include "winapi/types.h"

// ---- Bitmaps -----------------------------------------------------------

struct BITMAP {
  int bmType;
  int bmWidth;
  int bmHeight;
  int bmWidthBytes;
  BYTE bmPlanes;
  BYTE bmBitsPixel;
  void* bmBits;
};

// The device-independent bitmap structures, laid out as in a .BMP file
// (little-endian, so a file's bytes can be read straight into them).
#pragma pack(push, 2)
struct BITMAPFILEHEADER {
  WORD bfType;
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  DWORD bfOffBits;
};
#pragma pack(pop)

// A brush as GetObject describes it.
struct LOGBRUSH {
  UINT lbStyle;  // BS_SOLID, BS_NULL or BS_PATTERN
  COLORREF lbColor;
  LONG lbHatch;
};
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;
constexpr UINT BS_PATTERN = 3;

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

static_assert(sizeof(BITMAPFILEHEADER) == 14 && sizeof(BITMAPINFOHEADER) == 40 &&
              sizeof(RGBQUAD) == 4);

constexpr DWORD BI_RGB = 0;
constexpr DWORD CBM_INIT = 4;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr UINT DIB_PAL_COLORS = 1;

// ---- Text --------------------------------------------------------------

struct TEXTMETRIC {
  int tmHeight;
  int tmAscent;
  int tmDescent;
  int tmInternalLeading;
  int tmExternalLeading;
  int tmAveCharWidth;
  int tmMaxCharWidth;
  int tmWeight;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
  int tmOverhang;
  int tmDigitizedAspectX;
  int tmDigitizedAspectY;
};

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Text alignment: one horizontal and one vertical choice, TA_UPDATECP to
// draw at and advance the current position.
constexpr UINT TA_NOUPDATECP = 0;
constexpr UINT TA_UPDATECP = 1;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;

// ---- Constants ---------------------------------------------------------

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int SYSTEM_FIXED_FONT = 16;

// Binary raster operations (SetROP2): pen P against destination D.
constexpr int R2_BLACK = 1;        // 0
constexpr int R2_NOTMERGEPEN = 2;  // ~(P | D)
constexpr int R2_MASKNOTPEN = 3;   // ~P & D
constexpr int R2_NOTCOPYPEN = 4;   // ~P
constexpr int R2_MASKPENNOT = 5;   // P & ~D
constexpr int R2_NOT = 6;          // ~D
constexpr int R2_XORPEN = 7;       // P ^ D
constexpr int R2_NOTMASKPEN = 8;   // ~(P & D)
constexpr int R2_MASKPEN = 9;      // P & D
constexpr int R2_NOTXORPEN = 10;   // ~(P ^ D)
constexpr int R2_NOP = 11;         // D
constexpr int R2_MERGENOTPEN = 12; // ~P | D
constexpr int R2_COPYPEN = 13;     // P
constexpr int R2_MERGEPENNOT = 14; // P | ~D
constexpr int R2_MERGEPEN = 15;    // P | D
constexpr int R2_WHITE = 16;       // 1

// Ternary raster operations (BitBlt, StretchBlt, PatBlt); bits 16-23 are the
// truth table over pattern, source and destination.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD SRCERASE = 0x00440328;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD NOTSRCERASE = 0x001100A6;
constexpr DWORD MERGECOPY = 0x00C000CA;
constexpr DWORD MERGEPAINT = 0x00BB0226;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATPAINT = 0x00FB0A09;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// Mapping modes.
constexpr int MM_TEXT = 1;
constexpr int MM_LOENGLISH = 4;

// GetDeviceCaps indices and answers.
constexpr int TECHNOLOGY = 2;
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMCOLORS = 24;
constexpr int RASTERCAPS = 38;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int DT_RASDISPLAY = 1;
constexpr int DT_RASPRINTER = 2;
constexpr int RC_BITBLT = 0x0001;
constexpr int RC_BANDING = 0x0002;
constexpr int RC_BITMAP64 = 0x0008;
constexpr int RC_DI_BITMAP = 0x0080;
constexpr int RC_DIBTODEV = 0x0200;
constexpr int RC_STRETCHBLT = 0x0800;

// ---- Contexts ----------------------------------------------------------

// A memory context compatible with dc (0: with the display); it starts with
// a 1 x 1 black bitmap selected.
HDC CreateCompatibleDC(HDC dc);
// Only "DISPLAY" (any case) makes a context: one that reports the display's
// figures and draws nowhere.  Anything else gives 0.
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init);
// Frees a memory or display context; the objects selected into it stay.
BOOL DeleteDC(HDC dc);
HWND WindowFromDC(HDC dc);

// Pushes the context's whole state; returns its level (1 for the first), 0 on
// failure.  RestoreDC(dc, -1) pops the last level, RestoreDC(dc, n) goes
// back to level n.
int SaveDC(HDC dc);
BOOL RestoreDC(HDC dc, int level);

int GetDeviceCaps(HDC dc, int index);
COLORREF GetNearestColor(HDC dc, COLORREF color);

int SetMapMode(HDC dc, int mode);  // the old mode, 0 when refused
int GetMapMode(HDC dc);
// Origins in the 16-bit form: the old origin as x in the low word, y in the
// high word.
DWORD SetWindowOrg(HDC dc, int x, int y);
DWORD SetViewportOrg(HDC dc, int x, int y);
DWORD GetWindowOrg(HDC dc);
DWORD GetViewportOrg(HDC dc);

// ---- Objects -----------------------------------------------------------

inline HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreatePatternBrush(HBITMAP bitmap);
// A black bitmap of the size (0 for either side gives 1 x 1); 0 when the size
// is negative or too large to allocate.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// bits (optional) holds rows top-down, each padded to 16 bits: one bit a
// pixel (1 = white) for planes x bitsPerPixel = 1, blue-green-red bytes for
// 24, blue-green-red-unused for 32.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// A bitmap from a device-independent header, colour table and bits (rows
// bottom-up unless biHeight is negative, each padded to 4 bytes).  A
// non-zero biSizeImage bounds how many bytes of bits are read.  0 for what
// it cannot make.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage);
HGDIOBJ GetStockObject(int index);
// The object selected before, 0 when the object cannot go into this context
// (a bitmap into a window context, or a bitmap selected elsewhere).
inline HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// FALSE for an invalid handle and for an object selected into a context;
// stock objects are never deleted.
inline BOOL DeleteObject(HGDIOBJ object);
// Fills a BITMAP for a bitmap or a LOGBRUSH for a brush; returns the bytes
// written, 0 otherwise.
int GetObject(HGDIOBJ object, int size, void* out);
// The pen (OBJ_PEN) or brush (OBJ_BRUSH) selected into the context; 0 for
// another type or an invalid context.
constexpr UINT OBJ_PEN = 1;
constexpr UINT OBJ_BRUSH = 2;
HGDIOBJ GetCurrentObject(HDC dc, UINT type);

// ---- Attributes --------------------------------------------------------

int SetROP2(HDC dc, int mode);  // the old mode
int GetROP2(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
UINT SetTextAlign(HDC dc, UINT flags);
UINT GetTextAlign(HDC dc);

// ---- Primitives --------------------------------------------------------

// The old current position: x in the low word, y in the high word.
inline DWORD MoveTo(HDC dc, int x, int y);
DWORD GetCurrentPosition(HDC dc);
// From the current position to (x, y), leaving out (x, y) itself, which
// becomes the current position.
inline BOOL LineTo(HDC dc, int x, int y);
inline BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL Polygon(HDC dc, const POINT* points, int count);
// The colour set, or CLR_INVALID outside the surface.
inline COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);

// Calls proc for every point LineTo would draw from (x1, y1) to (x2, y2), in
// order, without the end point; points outside the 16-bit coordinate range
// are left out.
using LINEDDAPROC = void (*)(int x, int y, LPARAM data);
void LineDDA(int x1, int y1, int x2, int y2, LINEDDAPROC proc, LPARAM data);

// Callback instances: here the procedure itself.
using FARPROC = void (*)();
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE instance);
void FreeProcInstance(FARPROC proc);

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop);
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight, DWORD rop);
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);

// Text in the context's font, text colour, background colour and mode and
// alignment.  count is the number of bytes of text (Latin-1).
BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count);
// Width in the low word, height in the high word, in logical units.
DWORD GetTextExtent(HDC dc, LPCSTR text, int count);
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);

namespace platform {

// The largest bitmap the layer makes: at most 32767 pixels a side and 2^26
// pixels in all.  Larger sizes are refused (CreateCompatibleBitmap and every
// other maker give 0), so a reader can refuse a hostile size before it
// spends memory on it.
constexpr int kMaxBitmapSide = 32767;
constexpr long long kMaxBitmapPixels = 1LL << 26;
constexpr bool BitmapSizeAllowed(long long width, long long height) {
  return width >= 0 && height >= 0 && width <= kMaxBitmapSide && height <= kMaxBitmapSide &&
         width * height <= kMaxBitmapPixels;
}

// A bitmap made from the bytes of a .BMP file (BITMAPFILEHEADER,
// BITMAPINFOHEADER or a later header of 40 bytes or more, uncompressed 1, 4,
// 8, 24 or 32 bits per pixel); 0 when the bytes are not such a file.  Every
// offset and size in the file is checked against size.
HBITMAP CreateBitmapFromBmpFile(const void* data, std::size_t size);

// The pixels of a bitmap (owned by the bitmap), or nullptr.
Surface* SurfaceOfBitmap(HBITMAP bitmap);

// The font of a dialog template that names a face of points (FONT 8,
// "Helv"): the regular condensed face, as high as that face's cells less
// their leading, so that its texts fit the places laid out for the narrow
// 8-point faces of the old system.  One font per size, never deleted, as
// stock objects are.
HFONT DialogFaceFont(int points);

// Dots per inch of a context's device: 96 unless set.  A printer page is a
// surface with a context of the printer's resolution; MM_LOENGLISH scales by
// it, GetDeviceCaps reports it, the stock fonts grow with it, and TECHNOLOGY
// answers DT_RASPRINTER once printer is true.
void SetDCResolution(HDC dc, int dotsPerInchX, int dotsPerInchY, bool printer = false);

// Draws lines (LineTo and the outline of Polygon) and rectangles one pixel
// at a time: each point of a line found from its two ends alone and tested
// against the surface, each pixel combined with the ROP2 mode on its own.
// The plain path that the tests hold the fast ones to; off unless set.
void UsePlainPixelPaths(bool plain);

// Lines in colours of their own, one after another: piece k from
// points[k] to points[k + 1] with a one-pixel solid pen of colors[k], as
// MoveTo to the first point and LineTo with a pen made for each piece
// would draw them (each piece's last point left out, in the context's
// mode, mapping and composing beneath), leaving the current position at
// the last point; without making the pens.  A lamp-lit segment is eleven
// such pieces.  points holds pieces + 1 points, colors pieces colours.
BOOL PolylineInColors(HDC dc, const POINT* points, const COLORREF* colors, int pieces);

// Composing a picture from its top down.  A picture of strokes drawn in
// order in R2_COPYPEN shows at each pixel what the last stroke over it put
// there; drawn from the last stroke back, each beneath what is there, it
// comes out the same, and a stroke whose every pixel is already painted
// need not be drawn at all.  Between BeginDrawingBeneath and
// EndDrawingBeneath, LineTo, SetPixel, Rectangle, Ellipse and Polygon
// paint only the pixels of the context's surface that no earlier layer
// painted, each in its ROP2 mode; NextLayerBeneath starts a layer, which
// paints over its own pixels as ever.  Text, the blits and FillRect paint
// over everything: a picture composed beneath has none of them.  Each
// layer must draw what it would draw in order, so nothing it draws may
// hang on what a layer after it left in the context.  Selecting another
// bitmap, or a surface that changes size, ends the composing.
// BeginDrawingBeneath is false, and nothing changes, for a context that
// draws nowhere.
bool BeginDrawingBeneath(HDC dc);
void NextLayerBeneath(HDC dc);
// Whether every pixel of the rectangle (logical, right and bottom left out)
// that lies on the surface has been painted by a layer since
// BeginDrawingBeneath; false while not composing beneath.
inline bool AllPaintedBeneath(HDC dc, int left, int top, int right, int bottom);
void EndDrawingBeneath(HDC dc);

// The size the display reports through GetDeviceCaps (HORZRES, VERTRES) for
// window, memory and display contexts: 640 x 480 unless the layer sets the
// real screen's size at start.
void SetDisplaySize(int width, int height);
int DisplayWidth();
int DisplayHeight();

}  // namespace platform

// The inline calls above and the records they read.
#include "winapi/gdi_fast.h"
