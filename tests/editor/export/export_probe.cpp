// Test-only program: one export of a drawing file, as the editor's commands
// would write it.
//
//   export_probe pov05|pov1|pov2|qrt in.3d out
//
// Exit status 0 when the scene was written, 1 when the drawing did not load,
// 2 when the scene could not be written, 3 on a wrong command line.  Boxes
// the loader shows go to the standard error stream.
#include <cstdio>
#include <cstring>
#include <memory>

#include "editor/export/pov05_export.h"
#include "editor/export/pov1_export.h"
#include "editor/export/pov2_export.h"
#include "editor/export/qrt_export.h"
#include "scene/drawing.h"
#include "winapi/message_box.h"
#include "winapi/modal.h"

namespace {

class ToStandardError : public platform::ModalInterceptor {
 public:
  int ShowMessageBox(const platform::MessageBoxRequest& r) override {
    std::fprintf(stderr, "%s: %s\n", r.caption.c_str(), r.text.c_str());
    return platform::ButtonsOfStyle(r.style).defaultId;
  }
};

}  // namespace

int main(int argc, char** argv) {
  using namespace editor::exports;
  static const struct {
    const char* name;
    bool (*run)(const char*, const TDrawing&);
  } kLanguages[] = {{"pov05", ExportPov05}, {"pov1", ExportPov1}, {"pov2", ExportPov2}, {"qrt", ExportQrt}};
  if (argc != 4) {
    std::fprintf(stderr, "usage: export_probe pov05|pov1|pov2|qrt in.3d out\n");
    return 3;
  }
  for (const auto& language : kLanguages) {
    if (std::strcmp(argv[1], language.name) != 0) continue;
    ToStandardError boxes;
    platform::SetModalInterceptor(&boxes);
    std::unique_ptr<TDrawing> drawing(NewDrawing());
    if (drawing->Load(argv[2]) != 1) return 1;
    return language.run(argv[3], *drawing) ? 0 : 2;
  }
  std::fprintf(stderr, "export_probe: unknown language %s\n", argv[1]);
  return 3;
}
