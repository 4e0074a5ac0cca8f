// The files an editor writes for its own use under fixed names: the cut and
// copy buffer "temp.cut", the hand-off file "temp.$$$", the autosave file
// and the POV-Ray scene.
//
// Each name is claimed (winapi/file_claims.h) before the editor first uses
// it and stays claimed while the editor runs, so two editors in one
// directory never write or delete each other's files: the second one takes
// "temp1.cut", "temp1.$$$" and so on.  A file handed to a started program
// is lent that claim, and the editor writes no file again while a program
// it started on it may still read it: a further Run takes the next free
// name instead of waiting for the program to end.  When the editor ends it
// deletes the buffer and hand-off files it wrote on which no program it
// started still runs; those are left behind, still claimed by their
// programs.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "winapi/file_claims.h"
#include "winapi/types.h"

namespace editor::app {

// "temp.$$$" with the number 2 is "temp2.$$$"; a folder stays in front.
std::string NumberedName(const std::string& name, int number);

class TOwnFiles {
 public:
  // The name to use now for the file of this fixed name: the fixed name
  // while this editor holds it or can claim it, else the first numbered one
  // it can claim; never one on which a program it started still runs.
  // Empty when no name can be claimed.
  std::string NameFor(const std::string& fixedName);

  // The file of that name was written by this editor: one to delete at
  // the end when deleteAtEnd.
  void Written(const std::string& name, bool deleteAtEnd);
  // A program started on the file: the claim goes with it for as long as it
  // runs.  Call Lend before WinExec and Started with its instance number.
  platform::FileClaim::Lending Lend(const std::string& name);
  void Started(const std::string& name, UINT instance);

  // Deletes the files written to be deleted at the end on which no started
  // program runs any more.
  void RemoveFinished();

  // Whether a program this editor started on the file still runs.
  bool InUse(const std::string& name) const;

 private:
  struct File {
    std::string fixedName;
    std::string name;
    platform::FileClaim claim;
    bool written = false;
    bool deleteAtEnd = false;
    std::vector<UINT> programs;
  };
  const File* Find(const std::string& name) const;
  File* Find(const std::string& name);

  std::list<File> files_;  // stable addresses, in the order they were claimed
};

}  // namespace editor::app
