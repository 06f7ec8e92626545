// The main window wearing a skin file (--skin FILE): the file is loaded into the window's skin
// data through the skin data's own loading path, so that the change messages dress the frame
// and the controls again. The window keeps the client size its layout gave it whatever frame
// the skin draws around it (the frame's ClientWidth and ClientHeight are set to it). While
// watching, the file (and, for a skin description, every picture it names) is looked at on
// the clock, and loaded again when any of them changed.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/classlib/component.h"
#include "platform/classlib/timer.h"
#include "platform/system/files.h"
#include "skin/data/skin_package.h"

namespace app {

class TForm1;

class SkinFileOption {
 public:
  // err: where a skin that does not load is told (null: nowhere, see LastError).
  SkinFileOption(TForm1& form, std::filesystem::path path, std::ostream* err);
  SkinFileOption(const SkinFileOption&) = delete;
  SkinFileOption& operator=(const SkinFileOption&) = delete;

  // Loads the file into the skin data. A skin that does not load leaves the skin data as it
  // was and says why on err; then the result is false.
  bool Load();
  // Why the last load failed; empty after a load that succeeded.
  const std::string& LastError() const { return lastError_; }
  // From now on, looks at the file every intervalMs on the desktop's clock (UI thread).
  void Watch(unsigned intervalMs = 500);
  // One look: loads the file again when any of its parts changed since the last load.
  void CheckForChange();

  const std::filesystem::path& Path() const { return path_; }

 private:
  // What tells a changed file apart: whether it is there, its size, its modification time and
  // its inode (an editor that saves by renaming makes a new one).
  using Stamp = sys::FileState;
  std::vector<Stamp> TakeStamps() const;

  TForm1& form_;
  std::filesystem::path path_;
  std::ostream* err_;
  std::string lastError_;
  skin::TbsCompressedStoredSkin store_;
  std::vector<std::filesystem::path> parts_;
  std::vector<Stamp> stamps_;
  classlib::ComponentPtr<classlib::TTimer> timer_;
};

}  // namespace app
