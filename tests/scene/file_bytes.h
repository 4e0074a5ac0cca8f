// Builds .3d files byte by byte for the tests, independently of the code
// under test: every field is put where the file layout says it goes.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

class FileBytes {
 public:
  FileBytes& u8(std::uint8_t v) {
    bytes_.push_back(v);
    return *this;
  }
  FileBytes& i16(std::int16_t v) { return le(std::uint16_t(v), 2); }
  FileBytes& i32(std::int32_t v) { return le(std::uint32_t(v), 4); }
  FileBytes& u32(std::uint32_t v) { return le(v, 4); }
  FileBytes& f32(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return le(bits, 4);
  }
  FileBytes& f64(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    return le(bits, 8);
  }
  FileBytes& vec(double x, double y, double z) { return f64(x).f64(y).f64(z); }
  FileBytes& text(const std::string& s, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) u8(i < s.size() ? std::uint8_t(s[i]) : 0);
    return *this;
  }
  // A material block in file order.
  FileBytes& material(float diffusity, float refraction, float reflection, std::int16_t colorUsage,
                      std::int16_t texture, float absorption, std::int16_t mapping, std::int16_t roughness) {
    return f32(diffusity).f32(refraction).f32(reflection).i16(colorUsage).i16(texture).f32(absorption)
        .i16(mapping).i16(roughness);
  }
  FileBytes& magic() { return text("Daxel-3D File", 14); }
  // Thirteen counts in file order: point, rect, bar, lines, bitmap, bol,
  // box, tag, light, solidbox, triangle, texturebitmap, disc.
  FileBytes& counts(const std::vector<std::int32_t>& c) {
    for (std::int32_t v : c) i32(v);
    return *this;
  }
  FileBytes& zeros(std::size_t n) {
    bytes_.insert(bytes_.end(), n, 0);
    return *this;
  }

  std::size_t size() const { return bytes_.size(); }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  void WriteTo(const std::string& path, std::size_t limit = std::string::npos) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes_.data()),
              std::streamsize(std::min(limit, bytes_.size())));
  }

 private:
  FileBytes& le(std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes_.push_back(std::uint8_t(v >> (8 * i)));
    return *this;
  }
  std::vector<std::uint8_t> bytes_;
};

inline std::vector<std::uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
