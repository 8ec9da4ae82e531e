/*
 * Registers mesh as the data field of MeshFilter.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/Registry.h"

namespace engine {

HT_COMPONENT(MeshFilter) {
    t.Field("mesh", &MeshFilter::mesh);
}

}  // namespace engine
