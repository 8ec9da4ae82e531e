/*
 * Maps each kind of score to a preference key and keeps the records monotonic. Each record setter
 * first reads the stored value through its getter, so the getter's default decides whether a first
 * result counts as a record. The running score has no such check and can go down.
 */
#include "game/play/ScoreStore.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/platform/PlayerPrefs.h"
#include "game/menus/GameMode.h"

namespace {
// The names become part of stored keys, so changing one orphans the records saved under it. A
// value outside the enumerators falls back to EAT.
const char* ModeName(GAME_MODE mode) {
    switch (mode) {
        case GAME_MODE::EAT:
            return "EAT";
        case GAME_MODE::GIGANTICUS:
            return "GIGANTICUS";
        case GAME_MODE::SURVIVAL:
            return "SURVIVAL";
        case GAME_MODE::GOLD_RUSH:
            return "GOLD_RUSH";
    }
    return "EAT";
}

std::string ModeKey(GAME_MODE mode) {
    return std::string(ScoreStore::SCORE_KEY) + ModeName(mode);
}
}  // namespace

int ScoreStore::SavedScore() {
    return engine::PlayerPrefs::GetInt(SAVED_SCORE_KEY, 0);
}

void ScoreStore::SetSavedScore(int score) {
    engine::PlayerPrefs::SetInt(SAVED_SCORE_KEY, score);
}

int ScoreStore::MassScore() {
    return engine::PlayerPrefs::GetInt(ModeKey(GAME_MODE::EAT), 0);
}

// With a default of 0, a first score of 0 or less is not stored.
void ScoreStore::SetMassScore(int score) {
    if (score > MassScore()) engine::PlayerPrefs::SetInt(ModeKey(GAME_MODE::EAT), score);
}

// Infinity as the default makes a first finite time count as faster, and TimeToString prints it as
// NO_TIME.
float ScoreStore::GigantusTime() {
    return engine::PlayerPrefs::GetFloat(ModeKey(GAME_MODE::GIGANTICUS),
                                         std::numeric_limits<float>::infinity());
}

void ScoreStore::SetGigantusTime(float seconds) {
    if (seconds < GigantusTime()) engine::PlayerPrefs::SetFloat(ModeKey(GAME_MODE::GIGANTICUS), seconds);
}

float ScoreStore::SurvivalTime() {
    return engine::PlayerPrefs::GetFloat(ModeKey(GAME_MODE::SURVIVAL), 0.0f);
}

void ScoreStore::SetSurvivalTime(float seconds) {
    if (seconds > SurvivalTime()) engine::PlayerPrefs::SetFloat(ModeKey(GAME_MODE::SURVIVAL), seconds);
}

std::string ScoreStore::TimeToString(float time) {
    // Beyond this the hundredths no longer fit a 64-bit count (and no run lasts that long).
    constexpr double kLongest = 1e15;
    if (!std::isfinite(time) || std::fabs(static_cast<double>(time)) >= kLongest) return NO_TIME;
    // Rounded once, then split, so a carry reaches the minutes instead of printing "60.00".
    const long long total = std::llround(std::fabs(static_cast<double>(time)) * 100.0);
    // For 3725.5 s the total is 372550, which splits into 50 hundredths, 5 seconds, 2 minutes and
    // 1 hour: 01:02:05.50.
    const long long hundredths = total % 100;
    const long long seconds = (total / 100) % 60;
    const long long minutes = (total / 6000) % 60;
    const long long hours = total / 360000;
    // Below kLongest the hours have at most 12 digits, so the text fits the buffer.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s%02lld:%02lld:%02lld.%02lld", time < 0 ? "-" : "", hours, minutes,
                  seconds, hundredths);
    return buffer;
}
