#include "platform/net/http_transfer.h"

#include <algorithm>

#include "platform/net/http_date.h"
#include "platform/net/http_response_parser.h"

namespace net {
namespace {

bool isSuccess(long status) { return status >= 200 && status < 300; }

// libcurl asks during every transfer, at least once a second even when nothing moves.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* stop = static_cast<const std::atomic<bool>*>(user);
  return stop != nullptr && stop->load() ? 1 : 0;
}

// Takes one header line of an answer (libcurl hands them over whole, interim answers' and
// redirects' included) and holds it to the bounds the plain transport keeps: a line of at most
// HttpResponseParser::kMaxLineBytes, and the heads of one request, interim answers included,
// of at most kMaxHeadBytes together. Throws HttpError beyond them.
void takeHeaderLine(TransferState& state, std::string_view line) {
  std::string_view text = line;
  if (text.ends_with('\n')) text.remove_suffix(1);
  if (text.ends_with('\r')) text.remove_suffix(1);
  if (text.size() > HttpResponseParser::kMaxLineBytes) throw HttpResponseParser::lineTooLong();
  if (line.size() > HttpResponseParser::kMaxHeadBytes - std::min(state.headBytes, HttpResponseParser::kMaxHeadBytes)) {
    throw HttpResponseParser::headTooLong();
  }
  state.headBytes += line.size();
  // "HTTP/1.1 100 Continue": an interim answer, whose bytes count toward the final one's.
  if (text.starts_with("HTTP/")) {
    const std::size_t blank = text.find(' ');
    state.interimAnswer = blank != std::string_view::npos && blank + 1 < text.size() && text[blank + 1] == '1';
  } else if (text.empty() && !state.interimAnswer) {
    // The end of a final answer's head: a redirect's next request starts its count afresh.
    state.headBytes = 0;
    state.headComplete = true;
  }
}

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto& state = *static_cast<TransferState*>(user);
  const std::size_t bytes = size * count;
  try {
    takeHeaderLine(state, std::string_view(data, bytes));
    return bytes;
  } catch (...) {
    state.sinkError = std::current_exception();
    return 0;
  }
}

// The value of the named header of the final answer, its repeats joined by ", ".
std::optional<std::string> headerValue(CURL* curl, const char* name) {
  std::optional<std::string> value;
  curl_header* header = nullptr;
  for (std::size_t index = 0; curlLibrary().easy_header(curl, name, index, CURLH_HEADER, -1, &header) == CURLHE_OK; ++index) {
    value = value ? *value + ", " + header->value : std::string(header->value);
    if (index + 1 >= header->amount) break;
  }
  return value;
}

// A file's first body byte arrived: the packing it came in is known, and a file announced
// over its bound fails before a byte of it is stored.
void startFile(TransferState& state) {
  state.decoding = std::make_unique<ContentDecoding>(headerValue(state.curl, "Content-Encoding"), *state.status);
  if (!state.decoding->unpacks() && state.announcedLength >= 0 && std::uint64_t(state.announcedLength) > state.fileLimit) {
    throw FileTooLargeError(state.fileLimit);
  }
}

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& state = *static_cast<TransferState*>(user);
  const std::size_t bytes = size * count;
  if (!state.status) {
    long status = 0;
    curlLibrary().easy_getinfo(state.curl, CURLINFO_RESPONSE_CODE, &status);
    curlLibrary().easy_getinfo(state.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &state.announcedLength);
    state.status = status;
  }
  // The body of an error response is read and dropped, so that the connection stays usable.
  if (!isSuccess(*state.status)) return bytes;
  try {
    if (!state.asSent) {
      if ((*state.sink)(std::string_view(data, bytes))) return bytes;
    } else {
      if (!state.decoding) startFile(state);
      bool taken = true;
      state.decoding->decode(std::string_view(data, bytes), [&](std::string_view piece) {
        if (taken) taken = (*state.sink)(piece);
      });
      if (taken) return bytes;
    }
  } catch (...) {
    state.sinkError = std::current_exception();
  }
  state.sinkRefused = true;
  return CURL_WRITEFUNC_ERROR;
}

