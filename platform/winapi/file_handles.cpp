// The Windows file functions: numbered handles over the C library's files.
#include "winapi/file_handles.h"

#include <sys/stat.h>

#include <cstdio>
#include <map>
#include <string>

#include "winapi/dos_paths.h"

namespace {

// Open handles mapped to their streams. The map is ordered, and Keep probes numbers upward from 5
// for the first free one.
std::map<HFILE, std::FILE*>& Files() {
  static std::map<HFILE, std::FILE*> files;
  return files;
}

HFILE Keep(std::FILE* f) {
  // A failed fopen gives HFILE_ERROR and takes no number.
  if (!f) return HFILE_ERROR;
  // The lowest free number from 5 on, as the system hands out file handles
  // after the standard ones.
  HFILE h = 5;
  while (Files().count(h)) ++h;
  Files()[h] = f;
  return h;
}

std::FILE* FileOf(HFILE h) {
  auto it = Files().find(h);
  return it == Files().end() ? nullptr : it->second;
}

}  // namespace

HFILE _lopen(LPCSTR path, int mode) {
  if (!path) return HFILE_ERROR;
  const std::string host = platform::HostPath(path);
  struct stat st {};
  // A missing path or a directory fails here, before fopen, so nothing is ever created.
  if (stat(host.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return HFILE_ERROR;
  // Only the low two bits count: OF_READ opens "rb", and both OF_WRITE and OF_READWRITE open
  // "r+b".
  const char* how = (mode & 3) == OF_READ ? "rb" : "r+b";
  return Keep(std::fopen(host.c_str(), how));
}

HFILE _lcreat(LPCSTR path, int) {
  if (!path) return HFILE_ERROR;
  return Keep(platform::OpenFile(path, "w+b"));
}

LONG _hread(HFILE file, LPVOID buffer, LONG count) {
  std::FILE* f = FileOf(file);
  if (!f || count < 0 || (count > 0 && !buffer)) return HFILE_ERROR;
  std::fseek(f, 0, SEEK_CUR);  // a read may follow a write
  const std::size_t got = std::fread(buffer, 1, std::size_t(count), f);
  // A short read is an error only when the stream flagged one. At end of file the bytes read are
  // returned and the end flag is cleared.
  if (got < std::size_t(count) && std::ferror(f)) {
    std::clearerr(f);
    return HFILE_ERROR;
  }
  std::clearerr(f);
  return LONG(got);
}

UINT _lread(HFILE file, LPVOID buffer, UINT count) {
  // Counts above the LONG range are refused rather than turning negative in the cast.
  if (count > 0x7FFFFFFFu) return UINT(HFILE_ERROR);
  return UINT(_hread(file, buffer, LONG(count)));
}

LONG _hwrite(HFILE file, const void* buffer, LONG count) {
  std::FILE* f = FileOf(file);
  if (!f || count < 0 || (count > 0 && !buffer)) return HFILE_ERROR;
  std::fseek(f, 0, SEEK_CUR);  // a write may follow a read
  const std::size_t put = std::fwrite(buffer, 1, std::size_t(count), f);
  // Each write is flushed, so a failure is reported by this call.
  if (put < std::size_t(count) || std::fflush(f) != 0) {
    std::clearerr(f);
    return HFILE_ERROR;
  }
  return LONG(put);
}

UINT _lwrite(HFILE file, const void* buffer, UINT count) {
  if (count > 0x7FFFFFFFu) return UINT(HFILE_ERROR);
  return UINT(_hwrite(file, buffer, LONG(count)));
}

LONG _llseek(HFILE file, LONG offset, int origin) {
  std::FILE* f = FileOf(file);
  if (!f) return HFILE_ERROR;
  // Unknown origins map to SEEK_SET here, but the next line rejects them before fseek runs.
  const int whence = origin == FILE_CURRENT ? SEEK_CUR : origin == FILE_END ? SEEK_END : SEEK_SET;
  if (origin < FILE_BEGIN || origin > FILE_END || std::fseek(f, offset, whence) != 0) return HFILE_ERROR;
  const long at = std::ftell(f);
  // A position beyond the LONG range is reported as an error.
  return at < 0 || at > 0x7FFFFFFFL ? HFILE_ERROR : LONG(at);
}

HFILE _lclose(HFILE file) {
  auto it = Files().find(file);
  if (it == Files().end()) return HFILE_ERROR;
  // The number becomes free for the next Keep.
  std::fclose(it->second);
  Files().erase(it);
  return 0;
}
