// The skinned controls as classes a stored layout may name.
#pragma once

namespace skin {

// Registers the skinned button, panels, group box, status bar, labels, status panels, scroll
// bar, list view, edit box, gauge and popup menu with the class library's class registry. Safe to
// call more than once.
void RegisterSkinControlClasses();

}  // namespace skin
