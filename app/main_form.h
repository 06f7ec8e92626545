// The main window (TForm1) and the module state its queries leave for the download worker.
//
// OK (bsSkinButton1Click) lists the albums of the account typed into the edit box; a
// double-click on an album row (bsSkinListView1DblClick, then downs) makes the album's folder,
// lists its photos and starts a download worker (Tdown) that walks the photo table.
//
// Names from outside become single safe path components (the account text the account folder,
// the album id the album folder, each photo name its file), and both go percent-encoded into
// the request URLs. Pressing OK, or a double-click whose new photo list replaces the photo
// table, supersedes a running worker: it ends after the download it is doing, without
// touching the window again (download_walk.h). A double-click that brings no new photo list
// (no album under it, a list that fails to load) leaves a running worker alone.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/album_entries.h"
#include "app/album_folders.h"
#include "app/download_walk.h"
#include "app/xml_document_component.h"
#include "platform/classlib/edit.h"
#include "platform/classlib/form.h"
#include "platform/classlib/list_view.h"
#include "platform/classlib/menus.h"
#include "skin/controls/skin_button.h"
#include "skin/controls/skin_edit.h"
#include "skin/controls/skin_gauge.h"
#include "skin/controls/skin_label.h"
#include "skin/controls/skin_list_view.h"
#include "skin/controls/skin_panel.h"
#include "skin/data/skin_data.h"
#include "skin/data/skin_package.h"
#include "skin/frame/skin_frame.h"
#include "skin/frame/skin_hint.h"
#include "skin/menus/skin_popup_menu.h"

namespace app {

class Tdown;

// Module state shared with the worker; set by downs on the user-interface thread and read by
// the worker only from there.
extern std::string ExeDir;      // the folder the account folders go into, ending in "/"
extern std::string AccountDir;  // ExeDir and the account text (as a safe name)
extern std::string AlbumDir;    // AccountDir, "/", the album id (as a safe name)
extern std::int32_t PhotoCount;

// Where the account folders go: the executable's folder unless set (--out).
void SetOutputFolder(std::optional<std::filesystem::path> folder);
std::string OutputFolder();
// The folder of an account's albums: OutputFolder() and the account text as a safe name.
std::string AccountFolder(const std::string& account);

class TForm1 : public classlib::TForm, public DownloadHost {
 public:
  explicit TForm1(classlib::TComponent* owner);
  ~TForm1() override;
  static const classlib::ClassInfo& ClassType();
  const classlib::ClassInfo& classInfo() const override { return ClassType(); }

  void bsSkinButton1Click(classlib::TObject* Sender);
  void bsSkinListView1DblClick(classlib::TObject* Sender);
  void downs();
  // The album menu's "下载相册" (in the album table's popup and in the system menu): the
  // selected album is downloaded as a double-click does; the item is enabled only while an
  // album is selected (set as either menu opens).
  void N1Click(classlib::TObject* Sender);
  void bsSkinPopupMenu1Popup(classlib::TObject* Sender);
  // Appends one album row (name, description, photo count, id), as the album query does.
  void AddAlbumRow(geturl entry);

  skin::TbsSkinFrame* bsSkinFrame1 = nullptr;
  // Shows the hints of the frame's caption buttons.
  skin::TbsSkinHint* bsSkinHint1 = nullptr;
  skin::TbsSkinData* bsSkinData1 = nullptr;
  skin::TbsCompressedStoredSkin* bsCompressedStoredSkin1 = nullptr;
  skin::TbsSkinGroupBox* bsSkinGroupBox1 = nullptr;
  skin::TbsSkinLabel* bsSkinLabel1 = nullptr;
  skin::TbsSkinEdit* bsSkinEdit1 = nullptr;
  skin::TbsSkinButton* bsSkinButton1 = nullptr;
  skin::TbsSkinListView* bsSkinListView1 = nullptr;
  TXMLDocument* XMLD1 = nullptr;
  skin::TbsSkinListView* bsSkinListView2 = nullptr;
  skin::TbsSkinStatusBar* bsSkinStatusBar1 = nullptr;
  skin::TbsSkinStatusPanel* bsSkinStatusPanel1 = nullptr;
  skin::TbsSkinStatusPanel* bsSkinStatusPanel2 = nullptr;
  skin::TbsSkinStatusPanel* bsSkinStatusPanel3 = nullptr;
  skin::TbsSkinPopupMenu* bsSkinPopupMenu1 = nullptr;
  classlib::TMenuItem* N1 = nullptr;
  skin::TbsSkinLabel* bsSkinLabel2 = nullptr;
  // The running album's progress as a bar in the status bar; it takes the third panel's place
  // from the first photo of the first download on, as the label keeps the last text.
  skin::TbsSkinGauge* bsSkinGauge1 = nullptr;

