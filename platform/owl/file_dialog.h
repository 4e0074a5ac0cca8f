// The class library's file dialog, for opening and for saving as.
//
// The caller's buffer holds the initial file pattern when the dialog
// opens ("*.3d", "d:\windaxel\*.3d", "/home/me/scenes/*.pov"): its folder
// is shown, its last part filters the file list.  OK puts the full path of
// the chosen file into the same buffer.  A typed name that exists is taken
// as typed; one without an extension that does not exist gets the "." part
// of the default extension ("pic" with "*.bmp" becomes "pic.bmp"), in both
// modes.  Names match without regard to case, as the file list does: in a
// host folder the one file whose name differs from the typed one only in
// case is taken by its own name ("quad" finds "Quad.GIF").  Only a name that holds "*" or "?" is a new filter, and the dialog
// stays up showing what matches it.  Neither mode asks whether a file should
// be replaced.
//
// Paths given back: inside a folder that a drive letter maps to, the DOS form
// "d:\windaxel\space.3d" (the drive in lower case, the names as they exist);
// anywhere else the host path.  The programs keep, show, split and lower the
// case of these texts as they would a DOS path, and every file function of
// the layer maps them back to the same file.
//
// Implements: TFileDialog (parent, template SD_FILEOPEN or SD_FILESAVE, the
//   caller's path buffer and its size) run through TApplication::ExecDialog,
//   its default extension (Extension), the modal door (a test answers it
//   without a window); platform::FileDialogState, what the dialog on screen
//   does with a name typed or a list entry chosen; platform::DosPathOf.
// Leaves out: modeless use (Create fails), the template's controls as
//   windows of the program (the dialog is the desktop's own), file
//   attributes, network names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "owl/window.h"
#include "winapi/message_box.h"

// The class library's dialog templates.
constexpr int SD_FILEOPEN = 32512;  // "File Open"
constexpr int SD_FILESAVE = 32513;  // "File Save As"

// The path length the class library assumed for a caller's buffer,
// terminator included.
constexpr std::size_t MAXPATH = 80;

class TFileDialog : public TWindowsObject {
 public:
  // filePath: the caller's buffer of filePathSize bytes (MAXPATH unless
  // given), holding the initial file pattern; it must outlive the dialog.
  // resourceId: SD_FILESAVE for saving as, anything else opens.
  TFileDialog(TWindowsObject* parent, int resourceId, LPSTR filePath, std::size_t filePathSize = MAXPATH);

  LPSTR FilePath;  // the caller's buffer, not owned
  std::size_t FilePathSize;
  int ResourceId;
  // The default extension ("*.3d"): its "." part goes on a name typed
  // without an extension that does not exist; empty adds nothing.
  std::string Extension;

  // IDOK with the chosen path in the buffer, or IDCANCEL with the buffer as
  // it was.  A path that does not fit the buffer is never chosen: the
  // dialog says so and stays up (an answer from the modal door that does
  // not fit counts as Cancel).
  int Execute() override;
  BOOL Create() override;
  LPSTR GetClassName() override;
};

namespace platform {

// The form in which the file dialogs give back a host path: "x:\dir\name"
// when the path lies in the folder that drive x maps to (the longest such
// folder wins), else the host path itself.  Symbolic links are followed for
// the comparison only.
std::string DosPathOf(std::string_view hostPath);

// The file dialog's behaviour without its screen: which folder it shows,
// what its lists hold, and what OK and a double-click do.
class FileDialogState {
 public:
  // pattern: the initial text of the buffer.  Its folder opens (the drive's root
  // when that folder does not exist but the drive's does, else the current
  // directory); a last part with "*" or "?" becomes the filter, any other
  // last part is the name offered, the filter then being "*" + its extension
  // (or "*.*").  maxPath counts the caller's buffer, terminator included.
  FileDialogState(std::string_view pattern, std::string_view defaultExtension, std::size_t maxPath);

  const std::string& Folder() const { return folder_; }  // host folder shown
  const std::string& Filter() const { return filter_; }
  const std::string& NameText() const { return name_; }    // what the name edit holds
  const std::string& Chosen() const { return chosen_; }    // the path after Outcome::Chosen
  const std::string& Problem() const { return problem_; }  // why the last submission was refused
  // The folder as the dialog shows it ("d:\windaxel", "/home/me").
  std::string FolderText() const;
  // The names in the folder that match the filter, and the directory list:
  // "[..]" (not at a drive's root or the host's), the folders as "[name]",
  // the drives whose folder exists as "[-x-]"; both sorted without regard to
  // case, hidden names left out.
  std::vector<std::string> Files() const;
  std::vector<std::string> Folders() const;

  enum class Outcome {
    Chosen,  // a path to give back
    Moved,   // another folder or filter is shown; the dialog stays up
    Refused  // nothing changed; Problem() says why
  };
  // OK with this text in the name edit.  A folder (or a text ending in a
  // separator) opens that folder; a name with wildcards becomes the filter;
  // any other name is chosen in its folder, which must exist: as typed when
  // such a file exists, else with the default extension's "." part when it
  // has no extension.  A name matches a file without regard to case: on a
  // drive as its paths do, in a host folder when exactly one file differs
  // from it only in case and none has it exactly, which is then chosen by
  // its own name.  Text is a DOS path, a host path or a name relative to
  // the folder shown.
  Outcome Submit(std::string_view typed);
  // A double-click on an entry of Folders().
  Outcome OpenFolderEntry(std::string_view entry);

 private:
  Outcome MoveTo(std::string folder, std::string filter);
  Outcome Refuse(std::string why);

  std::string folder_;
  std::string filter_;
  std::string name_;
  std::string chosen_;
  std::string problem_;
  std::string extension_;
  std::size_t maxPath_;
};

}  // namespace platform
