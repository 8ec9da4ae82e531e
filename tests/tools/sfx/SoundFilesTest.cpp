// Checks the synthesised sounds as the game will load them: every clip the code plays is listed
// and present, each file is a valid, audible, click-free clip of a sensible length, levelled by
// loudness and heard on a phone's small speaker, and every music loop plays without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "WavData.h"

namespace fs = std::filesystem;

namespace {

const fs::path GENERATED = HT_GENERATED_DIR;

// Clip numbers the game code plays, and the extras that buttons and catchers are set up with.
const std::vector<std::string> REQUIRED_CLIPS = {"1",  "2",  "3",  "4",  "5",  "6",  "9",  "12", "13", "14",
                                                 "15", "16", "17", "18", "19", "20", "21", "22", "23"};
const std::vector<std::string> REQUIRED_EXTRAS = {"ButtonDown", "ButtonUp", "CoinThrow"};

struct LengthRange {
    const char* Kind;
    double Min, Max;  // seconds
};
const LengthRange IMPACT{"impact", 0.1, 0.8};
const LengthRange SWING{"swing", 0.15, 0.6};
const LengthRange SHOT{"shot", 0.3, 1.2};
const LengthRange BLAST{"blast", 1.0, 3.5};
const LengthRange CRY{"death cry", 0.4, 1.5};
const LengthRange REWARD{"reward", 0.1, 1.0};
const LengthRange POWER{"power-up", 0.4, 1.6};
const LengthRange JINGLE{"jingle", 0.6, 4.0};
const LengthRange CLICK{"interface click", 0.02, 0.2};

// What each listed clip is; a clip added to the list without a row here fails, so it gets one.
const std::map<std::string, LengthRange> KINDS = {
    {"1", IMPACT},       {"2", IMPACT},         {"3", SHOT},         {"4", IMPACT},  {"5", SWING},
    {"6", SWING},        {"9", IMPACT},         {"12", BLAST},       {"13", CRY},    {"14", CRY},
    {"15", CRY},         {"16", REWARD},        {"17", REWARD},      {"18", POWER},  {"19", POWER},
    {"20", POWER},       {"21", JINGLE},        {"22", JINGLE},      {"23", JINGLE}, {"ButtonDown", CLICK},
    {"ButtonUp", CLICK}, {"CoinThrow", REWARD}, {"Purchase", POWER},
};

double Db(double x) {
    return 20.0 * std::log10(std::max(x, 1e-12));
}

double Peak(const WavData& w) {
    double p = 0.0;
    for (std::size_t i = 0; i < w.Samples.size(); ++i) p = std::max(p, std::abs(w.Sample(i)));
    return p;
}

double Mean(const WavData& w) {
    double sum = 0.0;
    for (std::size_t i = 0; i < w.Samples.size(); ++i) sum += w.Sample(i);
    return w.Samples.empty() ? 0.0 : sum / static_cast<double>(w.Samples.size());
}

std::pair<std::size_t, std::size_t> Span(const WavData& w, double from, double to) {
    // Interleaved channels: a time span covers every channel's samples in it.
    const std::size_t channels = std::max<std::size_t>(1, w.Channels);
    auto clampIndex = [&](double s) {
        return std::min(w.Samples.size(),
                        channels * static_cast<std::size_t>(std::max(0.0, s) * w.SampleRate));
    };
    return {clampIndex(from), clampIndex(to)};
}

double Rms(const WavData& w, double from, double to) {
    auto [a, b] = Span(w, from, to);
    double sum = 0.0;
    for (std::size_t i = a; i < b; ++i) sum += w.Sample(i) * w.Sample(i);
    return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0.0;
}

// Share of the energy below cutoffHz, through a first-order low-pass.
double LowEnergyShare(const WavData& w, double cutoffHz) {
    double a = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / w.SampleRate);
    double low = 0.0, lowEnergy = 0.0, total = 0.0;
    for (std::size_t i = 0; i < w.Samples.size(); ++i) {
        low += a * (w.Sample(i) - low);
        lowEnergy += low * low;
        total += w.Sample(i) * w.Sample(i);
    }
    return total > 0.0 ? lowEnergy / total : 0.0;
}

