/*
 * Tests for the file through the error_code overload, so a failed lookup is recorded as false
 * instead of throwing.
 */
#include "platform/share/fake_share_sheet.h"

#include <filesystem>

namespace qv::platform {

bool FakeShareSheet::share(const std::string& path, const std::string& subject,
                           const std::string& text) {
  std::error_code ec;
  shares.push_back({path, subject, text, std::filesystem::is_regular_file(path, ec)});
  return result;
}

}  // namespace qv::platform
