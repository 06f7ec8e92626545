// The character encodings XML documents may declare, made known to libxml2 where it has no
// converter of its own for them. On Linux libxml2 converts through iconv and nothing is to be
// done; on Windows there is no iconv, so the legacy encodings of album lists (GBK, GB18030,
// Big5, Shift_JIS, the Windows code pages, ...) are registered on the system's code pages.
#pragma once

namespace net {

// Called once, after xmlInitParser and before the first document is read.
void registerXmlEncodings();

}  // namespace net
