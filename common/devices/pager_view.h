// PagerView: the data files as the pager shows them, in a private folder.
//
// The data files hold code page 437 bytes (box characters, the blank
// filler 255) that a pager on a UTF-8 terminal would show as "<FF>" and the
// like. A PagerView copies the named files, converted to UTF-8, into a
// fresh folder only this user can enter, under the same names, read-only;
// the pager is started inside it, so it sees those copies and nothing
// else. The folder and its files are removed when the view is destroyed.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zemlo {

class PagerView {
 public:
  // The view of those files (names in the current directory) that can be
  // read, or nothing when the folder cannot be made or no file copied.
  static std::shared_ptr<PagerView> create(const std::vector<std::string>& names);
  ~PagerView();
  PagerView(const PagerView&) = delete;
  PagerView& operator=(const PagerView&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  // The names copied, in the order given.
  const std::vector<std::string>& names() const { return names_; }

 private:
  explicit PagerView(std::filesystem::path folder) : folder_(std::move(folder)) {}

  std::filesystem::path folder_;
  std::vector<std::string> names_;
};

// A data file's bytes as UTF-8 text: each line end (CR LF, or a lone LF)
// becomes LF and every other byte its code page 437 character, 255 the
// no-break space.
std::string dataFileAsUtf8(std::string_view bytes);

}  // namespace zemlo
