#pragma once
// The scores kept in the preference store: the running score carried from level to level and
// one record per timed or scored mode, plus the formatter used to print timed records.
#include <string>

class ScoreStore {
public:
    static constexpr const char* SAVED_SCORE_KEY = "SAVE_SCORE_HERD";
    // Followed by the mode's name: SAVE_SCORE_MODE_EAT, _GIGANTICUS, _SURVIVAL.
    static constexpr const char* SCORE_KEY = "SAVE_SCORE_MODE_";
    // Printed for a time that is not a finite number (no record yet).
    static constexpr const char* NO_TIME = "--:--:--.--";

    // The running score; always written.
    static int SavedScore();
    static void SetSavedScore(int score);
    // Best EAT score; written only when higher than the stored one.
    static int MassScore();
    static void SetMassScore(int score);
    // Fastest GIGANTICUS time in seconds, +infinity without a record; written only when smaller.
    static float GigantusTime();
    static void SetGigantusTime(float seconds);
    // Longest SURVIVAL time in seconds; written only when greater.
    static float SurvivalTime();
    static void SetSurvivalTime(float seconds);
    static std::string SurvivalTimeString() { return TimeToString(SurvivalTime()); }
    static std::string GigantusString() { return TimeToString(GigantusTime()); }

    // "HH:MM:SS.hh" (hours not wrapped, at least two digits each); rounded to hundredths before
    // it is split, so 59.996 reads 00:01:00.00. Non-finite or negative times print NO_TIME.
    static std::string TimeToString(float time);
};