// Strongest period in [minHz, maxHz] by normalised autocorrelation, as a frequency.
double Pitch(const WavData& w, double from, double to, double minHz, double maxHz) {
    auto [a, b] = Span(w, from, to);
    auto minLag = static_cast<std::size_t>(w.SampleRate / maxHz);
    auto maxLag = static_cast<std::size_t>(w.SampleRate / minHz);
    if (b <= a + maxLag) return 0.0;
    std::vector<double> r(maxLag + 2, 0.0);
    double best = 0.0;
    for (std::size_t lag = minLag; lag <= maxLag + 1; ++lag) {
        double xy = 0.0, xx = 0.0, yy = 0.0;
        for (std::size_t i = a; i + lag < b; ++i) {
            xy += w.Sample(i) * w.Sample(i + lag);
            xx += w.Sample(i) * w.Sample(i);
            yy += w.Sample(i + lag) * w.Sample(i + lag);
        }
        r[lag] = xy / std::sqrt(xx * yy + 1e-20);
        if (lag <= maxLag) best = std::max(best, r[lag]);
    }
    // Whole multiples of the period correlate almost as well; the shortest strong peak is the pitch.
    for (std::size_t lag = minLag + 1; lag <= maxLag; ++lag)
        if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1])
            return w.SampleRate / static_cast<double>(lag);
    return 0.0;
}

fs::path FileOf(const std::string& resource) {
    return GENERATED / (resource + ".wav");
}

nlohmann::json LoadClipList() {
    std::ifstream in(GENERATED / "Sounds" / "clips.json");
    if (!in) return nullptr;
    return nlohmann::json::parse(in, nullptr, false);
}

// Every (key, resource path) the clip list names, from both sections.
std::vector<std::pair<std::string, std::string>> ListedClips(const nlohmann::json& list) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const char* section : {"clips", "extra"})
        if (list.contains(section) && list[section].is_object())
            for (auto& [key, value] : list[section].items())
                out.emplace_back(key, value.is_string() ? value.get<std::string>() : std::string());
    return out;
}

void ExpectValidFormat(const WavData& w, std::uint16_t channels = 1) {
    ASSERT_TRUE(w.Error.empty()) << w.Error;
    EXPECT_EQ(w.Format, 1);
    EXPECT_EQ(w.Channels, channels);
    EXPECT_EQ(w.SampleRate, 44100u);
    EXPECT_EQ(w.BitsPerSample, 16);
}

// Clearly audible, never touching full scale, no DC.
void ExpectLevel(const WavData& w) {
    EXPECT_LT(Db(Peak(w)), -0.5) << "peak too close to full scale";
    EXPECT_GT(Db(Rms(w, 0.0, w.Seconds())), -45.0) << "clip is mostly silence";
    EXPECT_LT(std::abs(Mean(w)), 0.005) << "DC offset";
}

// What a listener hears as the clip's level: the RMS of its loudest 100 ms.
double Loudness(const WavData& w) {
    const std::size_t window = std::min<std::size_t>(w.Samples.size(), w.SampleRate / 10);
    double sum = 0.0, loudest = 0.0;
    for (std::size_t i = 0; i < w.Samples.size(); ++i) {
        sum += w.Sample(i) * w.Sample(i);
        if (i >= window) sum -= w.Sample(i - window) * w.Sample(i - window);
        if (i + 1 >= window) loudest = std::max(loudest, sum);
    }
    return window ? Db(std::sqrt(std::max(loudest, 0.0) / static_cast<double>(window))) : -240.0;
}

// Share of the energy above cutoffHz, through a fourth-order high-pass (two Butterworth sections):
// roughly what a phone's small speaker can play of the clip.
double HighEnergyShare(const WavData& w, double cutoffHz) {
    const double k = std::tan(std::numbers::pi * cutoffHz / w.SampleRate);
    const double q[] = {0.5412, 1.3066};  // the two sections of a fourth-order Butterworth
    std::vector<double> x(w.Samples.size());
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = w.Sample(i);
    double total = 0.0;
    for (double v : x) total += v * v;
    for (double qi : q) {
        double norm = 1.0 / (1.0 + k / qi + k * k);
        double b0 = norm, b1 = -2.0 * norm, b2 = norm;
        double a1 = 2.0 * (k * k - 1.0) * norm, a2 = (1.0 - k / qi + k * k) * norm;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& v : x) {
            double y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1, x1 = v, y2 = y1, y1 = y;
            v = y;
        }
    }
    double high = 0.0;
    for (double v : x) high += v * v;
    return total > 0.0 ? high / total : 0.0;
}

