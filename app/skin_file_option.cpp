/*
 * Loads a skin file into the main window's skin data and loads it again when its files change.
 * Load lists the file's parts, stamps them, reads the file into store_ and only then hands store_
 * to the form's skin data. Watch starts a timer whose ticks call CheckForChange, which compares
 * fresh stamps of those parts with the ones Load took.
 */
#include "app/skin_file_option.h"

#include <ostream>

#include "app/main_form.h"
#include "app/terminal_text.h"
#include "skin/data/skin_file.h"

namespace app {

SkinFileOption::SkinFileOption(TForm1& form, std::filesystem::path path, std::ostream* err)
    : form_(form), path_(std::move(path)), err_(err) {
  form_.bsSkinFrame1->ClientWidth = form_.ClientWidth();
  form_.bsSkinFrame1->ClientHeight = form_.ClientHeight();
}

std::vector<SkinFileOption::Stamp> SkinFileOption::TakeStamps() const {
  std::vector<Stamp> stamps;
  for (const std::filesystem::path& part : parts_) stamps.push_back(sys::fileState(part));
  return stamps;
}

bool SkinFileOption::Load() {
  // The parts are stamped before they are read: a change made while reading is seen next time.
  try {
    parts_ = skin::SkinFileParts(path_);
  } catch (const std::exception&) {
    parts_ = {path_};
  }
  stamps_ = TakeStamps();
  try {
    skin::ReadSkinFile(store_, path_);
  } catch (const std::exception& e) {
    lastError_ = TerminalPathText(e.what());
    if (err_ != nullptr) *err_ << "albumora: " << lastError_ << "; the window keeps its skin" << std::endl;
    return false;
  }
  lastError_.clear();
  // Reached only after ReadSkinFile succeeded, so a file that fails to read never reaches the
  // window.
  form_.bsSkinData1->LoadStoredSkin(store_);
  return true;
}

void SkinFileOption::Watch(unsigned intervalMs) {
  if (!timer_) timer_ = classlib::MakeComponent<classlib::TTimer>(nullptr);
  timer_->SetInterval(intervalMs);
  timer_->SetOnTimer([this](classlib::TObject*) { CheckForChange(); });
}

void SkinFileOption::CheckForChange() {
  // stamps_ is updated even by a load that fails, so a broken file is not read again on every
  // tick, only after its next change.
  if (TakeStamps() != stamps_) Load();
}

}  // namespace app
