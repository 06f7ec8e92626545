// The frame component as a class stored layouts may name.
#pragma once

namespace skin {

// Registers TbsSkinFrame with the class library's class registry. Safe to call more than once.
void RegisterSkinFrameClasses();

}  // namespace skin
