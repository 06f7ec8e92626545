// TXMLDocument: the XML document component a form holds (XMLD1). It loads a document from a
// URL synchronously through the platform's XML document and lets the form walk its elements.
// Its DOMVendor names the document implementation; "MSXML" is the one there is.
#pragma once

#include <string>

#include "platform/classlib/component.h"
#include "platform/net/xml_document.h"

namespace app {

class TXMLDocument : public classlib::TComponent {
 public:
  explicit TXMLDocument(classlib::TComponent* owner) : classlib::TComponent(owner) {}
  static const classlib::ClassInfo& ClassType();
  const classlib::ClassInfo& classInfo() const override { return ClassType(); }

  const std::string& DOMVendor() const { return domVendor_; }
  void SetDOMVendor(const std::string& vendor) { domVendor_ = vendor; }

  // Fetches and parses the document at url, replacing the one held before (also when it
  // fails). Throws net::XmlParseError ("reason\nLine: n\nsource") for a failed fetch or parse,
  // and classlib::Exception("Microsoft MSXML is not installed") for a vendor that is not there.
  void LoadFromURL(const std::string& url);
  // Fetches the document at url and hands each child node of its root element to visit as
  // soon as it has been read, keeping no tree (net::XmlDocument::streamFromUrl): the document
  // held before is dropped, and DocumentElement() is null afterwards. Throws as LoadFromURL.
  void StreamFromURL(const std::string& url, const net::XmlDocument::RootChildVisitor& visit);
  // The root element; a null node without a document.
  net::XmlNode DocumentElement() const { return document_.documentElement(); }

 private:
  void CheckVendor() const;
  std::string domVendor_ = "MSXML";
  net::XmlDocument document_;
};

}  // namespace app
