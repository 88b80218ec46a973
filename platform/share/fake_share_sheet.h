// FakeShareSheet: a share sheet for tests that records every share and answers a pictures folder
// the test gives it.
//
// What it does: keeps each share() call (path, subject, text) and whether the file was there at
// that moment, and answers `result`. pictures_folder() answers `pictures`.
// What it does not do: start anything.
//
//   FakeShareSheet fake;
//   fake.pictures = dir;
//   ShareSheet* before = ShareSheet::install(&fake);
//   ... code under test ...
//   EXPECT_EQ(fake.shares.at(0).path, dir + "/Qorvane Shot.png");
//   ShareSheet::install(before);
#pragma once

#include <string>
#include <vector>

#include "platform/share/share_sheet.h"

namespace qv::platform {

class FakeShareSheet final : public ShareSheet {
 public:
  struct Share {
    std::string path, subject, text;
    bool file_existed = false;
  };
  std::vector<Share> shares;
  std::string pictures;
  bool result = true;

  bool share(const std::string& path, const std::string& subject, const std::string& text) override;
  std::string pictures_folder() override { return pictures; }
};

}  // namespace qv::platform
