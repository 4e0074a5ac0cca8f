// VerInstallFile: read the source whole, expand it when it is compressed,
// write a temporary file beside the target and rename it into place.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "winapi/dos_paths.h"
#include "winapi/szdd.h"
#include "winapi/ver.h"
#include "winapi/write_all.h"

namespace {

bool IsPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string_view::npos;
}

// The programs' path of a file in a directory ("a:" + "x" is "a:x").
std::string Join(std::string_view dir, std::string_view name) {
  std::string path(dir);
  if (!path.empty() && path.back() != ':' && path.back() != '\\' && path.back() != '/') path += '\\';
  return path + std::string(name);
}

// The whole of a regular file; false when it cannot be read.
bool ReadWhole(int fd, const struct stat& st, std::vector<std::uint8_t>& bytes) {
  bytes.resize(std::size_t(st.st_size));
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += std::size_t(n);
  }
  return true;
}

// What went wrong while the new file was made or written.
DWORD WriteError(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return VIF_OUTOFSPACE;
    case EROFS: return VIF_WRITEPROT;
    case EACCES:
    case EPERM: return VIF_ACCESSVIOLATION;
    case ETXTBSY: return VIF_FILEINUSE;
    default: return VIF_CANNOTCREATE;
  }
}

// Programs of this machine: ELF files and scripts.
bool IsProgram(const std::uint8_t* data, std::size_t size) {
  return (size >= 4 && std::memcmp(data, "\x7f" "ELF", 4) == 0) || (size >= 2 && data[0] == '#' && data[1] == '!');
}

// A file size limit makes writes fail with EFBIG instead of ending the
// program, while the file is written.
class FileSizeSignalIgnored {
 public:
  FileSizeSignalIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, &old_);
  }
  ~FileSizeSignalIgnored() { ::sigaction(SIGXFSZ, &old_, nullptr); }
  FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
  FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

 private:
  struct sigaction old_ {};
};

// Writes data as a new file in folder and renames it to target.
DWORD WriteInPlace(const std::string& folder, const std::string& target, const std::uint8_t* data,
                   std::size_t size) {
  static std::atomic<unsigned> counter{0};
  const mode_t mode = IsProgram(data, size) ? 0777 : 0666;  // less the umask
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = folder + "/.~vif" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) return WriteError(errno);
  }
  if (fd < 0) return VIF_CANNOTCREATE;

  DWORD result = 0;
  {
    FileSizeSignalIgnored guard;
    if (!platform::WriteAll(fd, data, size)) result = WriteError(errno);
  }
  if (::close(fd) != 0 && result == 0) result = WriteError(errno);
  if (result == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) result = VIF_CANNOTRENAME;
  if (result != 0) ::unlink(temporary.c_str());
  return result;
}

DWORD Install(const char* srcName, const char* destName, const char* srcDir, const char* destDir) {
  if (!srcName || !IsPlainName(srcName)) return VIF_CANNOTREADSRC;
  if (!destName || !IsPlainName(destName)) return VIF_CANNOTCREATE;

  // Step 1: the source, whole.
  const std::string source = platform::HostPath(Join(srcDir ? srcDir : "", srcName));
  const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return VIF_CANNOTREADSRC;
  struct stat sourceStat {};
  std::vector<std::uint8_t> bytes;
  bool read = false;
  try {
    read = ::fstat(fd, &sourceStat) == 0 && S_ISREG(sourceStat.st_mode) && ReadWhole(fd, sourceStat, bytes);
  } catch (const std::bad_alloc&) {
    ::close(fd);
    return VIF_OUTOFMEMORY;
  }
  ::close(fd);
  if (!read) return VIF_CANNOTREADSRC;

  // Step 2: the target directory, which must exist, and the target in it.
  const std::string folder = platform::HostPath(destDir ? destDir : "");
  struct stat folderStat {};
  if (folder.empty() || ::stat(folder.c_str(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode))
    return VIF_CANNOTCREATE;
  const std::string target = platform::HostPath(Join(destDir, destName));

  // Step 3: expand a compressed source.  A name that ends in "_" says the
  // file is compressed: without a whole header it is damaged, and would
  // otherwise replace a good file with its few bytes.
  const platform::winapi::Header header = platform::winapi::ReadHeader(bytes.data(), bytes.size());
  if (header.kind == platform::winapi::Kind::Damaged) return VIF_CANNOTREADSRC;
  const std::string_view name(srcName);
  if (name.back() == '_' && header.kind != platform::winapi::Kind::Compressed) return VIF_CANNOTREADSRC;
  const bool compressed = header.kind == platform::winapi::Kind::Compressed;
  struct stat targetStat {};
  if (::stat(target.c_str(), &targetStat) == 0 && targetStat.st_dev == sourceStat.st_dev &&
      targetStat.st_ino == sourceStat.st_ino)
    return compressed ? VIF_CANNOTDELETE : 0;
  std::vector<std::uint8_t> expanded;
  if (compressed) {
    try {
      expanded.resize(header.length);
    } catch (const std::bad_alloc&) {
      return VIF_OUTOFMEMORY;
    }
    if (!platform::winapi::Expand(bytes.data(), bytes.size(), header.length, expanded.data())) return VIF_CANNOTREADSRC;
  }
  const std::vector<std::uint8_t>& content = compressed ? expanded : bytes;

  // Step 4: the new file beside the old one, then in its place.
  return WriteInPlace(folder, target, content.data(), content.size());
}

}  // namespace

DWORD VerInstallFile(UINT /*flags*/, LPCSTR srcFileName, LPCSTR destFileName, LPCSTR srcDir, LPCSTR destDir,
                     LPCSTR /*curDir*/, LPSTR tmpFile, UINT* tmpFileLen) {
  const DWORD result = Install(srcFileName, destFileName, srcDir, destDir);
  if (tmpFile && tmpFileLen && *tmpFileLen > 0) tmpFile[0] = '\0';
  if (tmpFileLen) *tmpFileLen = 0;
  return result;
}
