#include "platform/net/xml_encodings.h"

namespace net {

void registerXmlEncodings() {}

}  // namespace net
