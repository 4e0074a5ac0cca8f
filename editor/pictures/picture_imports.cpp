// The image viewer's import commands.
#include "editor/pictures/picture_imports.h"

#include <optional>
#include <string>
#include <vector>

#include "bwcc/bwcc.h"
#include "owl/application.h"
#include "owl/file_dialog.h"

namespace editor::pictures {

namespace {

constexpr const char* kBoxCaption = "Daxel->viewer";
constexpr const char* kNotBmp = "Not a BMP";
// Room for any path of this system, not only the 80 characters of old.
constexpr std::size_t kPathRoom = 4096;

// The open dialog with the format's pattern, which is also its default
// extension; the chosen path, or nothing after Cancel.
std::optional<std::string> ChoosePicture(TWindowsObject& viewer, const char* pattern) {
  std::vector<char> path(kPathRoom, '\0');
  std::string(pattern).copy(path.data(), path.size() - 1);
  auto* dialog = new TFileDialog(&viewer, SD_FILEOPEN, path.data(), path.size());
  dialog->Extension = pattern;
  TApplication* app = viewer.GetApplication();
  if (!app) {
    delete dialog;
    return std::nullopt;
  }
  if (app->ExecDialog(dialog) != IDOK) return std::nullopt;
  return std::string(path.data());
}

// The viewer's device context for the length of a read, to which the new
// bitmaps are made compatible.
class TWindowDC {
 public:
  explicit TWindowDC(TWindowsObject& window) : window_(window.HWindow), dc_(window_ ? GetDC(window_) : nullptr) {}
  ~TWindowDC() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  TWindowDC(const TWindowDC&) = delete;
  TWindowDC& operator=(const TWindowDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// Takes a new picture, or keeps the old one; then the box, if any.
bool Take(TWindowsObject& viewer, TViewerPicture& held, TPictureLoad& load, std::string_view path) {
  const bool taken = bool(load.Bitmap);
  if (taken) held.Replace(load, path);
  if (!load.Problem.empty()) BWCCMessageBox(viewer.HWindow, load.Problem.c_str(), kBoxCaption, MB_OK);
  return taken;
}

void SetViewerCaption(TWindowsObject& viewer, const char* prefix, std::string_view path) {
  viewer.SetCaption((prefix + LowerPath(path)).c_str());
}

// Reads a file with a loader that makes its bitmap compatible with the
// viewer's window.
bool ReadWith(TPictureLoad (*load)(std::string_view, HDC), TWindowsObject& viewer, TViewerPicture& held,
              std::string_view path) {
  TWindowDC dc(viewer);
  TPictureLoad loaded = load(path, dc.get());
  return Take(viewer, held, loaded, path);
}

}  // namespace

bool ReadGifFile(TWindowsObject& viewer, TViewerPicture& held, std::string_view path) {
  return ReadWith(LoadGifPicture, viewer, held, path);
}

bool ReadTga(TWindowsObject& viewer, TViewerPicture& held, std::string_view path) {
  return ReadWith(LoadTgaPicture, viewer, held, path);
}

bool ReadRaw(TWindowsObject& viewer, TViewerPicture& held, std::string_view path) {
  return ReadWith(LoadRawPicture, viewer, held, path);
}

int LoadBmp(TWindowsObject& viewer, TViewerPicture& held, std::string_view path) {
  TPictureLoad load = LoadBmpPicture(path);
  if (load.Fault == TLoadFault::NotThisFormat) {
    if (BWCCMessageBox(viewer.HWindow, "Try To load as RAW raytraced (qrt /vivid)", kNotBmp, MB_YESNO) == IDYES)
      return ReadRaw(viewer, held, path) ? 1 : 0;
    BWCCMessageBox(GetFocus(), load.Problem.c_str(), kNotBmp, MB_OK);
    return 0;
  }
  return Take(viewer, held, load, path) ? 1 : 0;
}

bool ImportGif(TWindowsObject& viewer, TViewerPicture& held) {
  const auto path = ChoosePicture(viewer, "*.gif");
  return path && ReadGifFile(viewer, held, *path);
}

bool ImportBmp(TWindowsObject& viewer, TViewerPicture& held) {
  const auto path = ChoosePicture(viewer, "*.bmp");
  if (!path || !LoadBmp(viewer, held, *path)) return false;
  SetViewerCaption(viewer, "Viewer: ", *path);
  return true;
}

bool ImportTga(TWindowsObject& viewer, TViewerPicture& held) {
  const auto path = ChoosePicture(viewer, "*.tga");
  if (!path || !ReadTga(viewer, held, *path)) return false;
  SetViewerCaption(viewer, "View: ", *path);
  return true;
}

bool ImportRaw(TWindowsObject& viewer, TViewerPicture& held) {
  const auto path = ChoosePicture(viewer, "*.raw");
  if (!path || !ReadRaw(viewer, held, *path)) return false;
  SetViewerCaption(viewer, "View: ", *path);
  return true;
}

void ImportPcx(TWindowsObject& viewer) { ChoosePicture(viewer, "*.pcx"); }

}  // namespace editor::pictures
