// The command-line front ends: the main window on the headless display, driven with the mouse
// and keyboard the way a person would drive it, its progress label and message boxes written
// to the terminal.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "app/album_rows_text.h"
#include "app/app_classes.h"
#include "app/demo_service.h"
#include "app/endpoints.h"
#include "app/front_ends.h"
#include "app/interruption.h"
#include "app/json_text.h"
#include "app/verify_command.h"
#include "app/main_form.h"
#include "app/progress_line.h"
#include "app/query_failure.h"
#include "app/skin_file_option.h"
#include "app/terminal_text.h"
#include "app/writable_folder.h"
#include "platform/classlib/application.h"
#include "platform/classlib/timer.h"
#include "platform/controls/control_messages.h"
#include "platform/display/display_factory.h"
#include "platform/display/headless_display.h"
#include "platform/net/curl_preload.h"
#include "platform/net/http_client.h"
#include "platform/system/long_paths.h"
#include "platform/system/utf8_path.h"
#include "platform/user/desktop.h"

namespace app {
namespace {

enum class Phase { Query, Download };

// A message of several lines as one line of a diagnostic, safe for the terminal.
std::string OneLine(std::string text) {
  for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos;) text.replace(at, 1, "; ");
  return TerminalText(text);
}

std::string FileNameOf(const std::string& path) { return sys::utf8FromPath(sys::pathFromUtf8(path).filename()); }

// How often the live line is drawn again while photos are in flight.
constexpr unsigned kLiveLineIntervalMs = 250;

// How many requests a failed photo took, for its line: " (4 attempts)".
std::string AttemptsText(int attempts) {
  if (attempts <= 0) return {};
  return " (" + std::to_string(attempts) + (attempts == 1 ? " attempt)" : " attempts)");
}

// The driven main window and what it showed.
class Session {
 public:
  Session(std::ostream& out, std::ostream& err, const CommandLine& line, bool liveProgress,
          std::shared_ptr<user::Clock> clock)
      : out_(out), err_(err), live_(liveProgress), json_(line.json && line.mode == RunMode::Download) {
    auto headless = std::make_unique<display::HeadlessDisplay>(display::HeadlessOptions{{1280, 1024}, {}});
    screen_ = headless.get();
    user::DesktopOptions options;
    options.display = std::move(headless);
    options.clock = std::move(clock);
    desktop_ = std::make_unique<user::Desktop>(std::move(options));
    desktop_->setMessageBoxAnswerer([this](const user::MessageBoxRequest& request) {
      if (phase_ == Phase::Download) {
        ++downloadBoxes_;
        // A photo can fail while the double-click that starts the album is still being
        // handled, before the album's line was first drawn: it is drawn now, so the message
        // takes its place as it does later in the album.
        if (live_ && liveLine_.empty()) {
          progress_.total = PhotoCount;
          showLiveLine();
        }
      }
      clearLiveLine();
      err_ << TerminalPathText(request.text, true) << std::endl;
      return user::IDOK;
    });
    RegisterAppClasses();
    application_ = classlib::MakeComponent<classlib::TApplication>(nullptr);
    classlib::Application->Initialize();
    classlib::Application->CreateForm(Form1);
    form_ = Form1;
    // The window wears the skin asked for; what the commands print does not depend on it.
    if (line.skinFile) SkinFileOption(*form_, sys::pathFromUtf8(*line.skinFile), &err_).Load();
    form_->OnProgressText = [this](const std::string& text, const PhotoOutcome& done) {
      progress_.total = PhotoCount;
      progress_.done = done.k;
      tally_.count(done.kind);
      if (done.kind == PhotoOutcome::Kind::Skipped) ++progress_.skipped;
      if (done.bytes > 0) {
        ++progress_.stored;
        progress_.storedBytes += done.bytes;
      }
      if (json_) return;
      if (live_) {
        showLiveLine();
        return;
      }
      // The lines of a run of steps go out together (see downloadAlbum), not one write each.
      out_ << text;
      if (done.kind == PhotoOutcome::Kind::Skipped) out_ << " (" << TerminalText(FileNameOf(done.file)) << " is there already)";
      out_ << '\n';
    };
    form_->OnPhotoFailed = [this](const PhotoOutcome& failure) {
      clearLiveLine();
      if (failure.kind == PhotoOutcome::Kind::FolderFailed) {
        folderFailed_ = true;
        tally_.count(failure.kind);
        err_ << "albumora: the download stops at photo " << failure.k << ": the folder " << TerminalPathText(failure.folder)
             << " takes no more files (" << failure.reason << ")" << std::endl;
        return;
      }
      err_ << "albumora: photo " << failure.k << " (" << TerminalText(FileNameOf(failure.file)) << ", "
           << TerminalText(failure.url) << "): " << OneLine(failure.reason) << AttemptsText(failure.attempts) << std::endl;
    };
    form_->OnAlbumFolderMoved = [this](const std::string& albumId, const AlbumFolder& folder) {
      clearLiveLine();
      err_ << "albumora: album " << TerminalText(albumId) << " goes into " << TerminalPathText(folder.path) << " (";
      if (folder.refusedRecord.empty()) {
        err_ << TerminalPathText(folder.heldFolder) << " holds album " << TerminalText(folder.heldBy);
      } else {
        err_ << TerminalPathText(folder.refusedRecord) << "; that folder is left as it is";
      }
      err_ << ")" << std::endl;
    };
    form_->OnKeptGone = [this](const std::vector<std::string>& files) {
      clearLiveLine();
      for (const std::string& file : files) {
        err_ << "albumora: kept " << TerminalPathText(file) << ": the service no longer lists its photo" << std::endl;
      }
      keptGone_ = files;
    };
    WalkSettings& settings = form_->DownloadSettings;
    settings.skipExisting = line.skipExisting;
    if (line.captureTimes) settings.modificationTime = WalkSettings::ModificationTime::Capture;
    if (line.retries) settings.retry.retries = *line.retries;
    if (line.parallel) settings.parallel = *line.parallel;
    if (live_) {
      // The line moves while photos arrive, not only when one is done.
      ticker_ = classlib::MakeComponent<classlib::TTimer>(nullptr);
      ticker_->SetEnabled(false);
      ticker_->SetInterval(kLiveLineIntervalMs);
      ticker_->SetOnTimer([this](classlib::TObject*) { showLiveLine(); });
    }
    form_->Show();
    pump();
    // A signal wakes the loop, which then ends the run.
    if (Interruption* interruption = Interruption::Current()) {
      user::Desktop* desktop = desktop_.get();
      interruption->SetHandler([desktop] { desktop->postThreadMessage(user::WM_NULL); });
    }
  }