// Energy at one frequency over [from, to] (Goertzel), for telling which notes a chord holds.
double ToneEnergy(const WavData& w, double from, double to, double hz) {
    auto [a, b] = Span(w, from, to);
    const double c = 2.0 * std::cos(2.0 * std::numbers::pi * hz / w.SampleRate);
    double s1 = 0.0, s2 = 0.0;
    for (std::size_t i = a; i < b; ++i) {
        double s0 = w.Sample(i) + c * s1 - s2;
        s2 = s1, s1 = s0;
    }
    return s1 * s1 + s2 * s2 - c * s1 * s2;
}

double NoteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

double MidiOf(double hz) {
    return 69.0 + 12.0 * std::log2(hz / 440.0);
}

// D natural minor and its raised seventh (C sharp), the key every music track is in.
bool InDMinor(double midi) {
    static const std::set<int> degrees = {0, 2, 3, 5, 7, 8, 10, 11};  // semitones above D
    const int nearest = static_cast<int>(std::lround(midi));
    if (std::abs(midi - nearest) > 0.35) return false;  // more than 35 cents off any note
    return degrees.count(((nearest - 62) % 12 + 12) % 12) > 0;
}

}  // namespace

TEST(SoundFiles, ClipListNamesEveryClipTheGamePlays) {
    nlohmann::json list = LoadClipList();
    ASSERT_TRUE(list.is_object()) << "Sounds/clips.json missing or not valid JSON";
    ASSERT_TRUE(list["clips"].is_object());
    ASSERT_TRUE(list["extra"].is_object());
    for (const std::string& clip : REQUIRED_CLIPS)
        EXPECT_TRUE(list["clips"].contains(clip)) << "clip " << clip;
    for (const std::string& extra : REQUIRED_EXTRAS) EXPECT_TRUE(list["extra"].contains(extra)) << extra;

    std::set<std::string> resources;
    for (const auto& [key, resource] : ListedClips(list)) {
        SCOPED_TRACE(key);
        EXPECT_EQ(resource.rfind("Sounds/", 0), 0u) << "resource path outside Sounds/: " << resource;
        EXPECT_TRUE(resources.insert(resource).second) << "two keys share " << resource;
        EXPECT_TRUE(fs::is_regular_file(FileOf(resource))) << FileOf(resource);
    }
}

TEST(SoundFiles, EveryListedClipIsAValidAudibleClickFreeClip) {
    nlohmann::json list = LoadClipList();
    ASSERT_TRUE(list.is_object()) << "Sounds/clips.json missing or not valid JSON";
    auto clips = ListedClips(list);
    ASSERT_FALSE(clips.empty());

    std::map<std::vector<std::int16_t>, std::string> seen;
    for (const auto& [key, resource] : clips) {
        SCOPED_TRACE(key + " -> " + resource);
        WavData w = WavData::Load(FileOf(resource));
        ExpectValidFormat(w);
        if (!w.Error.empty()) continue;

        auto kind = KINDS.find(key);
        if (kind == KINDS.end()) {
            ADD_FAILURE() << "no expected length for clip " << key;
        } else {
            EXPECT_GE(w.Seconds(), kind->second.Min) << "too short for a " << kind->second.Kind;
            EXPECT_LE(w.Seconds(), kind->second.Max) << "too long for a " << kind->second.Kind;
        }
        ExpectLevel(w);
        // Starting or stopping away from zero is heard as a click.
        ASSERT_FALSE(w.Samples.empty());
        EXPECT_LT(std::abs(w.Sample(0)), 0.01);
        EXPECT_LT(std::abs(w.Sample(w.Samples.size() - 1)), 0.01);

        auto [it, fresh] = seen.emplace(w.Samples, resource);
        EXPECT_TRUE(fresh) << "same sound as " << it->second;
    }
}

