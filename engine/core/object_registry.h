#pragma once

// Engine-internal access to object identities, used by Instantiate.

#include <cstdint>
#include <unordered_map>

#include "engine/core/object.h"

namespace engine::detail {

/// Reserves an identity that no object holds yet.
ObjectId ReserveId();
/// The next Object constructed on this thread takes `id` instead of a fresh identity.
void UseReservedIdForNextObject(ObjectId id);
/// While set, copying a handle whose target is a key of `table` yields the mapped identity.
void SetCloneRemap(const std::unordered_map<std::uint64_t, ObjectId>* table);
std::uint64_t RemapKey(ObjectId id);

}  // namespace engine::detail
