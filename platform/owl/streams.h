// The class library's binary persistent file streams, as the programs use
// them: raw little-endian numbers and bytes with no object marks.
//
// Implements: ipstream / opstream with operator>> and operator<< for char,
//   signed and unsigned 8-bit, 16-bit and 32-bit integers, float and double,
//   readByte / writeByte, readBytes / writeBytes, the stream states good,
//   eof, fail, bad, rdstate and clear; ifpstream / ofpstream on files, opened
//   in binary mode through the layer's path translation.
//   Numbers are little-endian in the file whatever the machine.
//   A read past the end of the file gives zeros and sets eof and fail; a
//   failed write sets fail.
// Layer additions (namespace platform): ipstream::remaining(), the bytes not
//   yet read; ofpstream's FileReplace::Atomic mode, which replaces a user's
//   file only by a complete new one, so that a failed write leaves the
//   previous file as it was (owl/file_replacement.h: through links, keeping
//   mode, owner, group and hard links, asking before a read-only file goes);
//   ofpstream::close() reports whether everything was written, and
//   ofpstream::failure() why not ("<path>: <reason>", also kept as
//   platform::LastFileFailure()).
// Strings and object pointers: owl/object_streams.h (writeString and
//   readString are declared here, beside the numbers).
// Leaves out: the library's own object marks and byte layout.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "owl/file_replacement.h"

namespace platform {
enum class FileReplace { Direct, Atomic };
}

class pstream {
 public:
  enum : int { goodbit = 0, eofbit = 1, failbit = 2, badbit = 4 };

  int rdstate() const { return state_; }
  bool good() const { return state_ == 0; }
  bool eof() const { return (state_ & eofbit) != 0; }
  bool fail() const { return (state_ & (failbit | badbit)) != 0; }
  bool bad() const { return (state_ & badbit) != 0; }
  explicit operator bool() const { return !fail(); }
  void clear(int state = goodbit) { state_ = state; }

 protected:
  void setstate(int bits) { state_ |= bits; }
  int state_ = goodbit;
};

class ipstream : public pstream {
 public:
  ipstream(const ipstream&) = delete;
  ipstream& operator=(const ipstream&) = delete;
  virtual ~ipstream() = default;

  std::uint8_t readByte() {
    if (cur_ == end_ && !Refill()) return 0;
    return *cur_++;
  }

  void readBytes(void* data, std::size_t n) {
    if (std::size_t(end_ - cur_) >= n) {
      std::memcpy(data, cur_, n);
      cur_ += n;
    } else {
      ReadSlow(static_cast<std::uint8_t*>(data), n);
    }
  }

  ipstream& operator>>(char& v) { v = char(readByte()); return *this; }
  ipstream& operator>>(signed char& v) { v = static_cast<signed char>(readByte()); return *this; }
  ipstream& operator>>(unsigned char& v) { v = readByte(); return *this; }
  ipstream& operator>>(std::int16_t& v) { return ReadNumber(v); }
  ipstream& operator>>(std::uint16_t& v) { return ReadNumber(v); }
  ipstream& operator>>(std::int32_t& v) { return ReadNumber(v); }
  ipstream& operator>>(std::uint32_t& v) { return ReadNumber(v); }
  ipstream& operator>>(float& v) { return ReadNumber(v); }
  ipstream& operator>>(double& v) { return ReadNumber(v); }

  // A string as opstream::writeString puts it: a new[] copy the caller
  // deletes, or 0 for a null string (and at a read past the end, which
  // fails the stream).  The other form cuts it to size - 1 characters and
  // terminates it (an empty text for null).
  char* readString();
  char* readString(char* buffer, std::size_t size);

  // Bytes between the read position and the end of the stream.
  std::uint64_t remaining() const { return std::uint64_t(end_ - cur_) + unbuffered_; }

 protected:
  ipstream() = default;
  // Fills the buffer with the next bytes of the source; false at its end.
  virtual bool Fill() = 0;

  const std::uint8_t* cur_ = nullptr;
  const std::uint8_t* end_ = nullptr;
  std::uint64_t unbuffered_ = 0;  // bytes of the source not yet in the buffer

 private:
  bool Refill();
  void ReadSlow(std::uint8_t* data, std::size_t n);

