/*
 * Registers color and mainTexture by name as the data fields of Material.
 */
#include "engine/render/Material.h"

#include "engine/core/Registry.h"
#include "engine/render/Texture2D.h"

namespace engine {

HT_ASSET(Material) {
    t.Field("color", &Material::color).Field("mainTexture", &Material::mainTexture);
}

}  // namespace engine