// Why a transfer failed. The HTTP library's own words, but in ours where its words would name
// the library or its build, which tells the user nothing about the photo or the service.
std::string failureText(CURLcode code, const char* errorText) {
  const std::string failedWith = " (error " + std::to_string(int(code)) + ")";
  switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL: return "Only http:// and https:// URLs are fetched";
    case CURLE_URL_MALFORMAT: return "The URL is malformed";
    case CURLE_NOT_BUILT_IN:
    case CURLE_FUNCTION_NOT_FOUND:
    case CURLE_BAD_FUNCTION_ARGUMENT:
    case CURLE_UNKNOWN_OPTION: return "The transfer could not be set up" + failedWith;
    default: break;
  }
  std::string reason = errorText[0] != '\0' ? errorText : curlLibrary().easy_strerror(code);
  if (reason.find("curl") != std::string::npos) return "The transfer failed" + failedWith;
  return reason;
}

// The kind of failure a libcurl result stands for.
HttpFailure failureKind(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST: case CURLE_COULDNT_RESOLVE_PROXY: return HttpFailure::NameLookup;
    case CURLE_COULDNT_CONNECT: return HttpFailure::Refused;
    case CURLE_RECV_ERROR: case CURLE_SEND_ERROR: case CURLE_GOT_NOTHING: return HttpFailure::Reset;
    case CURLE_OPERATION_TIMEDOUT: return HttpFailure::TimedOut;
    case CURLE_PARTIAL_FILE: return HttpFailure::CutShort;
    case CURLE_FILESIZE_EXCEEDED: return HttpFailure::TooLarge;
    default: return HttpFailure::Other;
  }
}

}  // namespace

void TransferState::HeaderLinesFree::operator()(curl_slist* lines) const { curlLibrary().slist_free_all(lines); }

