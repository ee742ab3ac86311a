// Writing an IndexedImage as a PNG picture (8-bit palette image, the 16
// colours of kPalette). The same image always gives the same bytes, so
// pictures can be compared byte for byte.
#pragma once

#include <filesystem>
#include <string>

#include "indexed_image.h"

namespace zemlo {

std::string encodePng(const IndexedImage& image);
// Returns true iff the whole file was written.
bool writePngFile(const std::filesystem::path& path, const IndexedImage& image);

}  // namespace zemlo
