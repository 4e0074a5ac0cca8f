// What the tests of the frame's file, buffer, option, hand-off, help and
// printing commands share: sample drawings built by hand, the bytes a Save
// of a drawing gives, the status texts as they come, and a click waiting in
// the queue.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/editor/app/frame_test_support.h"
#include "winapi/window.h"

extern char** environ;

namespace editor::testing {

// A sample drawing: two texture bitmaps, and one object of every kind in
// colour, the bar and the line on the first of those bitmaps.  seed changes
// the coordinates, colours and pictures, so that two samples differ.
inline void AddSampleTextures(TDrawing& d, int seed) {
  for (int t = 0; t < 2; ++t) {
    d.AddTextureBitmap(2, 3, ("tex" + std::to_string(seed) + std::to_string(t)).c_str());
    TBitmapObject& b = *d.TextureBitmapList[d.TextureBitmapCount];
    for (int x = 0; x < b.Width; ++x)
      for (int y = 0; y < b.Height; ++y) b.Columns[x][y] = RGB(seed * 30 + x, t * 100 + y, 7);
  }
}
// texture: the id the bar and the line use; selected: every object's flag.
inline void AddSampleObjects(TDrawing& d, int seed, std::int16_t texture, std::int16_t selected = 0) {
  const double s = seed * 7.0;
  TAttributes a{};
  a.Roughness = std::int16_t(seed);
  TAttributes textured = a;
  textured.Texture = texture;
  const auto mark = [selected](auto** list, std::int32_t count) { list[count]->Selected = selected; };
  d.AddBar(s - 40, -40, 10, s + 40, -40, 10, s + 40, 40, 10, s - 40, 40, 10, textured, RGB(255, 255, 255));
  mark(d.BarList, d.BarCount);
  d.AddTriangle(s, -60, 0, s + 30, 20, 5, s - 30, 20, -5, a, RGB(0, 200, seed));
  mark(d.TriangleList, d.TriangleCount);
  d.AddRect(s - 5, -5, 0, s + 5, -5, 0, s + 5, 5, 0, s - 5, 5, 0, a, RGB(90, 0, 90));
  mark(d.RectList, d.RectCount);
  d.AddLines(s + 1, 2, 3, s + 70, -20, 40, textured, RGB(9, 9, 9));
  mark(d.LinesList, d.LinesCount);
  d.AddPoint(s - 3.5, 4, 100, a, RGB(1, 2, 3));
  mark(d.PointList, d.PointCount);
  d.AddBol(s - 40.7, 10, 60, 12, a, RGB(0, 0, 200), BOL_WHOLE);
  mark(d.BolList, d.BolCount);
  d.AddLight(s, -80, 0, 5, RGB(255, 255, 255));
  mark(d.LightList, d.LightCount);
  d.AddDisc(s + 5, 5, 5, 20, a, RGB(90, 90, 0), 0, 1, 0);
  mark(d.DiscList, d.DiscCount);
  d.AddTag(s, 0, 0, ("tag" + std::to_string(seed)).c_str());
  mark(d.TagList, d.TagCount);
  const double box[24] = {s,      0,  0,  s + 10, 0,  0,  s + 10, 10, 0,  s,      10, 0,
                          s,      0,  10, s + 10, 0,  10, s + 10, 10, 10, s,      10, 10};
  d.AddBox(box, a, RGB(9, 90, 9));
  mark(d.BoxList, d.BoxCount);
  d.AddSolidBox(box, a, RGB(9, 9, 90));
  mark(d.SolidBoxList, d.SolidBoxCount);
  d.AddBitmap(2, 2, a, s, 0, 0, s + 20, 0, 0, s + 20, 20, 0, s, 20, 0, "pic.bmp");
  mark(d.BitmapList, d.BitmapCount);
}
inline void AddSample(TDrawing& d, int seed, std::int16_t selected = 0) {
  const auto texture = std::int16_t(7 + d.TextureBitmapCount);
  AddSampleTextures(d, seed);
  AddSampleObjects(d, seed, texture, selected);
}

// Every object of the twelve kinds that carry the flag gets it.
inline void SelectEvery(TDrawing& d, std::int16_t selected) {
  const auto all = [selected](auto** list, std::int32_t count) {
    for (std::int32_t i = 1; i <= count; ++i) list[i]->Selected = selected;
  };
  all(d.BarList, d.BarCount), all(d.TriangleList, d.TriangleCount), all(d.RectList, d.RectCount);
  all(d.LinesList, d.LinesCount), all(d.PointList, d.PointCount), all(d.BolList, d.BolCount);
  all(d.LightList, d.LightCount), all(d.DiscList, d.DiscCount), all(d.TagList, d.TagCount);
  all(d.BoxList, d.BoxCount), all(d.SolidBoxList, d.SolidBoxCount), all(d.BitmapList, d.BitmapCount);
}

// Walls that differ from the frame's defaults.
inline void PaintWalls(TDrawing& d, COLORREF floor) {
  d.Walls.UseFloor = 1;
  d.Walls.FloorColor = floor;
  d.Walls.UseBack = 1;
}

// Runs a tool of this machine (no shell), its standard output into a file;
// whether it ran and ended well.
inline bool RunTool(std::vector<std::string> argv, const std::string& output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid = 0;
  const bool started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return started && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