  ~Session() {
    if (Interruption* interruption = Interruption::Current()) interruption->SetHandler(nullptr);
    ticker_.reset();
    // Closing the window ends its workers; a photo under way leaves no temporary file.
    application_.reset();
    desktop_.reset();
  }

  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  TForm1& form() { return *form_; }

  // Types the account into the edit box and presses OK. False, with the reason told, when the
  // query failed.
  bool listAlbums(const std::string& account) {
    classlib::TEdit& edit = *form_->bsSkinEdit1;
    screen_->click(centreOf(edit));
    pump();
    edit.SelectAll();
    if (account.empty()) {
      screen_->pressKey(user::VK_DELETE);
    } else {
      screen_->typeText(account);
    }
    pump();
    // Characters no keyboard gives (control characters) go in as a paste would put them.
    if (edit.Text() != account) edit.SetTextProperty(account);
    phase_ = Phase::Query;
    // The query's error reaches the application's handler: here it is told on one line instead
    // of in the message box the desktop program shows.
    std::optional<std::string> failure;
    classlib::Application->OnException = [&failure](classlib::TObject*, const std::exception& error) {
      failure = QueryFailureReason(error);
    };
    screen_->click(centreOf(*form_->bsSkinButton1));
    pump();
    classlib::Application->OnException = nullptr;
    if (!failure) return true;
    err_ << "albumora: the album list of account " << TerminalText(account) << " could not be loaded ("
         << TerminalText(albumListUrl(currentEndpoints(), account)) << "): " << TerminalText(*failure) << std::endl;
    return false;
  }

