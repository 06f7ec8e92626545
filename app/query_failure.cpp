#include "app/query_failure.h"

#include "platform/net/xml_document.h"

namespace app {

std::string QueryFailureReason(const std::exception& failure) {
  if (const auto* parse = dynamic_cast<const net::XmlParseError*>(&failure)) {
    if (parse->httpStatus() != 0) return "HTTP status " + std::to_string(parse->httpStatus());
    // "Line: 0" would say nothing: the document was never read.
    if (parse->line() <= 0) return parse->reason();
    return parse->reason() + "; Line: " + std::to_string(parse->line()) + "; " + parse->sourceText();
  }
  return failure.what();
}

}  // namespace app
