#include "engine/render/SpriteSheet.h"

namespace engine {

std::shared_ptr<Sprite> SpriteSheet::GetSprite(const std::string& frame) {
    if (auto it = _sprites.find(frame); it != _sprites.end()) return it->second;
    auto f = frames.find(frame);
    if (f == frames.end()) return nullptr;
    auto s = Sprite::Create(texture, f->second.rect, f->second.pivot, pixelsPerUnit);
    s->name = frame;
    s->path = path + ":" + frame;
    _sprites[frame] = s;
    return s;
}

std::vector<std::string> SpriteSheet::FrameNames() const {
    std::vector<std::string> names;
    for (auto& [n, f] : frames) names.push_back(n);
    return names;
}

}  // namespace engine
