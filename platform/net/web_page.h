// Telling a web page from what was asked for: a service that cannot give a photo or a list
// often answers with an error or login page instead, with a successful status.
#pragma once

#include <string>
#include <string_view>

namespace net {

// The media type of a Content-Type value, lower case, without parameters ("text/html").
std::string mediaType(std::string_view contentType);

// Whether contentType names a web page (text/html, application/xhtml+xml).
bool isWebPageType(std::string_view contentType);

// Whether a body that begins with head is a markup document (a web page, an XML document):
// after an optional byte-order mark and blanks, a tag, a declaration or a comment.
bool beginsWithMarkup(std::string_view head);

// Whether a body that begins with head is an HTML document: after an optional byte-order mark,
// an XML declaration, comments and blanks, "<!DOCTYPE html" or an "html" element (any case).
bool beginsWithWebPage(std::string_view head);

}  // namespace net
