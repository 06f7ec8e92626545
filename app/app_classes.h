// The program's own classes and stored layouts, made known to the class library.
#pragma once

namespace app {

// Registers TForm1, TFrm_LOGO, TXMLDocument, the skin data classes and the skinned controls for
// the layouts, makes skin changes reach the current application's forms (unless a registry is
// installed already), and makes sure the two stored layouts (resources "TForm1" and
// "TFrm_LOGO") are linked in. Safe to call more than once.
void RegisterAppClasses();

}  // namespace app
