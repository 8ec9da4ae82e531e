#pragma once
// Loaded content: everything Resources::Load hands out derives from Asset.
#include <cstdint>
#include <span>
#include <string>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    // The resource path it was loaded from ("Prefabs/Hollowtide/Pirate").
    std::string path;
};

// Raw bytes of a `.bytes` resource (level files, tile files, text data).
class TextAsset final : public Asset {
public:
    std::string data;
    const std::string& text() const { return data; }
    std::span<const uint8_t> bytes() const {
        return {reinterpret_cast<const uint8_t*>(data.data()), data.size()};
    }
};

// Base of data assets read from `.asset.json` (their fields are registered with HT_ASSET).
class ScriptableObject : public Asset {};

}  // namespace engine
