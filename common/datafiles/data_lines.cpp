#include "data_lines.h"

#include <cstring>

namespace zemlo {

DataLines::DataLines(std::string_view bytes, std::string fileName)
    : bytes_(bytes.substr(0, bytes.find(kEndOfFileMark))), fileName_(std::move(fileName)) {}

bool DataLines::next() {
  if (pos_ >= bytes_.size()) return false;
  const char* start = bytes_.data() + pos_;
  size_t left = bytes_.size() - pos_;
  const void* lf = std::memchr(start, '\n', left);
  size_t length = lf ? static_cast<size_t>(static_cast<const char*>(lf) - start) : left;
  const void* cr = std::memchr(start, '\r', length);
  size_t textLength = cr ? static_cast<size_t>(static_cast<const char*>(cr) - start) : length;
  text_ = std::string_view(start, textLength);
  pos_ += lf ? length + 1 : length;
  ++number_;
  return true;
}

DataReader DataLines::fieldsOf(std::string_view part) const {
  DataReader reader(part, fileName_);
  reader.resumeAt(0, number_);
  return reader;
}

}  // namespace zemlo
