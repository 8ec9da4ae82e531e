#pragma once
// A fingerprint of the world's state, to pin that a run is deterministic: the same seed, input
// and content must end in the same world on every run and every build type.
//
// 64-bit FNV-1a over every live object in the world's order (the order objects were made in):
// its name, tag, layer, active flag, world position and rotation and local scale (the exact
// bits of each float), then for each of its components the type, whether it is enabled and every
// registered field (Registry::DescribeComponent: numbers to the bit, references as paths).
#include <cstdint>
#include <string>

namespace engine {

std::uint64_t WorldStateHash();
// The hash as 16 hex digits.
std::string WorldStateHashText();

}  // namespace engine
