#include "engine/render/MeshFilter.h"

#include "engine/content/Registry.h"

namespace engine {

HT_COMPONENT(MeshFilter) { t.Field("mesh", &MeshFilter::mesh); }

}  // namespace engine