  // The album table's row holding albumId in its id column, or -1.
  int rowOfAlbum(const std::string& albumId) const {
    classlib::TListItems& rows = form_->bsSkinListView1->Items();
    for (int i = 0; i < rows.Count(); ++i) {
      if (rows.Item(i)->SubItems().Count() > 2 && rows.Item(i)->SubItems().Strings(2) == albumId) return i;
    }
    return -1;
  }

  // Selects the row of albumId and double-clicks it, then waits for the worker. False when no
  // worker started (the photo-list query failed).
  bool downloadAlbum(int row, const std::string& albumId) {
    classlib::TListView& table = *form_->bsSkinListView1;
    classlib::TListItem* item = table.Items().Item(row);
    item->MakeVisible();
    pump();
    // A point in the row's description column: the row is selected there and its caption is
    // left alone (a click on a selected caption would start editing it).
    user::RECT bounds{};
    bounds.left = controls::LVIR_BOUNDS;
    desktop_->sendMessage(table.WindowHandle(), controls::LVM_GETITEMRECT, user::WPARAM(row),
                          reinterpret_cast<user::LPARAM>(&bounds));
    const gdi::Point point = table.ClientToScreen({bounds.left + 140, (bounds.top + bounds.bottom) / 2});
    const int started = form_->WorkersStarted();
    phase_ = Phase::Download;
    // The first photos may be done while the double-click is still being handled.
    progress_ = ProgressState{albumId};
    tally_ = WalkTally();
    keptGone_.clear();
    timeLeft_ = TimeLeftEstimate();
    liveLine_.clear();
    albumStarted_ = desktop_->clock().now();
    // A failed photo list reaches the application's handler: here the caller tells it on one
    // line instead of in the message box the desktop program shows.
    classlib::Application->OnException = [](classlib::TObject*, const std::exception&) {};
    screen_->click(point);
    screen_->click(point);
    pump();
    classlib::Application->OnException = nullptr;
    if (form_->WorkersStarted() == started) return false;
    progress_.total = PhotoCount;
    if (live_) {
      showLiveLine();
      ticker_->SetEnabled(PhotoCount > 0);
    } else if (PhotoCount == 0) {
      err_ << "albumora: album " << TerminalText(albumId) << " is empty" << std::endl;
    }
    while (form_->DownloadRunning() && !Interrupted() && classlib::Application->HandleMessage()) {
      out_.flush();
    }
    pump();
    if (ticker_) ticker_->SetEnabled(false);
    endLiveLine();
    summarize(albumId);
    return true;
  }

  // The albums' summaries as one JSON array (--json), once every album is done.
  void printJsonSummaries() {
    if (!json_) return;
    out_ << (summaries_.empty() ? "[]" : "[\n" + summaries_ + "\n]") << std::endl;
  }

  // The live line ends where it stands, so that what follows starts on a line of its own.
  void endLiveLine() {
    out_.flush();
    if (liveLineShown_) err_ << std::endl;
    liveLineShown_ = false;
  }

  int downloadBoxes() const { return downloadBoxes_; }

  // The album folder took no more files: the walk ended with one message.
  bool folderFailed() const { return folderFailed_; }

  static bool Interrupted() {
    const Interruption* interruption = Interruption::Current();
    return interruption != nullptr && interruption->Signal() != 0;
  }