  template <typename T>
  ipstream& ReadNumber(T& v) {
    std::uint8_t raw[sizeof(T)];
    readBytes(raw, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) {
      for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(raw[i], raw[sizeof(T) - 1 - i]);
    }
    std::memcpy(&v, raw, sizeof(T));
    return *this;
  }
};

class opstream : public pstream {
 public:
  opstream(const opstream&) = delete;
  opstream& operator=(const opstream&) = delete;
  virtual ~opstream() = default;

  void writeByte(std::uint8_t b) {
    if (cur_ == end_ && !Drain()) return;
    *cur_++ = b;
  }

  void writeBytes(const void* data, std::size_t n) {
    if (std::size_t(end_ - cur_) >= n) {
      std::memcpy(cur_, data, n);
      cur_ += n;
    } else {
      WriteSlow(static_cast<const std::uint8_t*>(data), n);
    }
  }

  // A 16-bit length and the characters; 0 puts a null string.  Texts are
  // cut to 65534 characters.
  void writeString(const char* text);

  opstream& operator<<(char v) { writeByte(std::uint8_t(v)); return *this; }
  opstream& operator<<(signed char v) { writeByte(std::uint8_t(v)); return *this; }
  opstream& operator<<(unsigned char v) { writeByte(v); return *this; }
  opstream& operator<<(std::int16_t v) { return WriteNumber(v); }
  opstream& operator<<(std::uint16_t v) { return WriteNumber(v); }
  opstream& operator<<(std::int32_t v) { return WriteNumber(v); }
  opstream& operator<<(std::uint32_t v) { return WriteNumber(v); }
  opstream& operator<<(float v) { return WriteNumber(v); }
  opstream& operator<<(double v) { return WriteNumber(v); }

 protected:
  opstream() = default;
  // Hands the buffered bytes to the sink and empties the buffer; false when
  // they could not be written.
  virtual bool Drain() = 0;

  std::uint8_t* begin_ = nullptr;
  std::uint8_t* cur_ = nullptr;
  std::uint8_t* end_ = nullptr;

 private:
  void WriteSlow(const std::uint8_t* data, std::size_t n);

  template <typename T>
  opstream& WriteNumber(T v) {
    std::uint8_t raw[sizeof(T)];
    std::memcpy(raw, &v, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) {
      for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(raw[i], raw[sizeof(T) - 1 - i]);
    }
    writeBytes(raw, sizeof(T));
    return *this;
  }
};

class ifpstream : public ipstream {
 public:
  ifpstream();
  explicit ifpstream(const char* name);
  ~ifpstream() override;

  // Opens the file for binary reading; on failure the stream is bad and
  // every read gives zeros.
  void open(const char* name);
  void close();
  bool is_open() const { return fd_ >= 0; }

 protected:
  bool Fill() override;

 private:
  int fd_ = -1;
  std::uint8_t* buffer_ = nullptr;
};

class ofpstream : public opstream {
 public:
  ofpstream();
  explicit ofpstream(const char* name, platform::FileReplace how = platform::FileReplace::Direct);
  ~ofpstream() override;

  // Creates (or empties) the file for binary writing; with FileReplace::Atomic
  // the bytes go to a new file beside it until close() (or are held until
  // then, where the file is rewritten in place).
  void open(const char* name, platform::FileReplace how = platform::FileReplace::Direct);
  // Writes what is buffered and closes the file.  True when every byte since
  // open() reached the file (and, for Atomic, the file replaced the target);
  // otherwise, for Atomic, the target is left as it was before open().
  bool close();
  bool is_open() const { return open_; }
  // Why open() or close() failed: "<path>: <reason>"; empty while nothing
  // failed.
  const std::string& failure() const { return failure_; }

 protected:
  bool Drain() override;

 private:
  void Failed(const std::string& failure);
  void Discard();

  bool open_ = false;
  bool atomic_ = false;
  int fd_ = -1;  // where drained bytes are written; -1 while they are held
  std::uint8_t* buffer_ = nullptr;
  std::vector<std::uint8_t> held_;  // Atomic, rewriting in place: every byte so far
  std::string target_;              // host path of the file asked for
  platform::FileReplacement replacement_;
  std::string failure_;
};
