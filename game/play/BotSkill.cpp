#include "game/play/BotSkill.h"

BotSkill BotSkill::For(LEVEL level) {
    BotSkill s;
    s.Level = level;
    switch (level) {
        case LEVEL::EXPERT:
            break;
        case LEVEL::HUMAN:
            // A little over a fifth of a second from seeing to pressing, a glance eight times a second,
            // and a lane that is off by a fifth of a unit or so.
            s.OnScreenOnly = true;
            s.ReactionDelay = 0.22f;
            s.DecisionPeriod = 0.12f;
            s.AimNoise = 0.15f;
            s.LookAhead = 6.0f;
            // A person takes the first bigger horde on offer, not every one.
            s.VideosPerLevel = 1;
            break;
        case LEVEL::NOVICE:
            // Slow to react, often in the wrong lane, looks only at what is close, ignores the buttons.
            s.OnScreenOnly = true;
            s.ReactionDelay = 0.5f;
            s.DecisionPeriod = 0.35f;
            s.AimNoise = 0.6f;
            s.LookAhead = 4.0f;
            s.Videos = false;
            s.PowerUps = false;
            break;
        case LEVEL::IDLE:
            s.Steers = false;
            s.OnScreenOnly = true;
            s.Videos = false;
            s.PowerUps = false;
            break;
    }
    return s;
}

std::optional<BotSkill> BotSkill::FromName(const std::string& name) {
    for (LEVEL l : {LEVEL::EXPERT, LEVEL::HUMAN, LEVEL::NOVICE, LEVEL::IDLE})
        if (name == NameOf(l)) return For(l);
    return std::nullopt;
}

const char* BotSkill::NameOf(LEVEL level) {
    switch (level) {
        case LEVEL::EXPERT:
            return "expert";
        case LEVEL::HUMAN:
            return "human";
        case LEVEL::NOVICE:
            return "novice";
        case LEVEL::IDLE:
            return "idle";
    }
    return "expert";
}

const char* BotSkill::Name() const {
    return NameOf(Level);
}