 private:
  // What the album's walk did, in one line ("V1: 2 new, 0 updated, 10 unchanged, 1 kept
  // though gone from the service, 0 failed"), or as one object of the JSON summary.
  void summarize(const std::string& albumId) {
    const WalkTally& t = tally_;
    const int gone = int(keptGone_.size());
    if (!json_) {
      out_ << TerminalText(albumId) << ": " << t.stored << " new, " << t.updated << " updated, " << t.unchanged
           << " unchanged, " << gone << " kept though gone from the service, " << t.failed << " failed";
      if (t.restored > 0) out_ << ", " << t.restored << " fetched again";
      if (t.skipped > 0) out_ << ", " << t.skipped << " skipped";
      out_ << std::endl;
      return;
    }
    std::string object = "  {\"album\": ";
    AppendJsonString(object, albumId);
    object += ", \"folder\": ";
    AppendJsonString(object, AlbumDir);
    for (const auto& [name, count] : {std::pair{"new", t.stored}, {"updated", t.updated}, {"unchanged", t.unchanged},
                                      {"fetchedAgain", t.restored}, {"skipped", t.skipped}, {"gone", gone},
                                      {"failed", t.failed}}) {
      object += std::string(", \"") + name + "\": " + std::to_string(count);
    }
    object += ", \"keptGone\": [";
    for (std::size_t i = 0; i < keptGone_.size(); ++i) {
      if (i > 0) object += ", ";
      AppendJsonString(object, keptGone_[i]);
    }
    object += "]}";
    if (!summaries_.empty()) summaries_ += ",\n";
    summaries_ += object;
  }

  // Draws the album's line as it stands now (not again when nothing on it changed).
  void showLiveLine() {
    progress_.seconds = double(desktop_->clock().now() - albumStarted_) / 1000;
    progress_.bytes = form_->ReceivedBytes();
    if (const WalkMeter* meter = form_->DownloadMeter()) {
      progress_.pacing = {meter->retriesWaiting.load(), meter->parallel.load(), meter->mostParallel.load()};
    }
    progress_.secondsLeft = timeLeft_.Update(progress_);
    std::string line = ProgressLineText(progress_);
    if (liveLineShown_ && line == liveLine_) return;
    err_ << "\r\x1B[K" << line << std::flush;
    liveLine_ = std::move(line);
    liveLineShown_ = true;
  }
  // A message takes the live line's place (the next photo draws the line again below it), and
  // follows the progress lines printed before it.
  void clearLiveLine() {
    out_.flush();
    if (liveLineShown_) err_ << "\r\x1B[K";
    liveLineShown_ = false;
  }
  gdi::Point centreOf(classlib::TControl& control) {
    return control.ClientToScreen({control.Width() / 2, control.Height() / 2});
  }
  void pump() { classlib::Application->ProcessMessages(); }

  std::ostream& out_;
  std::ostream& err_;
  bool live_ = false;
  const bool json_;  // the download's summary as JSON, and nothing else on standard output
  WalkTally tally_;  // the album's photos so far
  std::vector<std::string> keptGone_;  // the album's files kept for photos no longer listed
  std::string summaries_;  // the JSON objects of the albums done
  bool liveLineShown_ = false;
  std::string liveLine_;
  ProgressState progress_;
  TimeLeftEstimate timeLeft_;
  user::Millis albumStarted_ = 0;  // on the desktop's clock
  bool folderFailed_ = false;
  display::HeadlessDisplay* screen_ = nullptr;
  std::unique_ptr<user::Desktop> desktop_;
  classlib::ComponentPtr<classlib::TApplication> application_;
  TForm1* form_ = nullptr;
  classlib::ComponentPtr<classlib::TTimer> ticker_;
  Phase phase_ = Phase::Query;
  int downloadBoxes_ = 0;
};

void printAlbums(TForm1& form, bool json, std::ostream& out) {
  classlib::TListItems& rows = form.bsSkinListView1->Items();
  static const std::string kNone;
  const auto sub = [](classlib::TListItem* item, int index) -> const std::string& {
    return item->SubItems().Count() > index ? item->SubItems().Strings(index) : kNone;
  };
  AlbumRowsText text(out, json);
  for (int i = 0; i < rows.Count(); ++i) {
    classlib::TListItem* item = rows.Item(i);
    text.Row(item->Caption(), sub(item, 0), sub(item, 1), sub(item, 2));
  }
  text.Finish();
}

}  // namespace

