/*
 * Builds a complete PNG in memory, then writes it to disk in one go. encodePng puts out the
 * signature and four chunks in the order the format demands: header, palette, compressed rows,
 * end. Pixels need no conversion, since an image byte is already an index into the palette chunk,
 * which follows the order of kPalette.
 */
#include "png_file.h"

#include <zlib.h>

#include <cstdint>
#include <fstream>

namespace zemlo {

namespace {

void appendBigEndian(std::string& out, uint32_t value) {
  // Most significant byte first, as PNG stores its integers: 640 (0x280) becomes 00 00 02 80.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// A chunk: length, type, data and the CRC of type and data.
void appendChunk(std::string& out, const char* type, const std::string& data) {
  // The length counts the data alone, without the four type bytes.
  appendBigEndian(out, static_cast<uint32_t>(data.size()));
  const std::string typed = std::string(type, 4) + data;
  out += typed;
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
  appendBigEndian(out, static_cast<uint32_t>(crc));
}

std::string header(const IndexedImage& image) {
  std::string data;
  appendBigEndian(data, static_cast<uint32_t>(image.width()));
  appendBigEndian(data, static_cast<uint32_t>(image.height()));
  data += std::string{8, 3, 0, 0, 0};  // depth 8, palette, deflate, no filter, no interlace
  return data;
}

std::string palette() {
  std::string data;
  for (const Rgb& rgb : kPalette) {
    data += {static_cast<char>(rgb.red), static_cast<char>(rgb.green), static_cast<char>(rgb.blue)};
  }
  return data;
}

// Each row starts with filter type 0 (none).
std::string compressedRows(const IndexedImage& image) {
  std::string raw;
  raw.reserve(static_cast<size_t>(image.width() + 1) * image.height());
  for (int y = 0; y < image.height(); ++y) {
    raw.push_back(0);
    const auto* row = image.pixels().data() + static_cast<size_t>(y) * image.width();
    raw.append(reinterpret_cast<const char*>(row), static_cast<size_t>(image.width()));
  }
  // compress2 takes size as the room available and sets it to the bytes used, so the buffer starts
  // at the worst case and is cut down afterwards.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(size, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
            reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 9);
  packed.resize(size);
  return packed;
}

}  // namespace

std::string encodePng(const IndexedImage& image) {
  std::string out = "\x89PNG\r\n\x1a\n";
  appendChunk(out, "IHDR", header(image));
  appendChunk(out, "PLTE", palette());
  appendChunk(out, "IDAT", compressedRows(image));
  appendChunk(out, "IEND", "");
  return out;
}

bool writePngFile(const std::filesystem::path& path, const IndexedImage& image) {
  const std::string bytes = encodePng(image);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so the state tested next covers late write errors too.
  // A file that did not open also gives false.
  file.close();
  return static_cast<bool>(file);
}

}  // namespace zemlo
