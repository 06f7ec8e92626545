// Resources compiled into the program: stored layouts (and any other file) embedded by the
// build (cmake/EmbedResource.cmake, albumora_embed_resource) and found by name at run time.
//
// Each embedded file also gets an accessor `std::string_view albumora_resource_<NAME>()`. Code
// in a static library that needs a resource should call that accessor (declaring it itself):
// the linker keeps the resource's object file, and with it the registration by name, only when
// something refers to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/classlib/exceptions.h"

namespace classlib {

class EResNotFound : public Exception {
 public:
  using Exception::Exception;
};

// Registers a resource; the bytes must outlive the program (static data). Registering the
// same name again with other bytes raises EComponentError.
void RegisterResource(std::string_view name, const unsigned char* data, std::size_t size);

// The resource's bytes; raises EResNotFound when no resource has that name (names match exactly).
std::span<const std::uint8_t> FindResource(std::string_view name);
// The same, as text (for layouts).
std::string_view ResourceText(std::string_view name);
bool HasResource(std::string_view name);

struct ResourceRegistration {
  ResourceRegistration(std::string_view name, const unsigned char* data, std::size_t size) {
    RegisterResource(name, data, size);
  }
};

}  // namespace classlib