int RunCommand(const CommandLine& line, std::ostream& out, std::ostream& err, bool liveProgress,
               std::shared_ptr<user::Clock> clock) {
  if (line.mode == RunMode::List && !line.skinFile) return RunListCommand(line, out, err);
  // A download's transfers go through libcurl: it loads on the other core while the main
  // window is made and the album list read.
  std::optional<net::CurlLibraryPreload> curlPreload;
  if (line.mode == RunMode::Download) curlPreload.emplace();
  Session session(out, err, line, liveProgress, std::move(clock));
  const bool listed = session.listAlbums(line.account);
  if (Session::Interrupted()) return 1;
  if (line.mode == RunMode::List) {
    printAlbums(session.form(), line.json, out);
    if (!listed) return 3;
    // The service answers an account it does not know with a list without albums: an empty
    // table alone would look like a fault of the program.
    if (session.form().bsSkinListView1->Items().Count() == 0) {
      err << "albumora: account " << TerminalText(line.account) << " has no albums" << std::endl;
    }
    return 0;
  }
  if (!listed) return 3;
  int code = 0;
  bool folderReady = false;
  for (const std::string& given : line.albumIds) {
    // An id as list prints it, escapes and all, or as it is.
    std::string albumId = given;
    int row = session.rowOfAlbum(albumId);
    if (row < 0) {
      if (std::optional<std::string> printed = UndoTerminalText(given)) {
        albumId = std::move(*printed);
        row = session.rowOfAlbum(albumId);
      }
    }
    if (row < 0) {
      err << "albumora: the album list of " << TerminalText(line.account) << " holds no album " << TerminalText(given)
          << std::endl;
      code = std::max(code, 2);
      continue;
    }
    // Before the first photo: a folder that takes no file is the user's to mend, not a
    // download's failure.
    if (!folderReady) {
      if (const std::optional<FolderFailure> failure = ReadyAccountFolder(OutputFolder(), AccountFolder(line.account))) {
        err << "albumora: the account folder " << TerminalPathText(failure->folder)
            << " cannot be written: " << failure->error.message() << std::endl;
        return 2;
      }
      folderReady = true;
    }
    if (!session.downloadAlbum(row, albumId)) {
      err << "albumora: the photo list of album " << TerminalText(albumId) << " could not be loaded ("
          << TerminalText(photoListUrl(currentEndpoints(), line.account, albumId))
          << "): " << TerminalText(session.form().PhotoListError()) << std::endl;
      code = std::max(code, 3);
    }
    if (Session::Interrupted()) return 1;
    // Every further album would go into the same full or read-only place.
    if (session.folderFailed()) {
      session.printJsonSummaries();
      return 4;
    }
  }
  session.printJsonSummaries();
  if (session.downloadBoxes() > 0) code = std::max(code, 1);
  return code;
}

namespace {

// The HTTP settings the command line asks for, over the defaults; put back when it goes.
class HttpSettings {
 public:
  explicit HttpSettings(const CommandLine& line) : saved_(net::defaultHttpOptions()) {
    net::HttpOptions options = saved_;
    if (line.maxPhotoBytes) options.maxFileBytes = *line.maxPhotoBytes;
    if (line.minBytesPerSecond) options.minBytesPerSecond = *line.minBytesPerSecond;
    if (line.requestTimeout) options.requestTimeout = *line.requestTimeout;
    net::setDefaultHttpOptions(options);
  }
  ~HttpSettings() { net::setDefaultHttpOptions(saved_); }
  HttpSettings(const HttpSettings&) = delete;
  HttpSettings& operator=(const HttpSettings&) = delete;

 private:
  net::HttpOptions saved_;
};

// Makes the --out folder (and its parents). False, with the reason told, when it cannot be.
bool MakeOutputFolder(const std::string& folder, std::ostream& err) {
  const std::error_code error = MakeFolderWithParents(folder);
  if (!error) return true;
  err << "albumora: the output folder " << TerminalPathText(folder) << " cannot be made: " << error.message() << std::endl;
  return false;
}

}  // namespace

