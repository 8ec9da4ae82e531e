#pragma once
// How well the bot plays. The expert sees everything near the herd (trigger volumes included)
// and acts on every frame; the human and the novice see only what is drawn on screen, decide a
// few times a second, act after a reaction delay and miss their lane by some noise; the idle bot
// never steers (what the level gives a player who does nothing).
#include <optional>
#include <string>

struct BotSkill {
    enum class LEVEL { EXPERT = 0, HUMAN = 1, NOVICE = 2, IDLE = 3 };

    LEVEL Level = LEVEL::EXPERT;
    bool Steers = true;
    // Only objects that are drawn and inside the world camera's view count.
    bool OnScreenOnly = false;
    float ReactionDelay = 0.0f;   // seconds from seeing to acting
    float DecisionPeriod = 0.0f;  // seconds between decisions (0: every frame)
    float AimNoise = 0.0f;        // standard deviation of the chosen lane, world units
    float LookAhead = 7.0f;       // world units ahead of the lead zombie
    bool Videos = true;           // watches rewarded videos (the bigger horde)
    int VideosPerLevel = -1;      // at most this many a level (-1: every one offered)
    bool PowerUps = true;         // buys boost, flame-on and berserker

    static BotSkill For(LEVEL level);
    // "expert", "human", "novice" or "idle"; nothing for any other name.
    static std::optional<BotSkill> FromName(const std::string& name);
    const char* Name() const;
    static const char* NameOf(LEVEL level);
};
