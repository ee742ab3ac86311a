/*
 * Builds a temporary folder of converted copies and deletes it with the object that owns it.
 * create makes the folder, then reads, converts and writes one file at a time, skipping those it
 * cannot read. dataFileAsUtf8 does the conversion in memory.
 */
#include "pager_view.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>

#include "common/base/cp437.h"
#include "common/datafiles/atomic_file.h"

namespace zemlo {

namespace fs = std::filesystem;

std::string dataFileAsUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<uint8_t>(bytes[i]);
    // A CR counts as a line end only with an LF right after it; a lone or final CR is converted
    // like other bytes, so "a CR LF b CR" gives one LF.
    if (byte == '\n' || (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) {
      if (byte == '\r') ++i;
      text.push_back('\n');
    } else {
      appendUtf8(text, cp437ToUnicode(byte));
    }
  }
  return text;
}

std::shared_ptr<PagerView> PagerView::create(const std::vector<std::string>& names) {
  std::error_code error;
  const fs::path base = fs::temp_directory_path(error);
  if (error) return nullptr;
  std::string pattern = (base / "zemlo-list-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return nullptr;  // made with mode 0700
  // mkdtemp has put the real name into pattern. From here the view owns the folder, so each early
  // return below also removes it.
  std::shared_ptr<PagerView> view(new PagerView(pattern));
  for (const std::string& name : names) {
    const std::optional<std::string> bytes = readWholeFile(name);
    if (!bytes) continue;
    const fs::path copy = view->folder_ / fs::path(name).filename();
    const std::string text = dataFileAsUtf8(*bytes);
    std::ofstream out(copy, std::ios::binary);
    // A disk too full for the copies gives no view rather than a torn one.
    if (!out.write(text.data(), static_cast<std::streamsize>(text.size())).flush()) return nullptr;
    ::chmod(copy.c_str(), 0400);
    view->names_.push_back(copy.filename().string());
  }
  if (view->names_.empty()) return nullptr;
  return view;
}

PagerView::~PagerView() {
  std::error_code error;
  fs::remove_all(folder_, error);
}

}  // namespace zemlo