int RunProgram(int argc, const char* const* argv, std::ostream& out, std::ostream& err, bool onTerminal,
               std::shared_ptr<user::Clock> clock) {
  // First, before any thread starts: SIGINT and SIGTERM end the run cleanly from now on.
  Interruption interruption;
  CommandLine line;
  Endpoints endpoints;
  try {
    line = parseCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    if (line.mode == RunMode::Help) {
      out << usageText();
      return 0;
    }
    if (line.mode == RunMode::Version) {
      out << "albumora " ALBUMORA_VERSION "\n";
      return 0;
    }
    endpoints = resolveEndpoints(line.service, line.albumListUrl, line.photoListUrl);
    if (line.demo) takeDemoFaultsFromEnvironment(line);
    if (line.mode == RunMode::Desktop) takeScaleFromEnvironment(line);
  } catch (const std::exception& error) {
    err << "albumora: " << TerminalText(error.what()) << "\nalbumora: 'albumora --help' shows the usage\n";
    return 2;
  }
  if (line.mode == RunMode::Desktop) {
    // Without a display server the window could be shown nowhere and the program would wait
    // for ever: say what works instead.
    if (const std::optional<std::string> missing = display::missingDesktopDisplay()) {
      TellNoDesktopDisplay(err, *missing);
      return 2;
    }
  }
  // Verifying reads the stored folders alone: no service, no window.
  if (line.mode == RunMode::Verify) {
    if (line.outDir) SetOutputFolder(std::filesystem::absolute(sys::pathFromUtf8(*line.outDir)));
    try {
      return RunVerify(line, out, err);
    } catch (const std::exception& error) {
      err << "albumora: " << error.what() << std::endl;
      return 1;
    }
  }
  // Only a download writes into the output folder.
  if (line.outDir && line.mode == RunMode::Download && !MakeOutputFolder(*line.outDir, err)) return 2;
  const HttpSettings httpSettings(line);
  std::unique_ptr<DemoService> demo;
  if (line.demo) {
    try {
      demo = std::make_unique<DemoService>(builtInDemoCatalog(),
                                           DemoFaults{line.demoFaultRate.value_or(0), line.demoFaultSeed.value_or(1)});
    } catch (const std::exception& error) {
      err << "albumora: the demo photo service could not start: " << error.what() << '\n';
      return 3;
    }
    endpoints = resolveEndpoints(demo->baseUrl(), {}, {});
    // The desktop program started from the desktop has no terminal to tell it to: a windowed
    // program without a console would show the note in a box before its window.
    if (line.mode != RunMode::Desktop || onTerminal) {
      err << "albumora: demo photo service at " << demo->baseUrl() << " (accounts 10001, 10002, 10003)" << std::endl;
    }
  }
  setCurrentEndpoints(endpoints);
  if (line.outDir) SetOutputFolder(sys::absolutePath(sys::pathFromUtf8(*line.outDir)));
  // The queries run on this thread: a signal ends one under way too.
  net::threadHttpClient().setStopFlag(&interruption.Flag());
  int code = 1;
  try {
    code = line.mode == RunMode::Desktop ? RunDesktopProgram({}, line.skinFile, &err, {}, line.dpi, line.highContrast)
                                         : RunCommand(line, out, err, onTerminal, std::move(clock));
  } catch (const std::exception& error) {
    err << "albumora: " << error.what() << std::endl;
  }
  net::threadHttpClient().setStopFlag(nullptr);
  // A service waits for the connections its clients keep open before it stops: this thread's
  // go first (the workers' went with their threads).
  net::closeThreadHttpConnections();
  // The desktop program ends on a signal as on its close button, the commands as they can;
  // both tell it and give the shell's code for the signal.
  if (interruption.Signal() != 0) {
    err << "albumora: ended by signal " << interruption.Signal() << std::endl;
    code = 128 + interruption.Signal();
  }
  return code;
}

}  // namespace app
