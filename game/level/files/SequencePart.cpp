/*
 * Stores a part as two int32 values, background first, which together fill the 8 bytes of
 * RecordBytes.
 */
#include "game/level/files/SequencePart.h"

#include "game/level/files/LittleEndianReader.h"
#include "game/level/files/LittleEndianWriter.h"

void SequencePart::Save(LittleEndianWriter& writer) const {
    writer.WriteInt32(BackgroundIndex);
    writer.WriteInt32(Hazard);
}

bool SequencePart::Load(LittleEndianReader& reader) {
    // ReadInt32 fills an int32 reference, so the enumeration needs this intermediate.
    std::int32_t hazard = 0;
    if (!reader.ReadInt32(BackgroundIndex, "BackgroundIndex") || !reader.ReadInt32(hazard, "Hazard"))
        return false;
    Hazard = Hazards::HAZARD(hazard);
    return true;
}