// A few effects whose character can be measured: each must sound like what it stands for.
TEST(SoundFiles, EffectsHaveTheirCharacter) {
    auto load = [](const std::string& name) { return WavData::Load(GENERATED / "Sounds" / (name + ".wav")); };
    WavData bomb = load("BombBlast"), shot = load("Gunshot"), coin = load("Coin"), over = load("GameOver");
    for (const WavData* w : {&bomb, &shot, &coin, &over}) ASSERT_TRUE(w->Error.empty()) << w->Error;

    // A bomb is a low boom; a gunshot is a sharp crack, loudest within its first few milliseconds.
    EXPECT_GT(LowEnergyShare(bomb, 200.0), 0.5);
    EXPECT_GT(LowEnergyShare(bomb, 200.0), LowEnergyShare(shot, 200.0) + 0.1);
    EXPECT_LT(LowEnergyShare(shot, 200.0), 0.6);
    EXPECT_GT(Rms(shot, 0.0, 0.03), 4.0 * Rms(shot, 0.3, 0.5)) << "gunshot has no sharp attack";

    // The coin chime: two bright notes, the second higher.
    double first = Pitch(coin, 0.005, 0.07, 300.0, 3000.0);
    double second = Pitch(coin, 0.12, 0.3, 300.0, 3000.0);
    EXPECT_GT(first, 800.0);
    EXPECT_GT(second, first * 1.2);

    // Game over steps down: its third note lies below its first.
    double opening = Pitch(over, 0.05, 0.3, 150.0, 1000.0);
    double third = Pitch(over, 0.85, 1.1, 150.0, 1000.0);
    EXPECT_LT(third, opening * 0.9) << opening << " Hz -> " << third << " Hz";
}

// A frequent sound must not drown the rare ones, and no effect may stand far above or below the rest.
TEST(SoundLevels, EffectsAreLevelledByLoudnessFrequentOnesQuieter) {
    nlohmann::json list = LoadClipList();
    ASSERT_TRUE(list.is_object());
    std::map<std::string, double> loudness;
    for (const auto& [key, resource] : ListedClips(list)) {
        WavData w = WavData::Load(FileOf(resource));
        ASSERT_TRUE(w.Error.empty()) << resource << ": " << w.Error;
        loudness[key] = Loudness(w);
        EXPECT_GE(loudness[key], -21.0) << key << " too quiet next to the others";
        EXPECT_LE(loudness[key], -10.0) << key << " too loud next to the others";
    }
    // Heard many times a level: hits, coins, swings, clicks.
    const std::vector<std::string> frequent = {"9", "17", "5", "6", "CoinThrow", "ButtonDown", "ButtonUp"};
    // Heard once in a while and meant to stand out: the bomb and the jingles.
    const std::vector<std::string> events = {"12", "21", "22", "23"};
    for (const std::string& f : frequent)
        for (const std::string& e : events)
            EXPECT_LE(loudness[f], loudness[e] - 4.0)
                << f << " (" << loudness[f] << " dBFS) vs " << e << " (" << loudness[e] << " dBFS)";
}

// A phone speaker plays little below a few hundred hertz: the blows must carry a crack above it.
TEST(SoundLevels, ImpactsCarryOnSmallSpeakers) {
    for (const char* name : {"BombBlast", "Hit", "RockHit", "WoodHit", "Gunshot"}) {
        WavData w = WavData::Load(GENERATED / "Sounds" / (std::string(name) + ".wav"));
        ASSERT_TRUE(w.Error.empty()) << name << ": " << w.Error;
        EXPECT_GE(HighEnergyShare(w, 500.0), 0.2) << name << " is almost all below 500 Hz";
    }
}

// A ring cut off while still heard sounds like a broken sample: every effect has died away before it ends.
TEST(SoundLevels, RingingEffectsDecayBeforeTheirEnd) {
    nlohmann::json list = LoadClipList();
    ASSERT_TRUE(list.is_object());
    for (const auto& [key, resource] : ListedClips(list)) {
        WavData w = WavData::Load(FileOf(resource));
        ASSERT_TRUE(w.Error.empty()) << resource << ": " << w.Error;
        if (w.Seconds() < 0.15) continue;  // clicks are over before a window fits
        double tail = Db(Rms(w, w.Seconds() - 0.07, w.Seconds() - 0.02));
        EXPECT_LE(tail, Loudness(w) - 45.0) << resource << " still rings at " << tail << " dBFS when it ends";
    }
}

