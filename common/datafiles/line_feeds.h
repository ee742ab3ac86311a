// The line feeds of bytes in memory, counted sixteen bytes at a time:
// memchr, which stops at every line, is much slower on lines of 60 to 80
// bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace zemlo {

size_t countLineFeeds(std::string_view bytes);

}  // namespace zemlo
