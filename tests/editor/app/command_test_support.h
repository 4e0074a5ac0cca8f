// What the tests of the frame's file, buffer, option, hand-off, help and
// printing commands share: sample drawings built by hand, the bytes a Save
// of a drawing gives, the status texts as they come, and a click waiting in
// the queue.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/editor/app/frame_test_support.h"
#include "winapi/window.h"

namespace editor::testing {

// The objects of a sample drawing: one or two of every kind, in colour,
// with two texture bitmaps and objects that use them.  seed changes the
// coordinates, colours and pictures, so that two samples differ.
inline void AddSample(TDrawing& d, int seed, std::int16_t selected = 0) {
  const double s = seed * 7.0;
  TAttributes a{};
  a.Roughness = std::int16_t(seed);
  TAttributes textured = a;
  textured.Texture = std::int16_t(7 + d.TextureBitmapCount);  // the first of the two below
  for (int t = 0; t < 2; ++t) {
    d.AddTextureBitmap(2, 3, ("tex" + std::to_string(seed) + std::to_string(t)).c_str());
    TBitmapObject& b = *d.TextureBitmapList[d.TextureBitmapCount];
    for (int x = 0; x < b.Width; ++x)
      for (int y = 0; y < b.Height; ++y) b.Columns[x][y] = RGB(seed * 30 + x, t * 100 + y, 7);
  }
  const std::int32_t before[] = {d.BarCount, d.TriangleCount, d.RectCount, d.LinesCount, d.PointCount,
                                 d.BolCount, d.LightCount, d.DiscCount, d.TagCount, d.BoxCount, d.SolidBoxCount,
                                 d.BitmapCount};
  d.AddBar(s - 40, -40, 10, s + 40, -40, 10, s + 40, 40, 10, s - 40, 40, 10, textured, RGB(255, 255, 255));
  d.AddTriangle(s, -60, 0, s + 30, 20, 5, s - 30, 20, -5, a, RGB(0, 200, seed));
  d.AddRect(s - 5, -5, 0, s + 5, -5, 0, s + 5, 5, 0, s - 5, 5, 0, a, RGB(90, 0, 90));
  d.AddLines(s + 1, 2, 3, s + 70, -20, 40, textured, RGB(9, 9, 9));
  d.AddPoint(s - 3.5, 4, 100, a, RGB(1, 2, 3));
  d.AddBol(s - 40.7, 10, 60, 12, a, RGB(0, 0, 200), BOL_WHOLE);
  d.AddLight(s, -80, 0, 5, RGB(255, 255, 255));
  d.AddDisc(s + 5, 5, 5, 20, a, RGB(90, 90, 0), 0, 1, 0);
  d.AddTag(s, 0, 0, ("tag" + std::to_string(seed)).c_str());
  const double box[24] = {s,      0,  0,  s + 10, 0,  0,  s + 10, 10, 0,  s,      10, 0,
                          s,      0,  10, s + 10, 0,  10, s + 10, 10, 10, s,      10, 10};
  d.AddBox(box, a, RGB(9, 90, 9));
  d.AddSolidBox(box, a, RGB(9, 9, 90));
  d.AddBitmap(2, 2, a, s, 0, 0, s + 20, 0, 0, s + 20, 20, 0, s, 20, 0, "pic.bmp");
  if (selected == 0) return;
  // Mark the new ones.
  auto mark = [&](auto** list, std::int32_t from, std::int32_t count) {
    for (std::int32_t i = from + 1; i <= count; ++i) list[i]->Selected = selected;
  };
  mark(d.BarList, before[0], d.BarCount);
  mark(d.TriangleList, before[1], d.TriangleCount);
  mark(d.RectList, before[2], d.RectCount);
  mark(d.LinesList, before[3], d.LinesCount);
  mark(d.PointList, before[4], d.PointCount);
  mark(d.BolList, before[5], d.BolCount);
  mark(d.LightList, before[6], d.LightCount);
  mark(d.DiscList, before[7], d.DiscCount);
  mark(d.TagList, before[8], d.TagCount);
  mark(d.BoxList, before[9], d.BoxCount);
  mark(d.SolidBoxList, before[10], d.SolidBoxCount);
  mark(d.BitmapList, before[11], d.BitmapCount);
}

// Walls that differ from the frame's defaults.
inline void PaintWalls(TDrawing& d, COLORREF floor) {
  d.Walls.UseFloor = 1;
  d.Walls.FloorColor = floor;
  d.Walls.UseBack = 1;
}

// A window's text however long.
inline std::string WholeText(HWND hwnd) {
  std::string text(std::size_t(GetWindowTextLength(hwnd)) + 1, '\0');
  text.resize(std::size_t(GetWindowText(hwnd, text.data(), int(text.size()))));
  return text;
}

class CommandTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    WatchStatus();
  }

  // The bytes a Save of every object of d writes; d's Modified stays.
  static std::vector<unsigned char> SavedBytes(TDrawing& d) {
    const std::string path = Scratch("saved-for-comparison.3d");
    const std::int16_t modified = d.Modified;
    EXPECT_EQ(d.Save(path.c_str(), 1), 1);
    d.Modified = modified;
    return Bytes(path);
  }
  static std::unique_ptr<TDrawing> Sample(const std::function<void(TDrawing&)>& fill) {
    std::unique_ptr<TDrawing> d(NewDrawing());
    fill(*d);
    return d;
  }

  // Every text status field 1 is given from now on, in order (the fields
  // of a status bar made anew after a resize are not watched).
  void WatchStatus() {
    statusTexts().clear();
    HWND field = frame()->StatusBar->Field1->HWindow;
    previousProc() = reinterpret_cast<WNDPROC>(GetWindowLong(field, GWL_WNDPROC));
    SetWindowLong(field, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&StatusProc));
  }
  std::vector<std::string> TakeStatus() { return std::exchange(statusTexts(), {}); }

  // A click for the frame, after what is queued.
  void PostClick() { PostMessage(frame()->HWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30)); }
  // Runs the queue by hand until it is empty: whether a click for the frame
  // came out of it (rather than being taken out by a command).
  bool ClickCameThrough() {
    bool came = false;
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_LBUTTONDOWN && m.hwnd == frame()->HWindow) {
        came = true;
        continue;
      }
      DispatchMessage(&m);
    }
    ProcessMessages();
    return came;
  }

 private:
  static std::vector<std::string>& statusTexts() {
    static std::vector<std::string> texts;
    return texts;
  }
  static WNDPROC& previousProc() {
    static WNDPROC proc = nullptr;
    return proc;
  }
  static LRESULT StatusProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETTEXT) statusTexts().emplace_back(reinterpret_cast<const char*>(lParam));
    return CallWindowProc(previousProc(), hwnd, message, wParam, lParam);
  }
};

}  // namespace editor::testing