TEST(SoundLevels, ChimesSitInTheMusicKey) {
    WavData coin = WavData::Load(GENERATED / "Sounds" / "Coin.wav");
    WavData purchase = WavData::Load(GENERATED / "Sounds" / "Purchase.wav");
    ASSERT_TRUE(coin.Error.empty() && purchase.Error.empty());
    for (auto [from, to] : {std::pair{0.005, 0.07}, std::pair{0.12, 0.3}}) {
        double hz = Pitch(coin, from, to, 300.0, 3000.0);
        EXPECT_TRUE(InDMinor(MidiOf(hz))) << "coin note at " << hz << " Hz";
    }
    // The purchase chord: its three strongest semitones between C6 and C8 are notes of the key.
    std::vector<std::pair<double, int>> energy;
    for (int midi = 84; midi <= 108; ++midi)
        energy.emplace_back(ToneEnergy(purchase, 0.1, 0.6, NoteHz(midi)), midi);
    std::sort(energy.rbegin(), energy.rend());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(InDMinor(energy[i].second)) << "purchase rings at MIDI " << energy[i].second;
}

// Every track: the levels' one per world and the menus' theme.
TEST(MusicLoop, EveryTrackIsAStereoLoopWithoutASeam) {
    for (const char* name : {"Music", "MusicJungle", "MusicFort", "MusicStorm", "MenuTheme"}) {
        SCOPED_TRACE(name);
        WavData w = WavData::Load(GENERATED / "Sounds" / (std::string(name) + ".wav"));
        ExpectValidFormat(w, 2);
        if (!w.Error.empty()) continue;
        EXPECT_GE(w.Seconds(), 30.0);
        EXPECT_LE(w.Seconds(), 240.0);
        ExpectLevel(w);

        // Both channels loop: the step across the seam continues the slope on either side of it, as
        // any other pair of neighbouring samples would, and the cut lies near a zero crossing.
        const std::size_t n = w.Frames();
        ASSERT_GT(n, 4u);
        double sides = 0.0;
        for (int c = 0; c < 2; ++c) {
            double last = w.At(n - 1, c), beforeLast = w.At(n - 2, c), first = w.At(0, c),
                   second = w.At(1, c);
            double slopeIn = last - beforeLast, slopeAcross = first - last, slopeOut = second - first;
            EXPECT_LT(std::abs(slopeAcross - slopeIn), 0.01) << "channel " << c;
            EXPECT_LT(std::abs(slopeOut - slopeAcross), 0.01) << "channel " << c;
            sides += first;
        }
        EXPECT_LT(std::abs(sides / 2.0), 0.02);

        // A loop that fades out and back in would pass the checks above; the music must play through.
        EXPECT_GT(Db(Rms(w, 0.0, 0.5)), -30.0);
        EXPECT_GT(Db(Rms(w, w.Seconds() - 0.5, w.Seconds())), -30.0);

        // Stereo, not the same mono signal twice.
        double same = 0.0, total = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            double l = w.At(i, 0), r = w.At(i, 1);
            same += (l - r) * (l - r);
            total += l * l + r * r;
        }
        EXPECT_GT(same / total, 0.01) << "the channels are (almost) identical";
    }
}

// The reader itself must reject what a game loader would choke on, or the checks above prove nothing.
TEST(SoundFileReader, RejectsMalformedFiles) {
    WavData good = WavData::Load(GENERATED / "Sounds" / "ButtonDown.wav");
    ASSERT_TRUE(good.Error.empty()) << good.Error;
    std::ifstream in(GENERATED / "Sounds" / "ButtonDown.wav", std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 44u);

    struct Case {
        const char* Name;
        std::vector<unsigned char> Bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"truncated", {bytes.begin(), bytes.end() - 10}});
    auto wrongTag = bytes;
    wrongTag[8] = 'X';
    cases.push_back({"not WAVE", wrongTag});
    auto eightBit = bytes;
    eightBit[34] = 8;  // bits per sample
    cases.push_back({"8-bit", eightBit});
    auto hugeChunk = bytes;
    hugeChunk[40] = hugeChunk[41] = hugeChunk[42] = 0xFF;  // data size past the end
    cases.push_back({"oversized data chunk", hugeChunk});
    for (const Case& c : cases) EXPECT_FALSE(WavData::Parse(c.Bytes).Error.empty()) << c.Name;
}
