#include "app/main_form.h"

#include <algorithm>
#include <mutex>
#include <system_error>

#include "app/album_entries.h"
#include "app/download_worker.h"
#include "app/endpoints.h"
#include "app/query_failure.h"
#include "app/safe_path_component.h"
#include "app/writable_folder.h"
#include "platform/classlib/application.h"
#include "platform/classlib/class_builder.h"
#include "platform/system/program_location.h"
#include "platform/system/utf8_path.h"
#include "platform/user/desktop.h"

namespace app {

std::string ExeDir;
std::string AccountDir;
std::string AlbumDir;
std::int32_t PhotoCount = 0;
TForm1* Form1 = nullptr;

namespace {

std::optional<std::filesystem::path>& outputFolderSetting() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

// The folder ending in a folder separator: the output folder when set, else the executable's
// own folder.
std::string folderWithSlash() {
  std::filesystem::path folder;
  if (outputFolderSetting()) {
    folder = *outputFolderSetting();
  } else {
    folder = sys::executablePath().parent_path();
    if (folder.empty()) folder = std::filesystem::current_path();
  }
  std::string text = sys::utf8FromPath(folder);
  if (!sys::endsWithFolderSeparator(text)) text += sys::kFolderSeparator;
  return text;
}

// Makes the album's folder; an existing folder (or any failure) is no error here: the walk
// tells a folder that takes no file.
void CreateFolder(const std::string& path) {
  std::error_code ignored;
  std::filesystem::create_directory(sys::pathFromUtf8(path), ignored);
}

}  // namespace

void SetOutputFolder(std::optional<std::filesystem::path> folder) { outputFolderSetting() = std::move(folder); }
std::string OutputFolder() { return folderWithSlash(); }
std::string AccountFolder(const std::string& account) { return OutputFolder() + safePathComponent(account); }

TForm1::TForm1(classlib::TComponent* owner) : classlib::TForm(owner) {}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

const classlib::ClassInfo& TForm1::ClassType() {
  static const classlib::ClassInfo info = classlib::ClassBuilder<TForm1>("TForm1", classlib::TForm::ClassType())
                                              .Method("bsSkinButton1Click", &TForm1::bsSkinButton1Click)
                                              .Method("bsSkinListView1DblClick", &TForm1::bsSkinListView1DblClick)
                                              .Method("downs", &TForm1::downs)
                                              .Method("N1Click", &TForm1::N1Click)
                                              .Method("bsSkinPopupMenu1Popup", &TForm1::bsSkinPopupMenu1Popup)
                                              .Field("bsSkinFrame1", &TForm1::bsSkinFrame1)
                                              .Field("bsSkinData1", &TForm1::bsSkinData1)
                                              .Field("bsCompressedStoredSkin1", &TForm1::bsCompressedStoredSkin1)
                                              .Field("bsSkinGroupBox1", &TForm1::bsSkinGroupBox1)
                                              .Field("bsSkinLabel1", &TForm1::bsSkinLabel1)
                                              .Field("bsSkinEdit1", &TForm1::bsSkinEdit1)
                                              .Field("bsSkinButton1", &TForm1::bsSkinButton1)
                                              .Field("bsSkinListView1", &TForm1::bsSkinListView1)
                                              .Field("XMLD1", &TForm1::XMLD1)
                                              .Field("bsSkinListView2", &TForm1::bsSkinListView2)
                                              .Field("bsSkinStatusBar1", &TForm1::bsSkinStatusBar1)
                                              .Field("bsSkinStatusPanel1", &TForm1::bsSkinStatusPanel1)
                                              .Field("bsSkinStatusPanel2", &TForm1::bsSkinStatusPanel2)
                                              .Field("bsSkinStatusPanel3", &TForm1::bsSkinStatusPanel3)
                                              .Field("bsSkinPopupMenu1", &TForm1::bsSkinPopupMenu1)
                                              .Field("N1", &TForm1::N1)
                                              .Field("bsSkinLabel2", &TForm1::bsSkinLabel2)
                                              .Field("bsSkinGauge1", &TForm1::bsSkinGauge1)
                                              .Field("bsSkinHint1", &TForm1::bsSkinHint1)
                                              .Creatable()
                                              .Build();
  return info;
}

// OK: the album list of the account in the edit box. Errors reach the application's handler
// (a message box); what was done before them stays.
void TForm1::bsSkinButton1Click(classlib::TObject*) {
  ++downloadGeneration_;  // a running worker stops touching the photo table emptied here
  bsSkinListView2->Items().Clear();
  const std::string account = bsSkinEdit1->Text();
  const std::string url = albumListUrl(currentEndpoints(), account);
  bsSkinListView1->Items().Clear();
  // The window is told of the rows once they are all there (also when an error ends the list).
  const classlib::TListItemsUpdate update(bsSkinListView1->Items());
  LoadAlbumEntries(*XMLD1, url, [this](geturl& entry) { AddAlbumRow(std::move(entry)); });
}

void TForm1::AddAlbumRow(geturl entry) {
  classlib::TListItem* row = bsSkinListView1->Items().Add();
  row->SetCaption(std::move(entry.Name));
  row->SubItems().SetLines({std::move(entry.Desc), std::move(entry.Total), std::move(entry.Id)});
}

void TForm1::bsSkinListView1DblClick(classlib::TObject*) { downs(); }

void TForm1::N1Click(classlib::TObject*) { downs(); }

void TForm1::bsSkinPopupMenu1Popup(classlib::TObject*) { N1->SetEnabled(bsSkinListView1->Selected() != nullptr); }

// The selected album: its folders, its photo list, and a worker to download it. An error ends
// it where it happens and starts no worker (the reason is kept for PhotoListError): an account
// folder that takes no file is told as the walk tells a failed folder, a failed photo list as
// a failed album list is (the application's handler, a message box).
//
// A worker still walking the photo table reads AlbumDir and PhotoCount; they change, and the
// worker is superseded, only when the new photo list replaces the table. With no worker
// running they change where the steps below first name them.
void TForm1::downs() {
  photoListError_.clear();
  const bool workerRunning = CurrentWorkerRunning();
  try {
    if (!workerRunning) PhotoCount = 0;
    ExeDir = OutputFolder();
    const std::string account = bsSkinEdit1->Text();
    AccountDir = AccountFolder(account);
    // The output folder is made when missing and the account folder must take a file, before
    // anything is fetched, as for the command line's download.
    const std::optional<FolderFailure> folderFailure = ReadyAccountFolder(ExeDir, AccountDir);
    classlib::TListItem* album = bsSkinListView1->Selected();
    if (album == nullptr) {
      photoListError_ = "no album is selected";
      return;
    }
    if (folderFailure) {
      PhotoOutcome failure;
      failure.kind = PhotoOutcome::Kind::FolderFailed;
      failure.folder = folderFailure->folder;
      failure.reason = folderFailure->error.message();
      photoListError_ = failure.folder + ": " + failure.reason;
      ShowFolderError(failure);
      return;
    }
    const std::string albumId = album->SubItems().Strings(2);
    // Another album of this run may hold the folder the id names: this one gets its own.
    const AlbumFolder folder = albumFolders_.FolderOf(AccountDir, account, albumId);
    if (folder.displaced() && OnAlbumFolderMoved) OnAlbumFolderMoved(albumId, folder);
    const std::string albumDir = folder.path;
    if (!workerRunning) AlbumDir = albumDir;
    CreateFolder(albumDir);
    const std::string url = photoListUrl(currentEndpoints(), account, albumId);
    const AlbumOrigin origin{account, albumId, album->Caption(), album->SubItems().Strings(0)};
    const auto replaceTable = [&] {
      ++downloadGeneration_;  // the new list replaces the table: a running worker stops here
      AlbumDir = albumDir;
      currentAlbum_ = origin;
      tally_ = WalkTally();
      PhotoCount = 0;
      bsSkinListView2->Items().Clear();
    };
    {
      const classlib::TListItemsUpdate update(bsSkinListView2->Items());
      LoadPhotoEntries(*XMLD1, url, replaceTable, [this](abget& entry) {
        ++PhotoCount;
        classlib::TListItem* row = bsSkinListView2->Items().Add();
        row->SetCaption(std::move(entry.Name));
        row->SubItems().SetLines({std::move(entry.Desc), "以获取相片,请等待下载", std::move(entry.Url)});
      });
    }
    StartWorker();
  } catch (const std::exception& error) {
    photoListError_ = QueryFailureReason(error);
    classlib::TApplication::HandleCurrentException(this);
  } catch (...) {
    photoListError_ = "unknown error";
    classlib::TApplication::HandleCurrentException(this);
  }
}

bool TForm1::CurrentWorkerRunning() const { return runningGeneration_ != 0 && runningGeneration_ == downloadGeneration_; }

void TForm1::StartWorker() {
  // Workers that have ended are released here, so that only running ones are kept.
  std::erase_if(workers_, [](const std::unique_ptr<Tdown>& worker) { return worker->Finished(); });
  const std::uint64_t generation = downloadGeneration_;
  meter_ = std::make_shared<WalkMeter>();
  WalkSettings settings = DownloadSettings;
  settings.meter = meter_;
  if (settings.clock == nullptr) settings.clock = &user::Desktop::current().clock();
  auto worker = std::make_unique<Tdown>(*this, generation, settings);
  worker->OnTerminate = [this, generation](classlib::TObject*) {
    ++workersEnded_;
    if (runningGeneration_ == generation) runningGeneration_ = 0;
    // Wakes a loop that waits for the worker to end (the command line).
    user::Desktop::current().postThreadMessage(user::WM_NULL);
  };
  ++workersStarted_;
  runningGeneration_ = generation;
  worker->Start();
  workers_.push_back(std::move(worker));
}

void TForm1::StopWorkers() {
  ++downloadGeneration_;
  for (auto& worker : workers_) worker->Terminate();
  for (auto& worker : workers_) worker->WaitFor();
  workers_.clear();
}

void TForm1::Loaded() {
  classlib::TForm::Loaded();
  // The progress label is a status: assistive technology announces what it says as it changes.
  bsSkinLabel2->SetAccessibleLive(true);
  // The tables show no caption of their own: assistive technology reads these names.
  bsSkinListView1->SetAccessibleName("相册列表");
  bsSkinListView2->SetAccessibleName("相片列表");
  // OK is the default button: Return in the account box lists its albums.
  bsSkinButton1->SetDefault(true);
}

void TForm1::WndProc(classlib::TMessage& message) {
  if (message.Msg == user::WM_SETTINGCHANGE && OnSettingChange) OnSettingChange(unsigned(message.WParam));
  classlib::TForm::WndProc(message);
}

void TForm1::Destroying() {
  // The workers end before the controls they read go away.
  StopWorkers();
  classlib::TForm::Destroying();
}

bool TForm1::SelectPhotoRow(int row) {
  classlib::TListItems& items = bsSkinListView2->Items();
  if (row < 0 || row >= items.Count()) return false;
  // The table follows the walk while the row the walk showed last is in view (a new walk
  // starts in view); a person who scrolled elsewhere keeps looking where they scrolled to.
  const int top = bsSkinListView2->TopIndex();
  const int page = std::max(1, bsSkinListView2->VisibleRowCount());
  const bool following = row == 0 || (walkRow_ >= top && walkRow_ < top + page);
  bsSkinListView2->SetSelected(items.Item(row));
  walkRow_ = row;
  if (following) items.Item(row)->MakeVisible();
  return true;
}

void TForm1::ShowDownloadError(const PhotoOutcome& failure) {
  classlib::Application->MessageBox("下载出错拉", classlib::Application->Title, user::MB_OK);
  if (OnPhotoFailed) OnPhotoFailed(failure);
}

void TForm1::ShowFolderError(const PhotoOutcome& failure) {
  // The download's own text, then the folder and why it takes no file.
  classlib::Application->MessageBox("下载出错拉\n" + failure.folder + ": " + failure.reason, classlib::Application->Title,
                                    user::MB_OK);
  if (OnPhotoFailed) OnPhotoFailed(failure);
}

std::vector<PhotoRow> TForm1::PhotoRows(int first, int count) {
  std::vector<PhotoRow> rows;
  classlib::TListItems& items = bsSkinListView2->Items();
  for (int i = std::max(first, 0); i < items.Count() && int(rows.size()) < count; ++i) {
    classlib::TListItem* row = items.Item(i);
    if (row->SubItems().Count() < 3) break;
    rows.push_back(PhotoRow{row->Caption(), row->SubItems().Strings(2), AlbumDir, row->SubItems().Strings(0)});
  }
  return rows;
}

void TForm1::ShowProgress(int k, const PhotoOutcome& done) {
  tally_.count(done.kind);
  // The label (180 pixels wide) says how far the walk is; the counts of a sync go on the gauge.
  bsSkinLabel2->SetCaption(ProgressText(PhotoCount, k));
  bsSkinGauge1->SetCaption(SyncCountsText(tally_));
  bsSkinGauge1->SetMaxValue(PhotoCount);
  bsSkinGauge1->SetValue(k);
  if (!bsSkinGauge1->Visible()) {
    bsSkinStatusPanel3->SetVisible(false);
    bsSkinGauge1->SetVisible(true);
  }
  // The photo's row says what became of it.
  classlib::TListItems& items = bsSkinListView2->Items();
  if (k >= 1 && k <= items.Count() && items.Item(k - 1)->SubItems().Count() > 1) {
    items.Item(k - 1)->SubItems().SetStrings(1, PhotoStateText(done.kind));
  }
  if (OnProgressText) OnProgressText(ProgressText(PhotoCount, k, tally_), done);
}

void TForm1::ShowKeptGone(const std::vector<std::string>& files) {
  if (OnKeptGone) OnKeptGone(files);
}

}  // namespace app
