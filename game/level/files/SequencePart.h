#pragma once

#include <cstddef>
#include <cstdint>

#include "game/level/files/Hazards.h"

class LittleEndianReader;
class LittleEndianWriter;

// One level part as the world consumes it: a background picture and at most one hazard.
class SequencePart {
public:
    static constexpr std::size_t RecordBytes = 8;

    explicit SequencePart(std::int32_t backgroundIndex = 0, Hazards::HAZARD hazard = Hazards::HAZARD_NONE)
        : BackgroundIndex(backgroundIndex), Hazard(hazard) {}

    std::int32_t BackgroundIndex = 0;
    Hazards::HAZARD Hazard = Hazards::HAZARD_NONE;

    void Save(LittleEndianWriter& writer) const;
    bool Load(LittleEndianReader& reader);

    bool operator==(const SequencePart&) const = default;
};
