// What the installer's tests share: a scratch tree with the desktop's
// folders and drives a: and C:, a fixture medium made by the medium's
// compressor, Program Manager servers that record what they are sent, and
// the dialog opened as the program opens it, worked by clicks and keys.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../platform/paths_test_support.h"
#include "installer/install_app.h"
#include "installer/install_dialog.h"
#include "testing/modal_responder.h"

namespace installer::testing {

using paths_test::EnvSetting;
using paths_test::ReadText;
using paths_test::ScratchTree;
using paths_test::WriteText;
using platform::testing::ShownMessageBox;

// One file of the medium as the installer's list names it.
struct MediumFile {
  std::string source;
  std::string target;
  std::string title;  // of the Program Manager item
  char when;          // 'a' always, 't' raytracer, 'r' renderer, 'e' examples
  bool program;
};
const std::vector<MediumFile>& TheFileList();
// What a file holds before compression: programs are ELF files, the
// examples the suite's own drawings.
std::string Original(const MediumFile& file);
// Writes the whole medium, compressed, into folder (a file may be left
// out or replaced afterwards).
void MakeMedium(const std::string& folder);

// A server of "PROGMAN" of the test's own, playing another program.
struct RecordingServer {
  ~RecordingServer();
  HWND hwnd = nullptr;
  bool answersTerminate = true;
  std::vector<std::string> events;  // "initiate", the commands, "terminate"
  std::vector<HGLOBAL> blocks;      // of the commands
};
std::unique_ptr<RecordingServer> StartRecordingServer(bool answersTerminate = true);

// A box as the log shows it: kind, caption, text and style.
std::string Shown(const ShownMessageBox& box);
std::string BwccBox(const std::string& caption, const std::string& text, UINT style = 0);

class InstallerTest : public ::testing::Test {
 protected:
  InstallerTest();
  ~InstallerTest() override;

  // The dialog as the installer's application makes and shows it.
  installer::TInstallDialog* Open();
  void Click(int id);
  void TypePath(const std::string& path);
  // The Install button; the boxes it showed.
  std::vector<std::string> Install();
  std::vector<std::string> TakeBoxes();
  bool QuitPosted();
  std::string StatusLine();
  // The files below a folder of drive C: (names relative to it).
  std::vector<std::string> FilesIn(const std::string& relative);

  ScratchTree tree;
  EnvSetting data, config, driveA, driveC, driveD, switchedOn;
  paths_test::CurrentDirectoryGuard directory;
  std::unique_ptr<installer::TInstallApp> app;
  installer::TInstallDialog* dialog = nullptr;
};

}  // namespace installer::testing
