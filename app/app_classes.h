// The program's own classes and stored layouts, made known to the class library.
#pragma once

namespace app {

// Registers TForm1, TFrm_LOGO and TXMLDocument for the layouts and makes sure the two stored
// layouts (resources "TForm1" and "TFrm_LOGO") are linked in. Safe to call more than once.
void RegisterAppClasses();

}  // namespace app
