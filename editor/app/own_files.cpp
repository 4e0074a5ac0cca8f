// The editor's own files: claimed names, the programs started on them, and
// what is deleted at the end.
#include "editor/app/own_files.h"

#include <algorithm>
#include <utility>

#include "scene/drawing_file.h"
#include "winapi/dos_paths.h"
#include "winapi/processes.h"

namespace editor::app {

namespace {

// How far the numbering goes before the editor gives up on a name.
constexpr int kLastNumber = 999;

}  // namespace

// The number goes between the name and its extension, behind any drive and folder: "d:\x\temp.cut"
// with 3 gives "d:\x\temp3.cut".
std::string NumberedName(const std::string& name, int number) {
  const platform::PathParts parts = platform::SplitPath(name);
  return parts.drive + parts.dir + parts.name + std::to_string(number) + parts.ext;
}

// Matches the name actually used, not the fixed name; an unknown name gives null.
const TOwnFiles::File* TOwnFiles::Find(const std::string& name) const {
  for (const File& f : files_)
    if (f.name == name) return &f;
  return nullptr;
}

TOwnFiles::File* TOwnFiles::Find(const std::string& name) {
  return const_cast<File*>(std::as_const(*this).Find(name));
}

// False for a name this editor never claimed or whose programs have all ended.
bool TOwnFiles::InUse(const std::string& name) const {
  const File* f = Find(name);
  return f && std::any_of(f->programs.begin(), f->programs.end(),
                          [](UINT instance) { return platform::ProgramIsRunning(instance); });
}

// An already-held name whose programs ended is reused first; otherwise the fixed name and then
// numbers 1 to 999 are tried, so after 1000 failed tries the result is empty.
std::string TOwnFiles::NameFor(const std::string& fixedName) {
  for (const File& f : files_)
    if (f.fixedName == fixedName && !InUse(f.name)) return f.name;
  for (int number = 0; number <= kLastNumber; ++number) {
    const std::string name = number == 0 ? fixedName : NumberedName(fixedName, number);
    // A name this editor already holds is skipped rather than claimed a second time.
    if (Find(name)) continue;
    if (std::optional<platform::FileClaim> claim = platform::FileClaim::Take(name)) {
      files_.push_back({fixedName, name, std::move(*claim), false, false, {}});
      return name;
    }
  }
  return {};
}

void TOwnFiles::Written(const std::string& name, bool deleteAtEnd) {
  if (File* f = Find(name)) {
    f->written = true;
    // Once marked for deletion a file stays marked, even if a later write passes false.
    f->deleteAtEnd = f->deleteAtEnd || deleteAtEnd;
  }
}

platform::FileClaim::Lending TOwnFiles::Lend(const std::string& name) {
  if (File* f = Find(name)) return platform::FileClaim::Lending(f->claim);
  return platform::FileClaim::Lending();
}

// Ended instances are dropped first, so the list does not grow with every Run.
void TOwnFiles::Started(const std::string& name, UINT instance) {
  if (File* f = Find(name)) {
    std::erase_if(f->programs, [](UINT i) { return !platform::ProgramIsRunning(i); });
    f->programs.push_back(instance);
  }
}

void TOwnFiles::RemoveFinished() {
  for (const File& f : files_)
    if (f.written && f.deleteAtEnd && !InUse(f.name) && FileExists(f.name.c_str()))
      platform::RemoveFile(f.name);
}

}  // namespace editor::app