  // Workers started and not yet ended (user-interface thread).
  bool DownloadRunning() const { return workersStarted_ != workersEnded_; }
  int WorkersStarted() const { return workersStarted_; }
  // Told every text the progress label takes, with the outcome of the photo it counts (the
  // command line prints them).
  std::function<void(const std::string& text, const PhotoOutcome& done)> OnProgressText;
  // Told a failed photo or a failed album folder, after its message box.
  std::function<void(const PhotoOutcome&)> OnPhotoFailed;
  // Told an album whose folder is not the one its id names, because another album of the run
  // holds that one (AlbumFolders).
  std::function<void(const std::string& albumId, const AlbumFolder& folder)> OnAlbumFolderMoved;
  // Told a system setting that changed (WM_SETTINGCHANGE: its SPI_SET... value).
  std::function<void(unsigned setting)> OnSettingChange;
  // Told the files kept for photos the service no longer lists, after a walk's last row.
  std::function<void(const std::vector<std::string>& files)> OnKeptGone;
  // Why the last photo-list query started no worker (QueryFailureReason); empty when it did.
  const std::string& PhotoListError() const { return photoListError_; }
  // Body bytes the current download's worker has received so far.
  std::uint64_t ReceivedBytes() const { return meter_ ? meter_->bytesReceived.load() : 0; }
  // What the current download's worker has moved so far; nullptr before the first download.
  const WalkMeter* DownloadMeter() const { return meter_.get(); }
  // How the next workers download: photos whose files exist already are left alone (the
  // command line's --skip-existing; off in the window), failures in passing are retried,
  // several photos are in flight at once. Their waits run on the desktop's clock.
  WalkSettings DownloadSettings;

  // DownloadHost: the worker's steps, on the user-interface thread.
  bool IsCurrentDownload(std::uint64_t generation) const override { return generation == downloadGeneration_; }
  std::string CurrentAlbumDir() override { return AlbumDir; }
  std::optional<AlbumOrigin> CurrentAlbum() override { return currentAlbum_; }
  bool SelectPhotoRow(int row) override;
  void ShowDownloadError(const PhotoOutcome& failure) override;
  void ShowFolderError(const PhotoOutcome& failure) override;
  std::vector<PhotoRow> PhotoRows(int first, int count) override;
  void ShowProgress(int k, const PhotoOutcome& done) override;
  void ShowKeptGone(const std::vector<std::string>& files) override;

 protected:
  void WndProc(classlib::TMessage& message) override;
  void Loaded() override;
  void Destroying() override;

 private:
  void StartWorker();
  void StopWorkers();

  // Whether the worker of the current generation is still running.
  bool CurrentWorkerRunning() const;

  std::uint64_t downloadGeneration_ = 0;
  std::uint64_t runningGeneration_ = 0;  // generation of the last worker started, 0 once it ended
  std::string photoListError_;
  int walkRow_ = -1;  // the photo row the download walk selected last
  AlbumFolders albumFolders_;
  // The album whose photo list the table holds, as the album list named it.
  std::optional<AlbumOrigin> currentAlbum_;
  WalkTally tally_;  // the current download's photos so far
  std::shared_ptr<WalkMeter> meter_;  // of the last worker started
  int workersStarted_ = 0;
  int workersEnded_ = 0;
  std::vector<std::unique_ptr<Tdown>> workers_;
};

extern TForm1* Form1;

}  // namespace app
