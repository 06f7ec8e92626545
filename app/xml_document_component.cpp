/*
 * Registers TXMLDocument with the class library, with its DOMVendor property. URL loads are
 * forwarded to the held XML document after a vendor check.
 */
#include "app/xml_document_component.h"

#include "platform/classlib/class_builder.h"
#include "platform/classlib/exceptions.h"

namespace app {

const classlib::ClassInfo& TXMLDocument::ClassType() {
  static const classlib::ClassInfo info =
      classlib::ClassBuilder<TXMLDocument>("TXMLDocument", classlib::TComponent::ClassType())
          .String("DOMVendor", &TXMLDocument::DOMVendor, &TXMLDocument::SetDOMVendor)
          .Creatable()
          .Build();
  return info;
}

void TXMLDocument::CheckVendor() const {
  // Any DOMVendor other than exactly "MSXML" stops both loads before any fetch, so the held
  // document stays as it was.
  if (domVendor_ != "MSXML") throw classlib::Exception("Microsoft MSXML is not installed");
}

void TXMLDocument::LoadFromURL(const std::string& url) {
  CheckVendor();
  document_.loadFromUrl(url);
}

void TXMLDocument::StreamFromURL(const std::string& url, const net::XmlDocument::RootChildVisitor& visit) {
  CheckVendor();
  document_.streamFromUrl(url, visit);
}

}  // namespace app
