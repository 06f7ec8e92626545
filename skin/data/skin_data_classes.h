// The skin data components as classes a stored layout may name.
#pragma once

namespace skin {

// Registers TbsSkinData, TbsCompressedStoredSkin and TbsResourceStrData with the class library's class registry.
// Safe to call more than once.
void RegisterSkinDataClasses();

}  // namespace skin