void prepareTransfer(TransferState& state, const std::string& url, const HttpOptions& options, BodyEncoding encoding,
                     const std::atomic<bool>* stop, bool followRedirects, const RequestValidators& validators) {
  CURL* curl = state.curl;
  const auto set = curlLibrary().easy_setopt;
  state.status.reset();
  state.announcedLength = -1;
  state.asSent = encoding == BodyEncoding::AsSent;
  state.fileLimit = options.maxFileBytes;
  state.decoding.reset();
  state.headBytes = 0;
  state.interimAnswer = false;
  state.headComplete = false;
  state.sinkRefused = false;
  state.sinkError = nullptr;
  state.errorText[0] = '\0';
  state.headerLines.reset();
  state.conditional = !validators.empty();
  if (state.conditional) {
    const std::string line = validators.etag.empty() ? "If-Modified-Since: " + validators.lastModified
                                                     : "If-None-Match: " + validators.etag;
    state.headerLines.reset(curlLibrary().slist_append(nullptr, line.c_str()));
    if (!state.headerLines) throw HttpError("HTTP library could not hold a request header");
  }

  set(curl, CURLOPT_URL, url.c_str());
  set(curl, CURLOPT_HTTPGET, 1L);
  // Only web URLs: a document from the service must not make us read local files or talk
  // other protocols, neither directly nor through a redirect.
  set(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  set(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  set(curl, CURLOPT_FOLLOWLOCATION, followRedirects ? 1L : 0L);
  set(curl, CURLOPT_MAXREDIRS, options.maxRedirects);
  set(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
  set(curl, CURLOPT_LOW_SPEED_LIMIT, std::max(1L, options.minBytesPerSecond));
  set(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options.stallTimeout.count()));
  set(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.requestTimeout.count()));
  set(curl, CURLOPT_NOSIGNAL, 1L);
  if (encoding == BodyEncoding::Compressed) {
    // gzip and deflate are what every server offers and cost a server little to produce;
    // asking for brotli too can make a server spend more time compressing a list than
    // sending it.
    set(curl, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    set(curl, CURLOPT_HTTP_CONTENT_DECODING, 1L);
  } else {
    // Nothing asked for; whatever a server packs anyway is unpacked on the way (onBody), by
    // the same code as on the plain transport, so that the two fail alike.
    set(curl, CURLOPT_ACCEPT_ENCODING, static_cast<const char*>(nullptr));
    set(curl, CURLOPT_HTTP_CONTENT_DECODING, 0L);
  }
  set(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  set(curl, CURLOPT_USERAGENT, "albumora/0.1");
  // A photo of a few dozen kilobytes that is waiting whole in the socket is taken in one read
  // and handed over in one piece.
  set(curl, CURLOPT_BUFFERSIZE, 128L * 1024);
  set(curl, CURLOPT_HTTPHEADER, state.headerLines.get());
  set(curl, CURLOPT_ERRORBUFFER, state.errorText);
  set(curl, CURLOPT_HEADERFUNCTION, &onHeader);
  set(curl, CURLOPT_HEADERDATA, &state);
  set(curl, CURLOPT_WRITEFUNCTION, &onBody);
  set(curl, CURLOPT_WRITEDATA, &state);
  set(curl, CURLOPT_NOPROGRESS, stop != nullptr ? 0L : 1L);
  set(curl, CURLOPT_XFERINFOFUNCTION, &onProgress);
  set(curl, CURLOPT_XFERINFODATA, stop);
}

std::string redirectTarget(const TransferState& state) {
  char* target = nullptr;
  curlLibrary().easy_getinfo(state.curl, CURLINFO_REDIRECT_URL, &target);
  return target != nullptr ? std::string(target) : std::string();
}

std::exception_ptr transferOutcome(const TransferState& state, CURLcode code) {
  const CurlLibrary& library = curlLibrary();
  long status = 0;
  library.easy_getinfo(state.curl, CURLINFO_RESPONSE_CODE, &status);
  if (state.sinkError) return state.sinkError;
  if (state.sinkRefused) return std::make_exception_ptr(HttpError("The download could not be stored", status));
  if (code == CURLE_ABORTED_BY_CALLBACK) {
    return std::make_exception_ptr(HttpError("The transfer was stopped", status, HttpFailure::Stopped));
  }
  // libcurl gives up on a header line longer than it can hold (far longer than the bound
  // onHeader keeps) as if memory had run out; the line is what was wrong.
  if (code == CURLE_OUT_OF_MEMORY && !state.headComplete) return std::make_exception_ptr(HttpResponseParser::lineTooLong());
  if (code != CURLE_OK) return std::make_exception_ptr(HttpError(failureText(code, state.errorText), status, failureKind(code)));
  if (status == 304 && state.conditional) return nullptr;
  if (!isSuccess(status)) {
    return std::make_exception_ptr(HttpStatusError(status));
  }
  if (state.decoding) {
    try {
      state.decoding->finish();
    } catch (...) {
      return std::current_exception();
    }
  }
  return nullptr;
}

HttpAnswerInfo answerInfo(const TransferState& state) {
  const CurlLibrary& library = curlLibrary();
  HttpAnswerInfo info;
  library.easy_getinfo(state.curl, CURLINFO_RESPONSE_CODE, &info.status);
  const char* contentType = nullptr;
  if (library.easy_getinfo(state.curl, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType != nullptr) {
    info.contentType = contentType;
  }
  // Zero when there was none (or it could not be read); a date in the past comes out negative.
  curl_off_t retryAfter = 0;
  if (library.easy_getinfo(state.curl, CURLINFO_RETRY_AFTER, &retryAfter) == CURLE_OK && retryAfter > 0) {
    info.retryAfter = std::chrono::seconds(retryAfter);
  }
  // Read from the header by our own date reader: the library's (CURLOPT_FILETIME) tries a
  // formatted scan on every number of the date, a few microseconds per photo.
  curl_header* modified = nullptr;
  if (library.easy_header(state.curl, "Last-Modified", 0, CURLH_HEADER, -1, &modified) == CURLHE_OK) {
    info.lastModified = parseHttpDate(modified->value);
    info.lastModifiedText = modified->value;
  }
  curl_header* etag = nullptr;
  if (library.easy_header(state.curl, "ETag", 0, CURLH_HEADER, -1, &etag) == CURLHE_OK) info.etag = etag->value;
  return info;
}

}  // namespace net
