// Replacing a user's file with new content, as a careful editor does: the
// mechanism behind ofpstream's FileReplace::Atomic mode.
//
// The new bytes go to a temporary file beside the file, which is renamed
// over it once complete, so that a failed write (a full disk, a killed
// program) leaves the old file as it was.  Around that:
//   - a symbolic link is written through: the end of its chain of links
//     (also one that does not exist yet) is the file replaced, and the link
//     stays a link;
//   - the new file gets the old one's mode, owner and group;
//   - where a rename would lose something (the file has other hard links,
//     its owner or group cannot be given to a new file) or the folder cannot
//     take a temporary file, but the file itself may be written, it is
//     rewritten in place instead: the bytes are held until the end, room
//     for all of them is claimed first, and only then is the file
//     overwritten and cut to its new length;
//   - a read-only file (no write permission bit set, or one the user may
//     not write) is replaced only when the user says so in a message box;
//   - the temporary file's name comes from the file's (".<name>.saving"),
//     and it is locked while it is written, so the next save of the same
//     file takes over a stale one that a killed save left behind, and a
//     second save of the same file at the same moment is refused instead of
//     mixing the two.
// A failure is told as "<path>: <reason>", the path of the file that was to
// be written and the system's reason.
//
// Layer addition: the whole of this file (namespace platform).
// Leaves out: access control lists and extended attributes, which the new
//   file does not inherit; files that are neither regular files nor
//   directories are replaced by a regular file, as before.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class FileReplacement {
 public:
  FileReplacement() = default;
  ~FileReplacement() { Abandon(); }
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Prepares to replace (or create) the file at the host path path; may ask
  // the user about a read-only file.  False when nothing can be written
  // (Failure says why); the file is untouched.
  bool Begin(const std::string& path);
  // Where the new bytes may be written as they come: the temporary file's
  // descriptor, or -1 when they must be held and handed to Finish (the file
  // is rewritten in place).
  int Descriptor() const { return inPlace_ ? -1 : fd_; }
  bool InPlace() const { return inPlace_; }
  // Puts the new content in place: the temporary file, complete, over the
  // file; or, in place, the held bytes.  True when the file holds exactly
  // the new content; otherwise Failure says why.
  bool Finish(const std::uint8_t* held, std::size_t size);
  // Removes the temporary file; the file stays as it was.
  void Abandon();

  const std::string& Failure() const { return failure_; }
  // The file written: the end of the chain of links.
  const std::string& Target() const { return target_; }

 private:
  bool Fail(int error);
  bool Fail(const std::string& reason);
  bool OpenTemporary(int& error);
  bool OpenInPlace();
  bool FinishInPlace(const std::uint8_t* held, std::size_t size);
  bool FinishRename();

  std::string target_;     // host path of the file replaced
  std::string temporary_;  // host path of the temporary file, while it is ours
  int fd_ = -1;            // the temporary file, or the file itself in place
  bool inPlace_ = false;
  mode_t mode_ = 0;        // the new file's permissions
  std::string failure_;
};

// How the file last opened for writing in this thread (by ofpstream)
// failed: "<path>: <reason>"; empty when it has not failed.
const std::string& LastFileFailure();
void SetLastFileFailure(const std::string& failure);
// A failure box's text: text and, on a line of its own, LastFileFailure()
// when there is one.
std::string WithLastFileFailure(const std::string& text);

}  // namespace platform
