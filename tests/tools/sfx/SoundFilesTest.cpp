// Checks the synthesised sounds as the game will load them: every clip the code plays is listed
// and present, each file is a valid, audible, click-free clip of a sensible length, and the music
// loops without a seam.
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
    auto clampIndex = [&](double s) {
        return std::min(w.Samples.size(), static_cast<std::size_t>(std::max(0.0, s) * w.SampleRate));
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

void ExpectValidFormat(const WavData& w) {
    ASSERT_TRUE(w.Error.empty()) << w.Error;
    EXPECT_EQ(w.Format, 1);
    EXPECT_EQ(w.Channels, 1);
    EXPECT_EQ(w.SampleRate, 44100u);
    EXPECT_EQ(w.BitsPerSample, 16);
}

// Normalised near -1 dBFS: clearly audible, never touching full scale.
void ExpectLevel(const WavData& w) {
    double peak = Db(Peak(w));
    EXPECT_LT(peak, -0.5) << "peak too close to full scale";
    EXPECT_GT(peak, -3.0) << "peak too low: clip is not normalised";
    EXPECT_GT(Db(Rms(w, 0.0, w.Seconds())), -40.0) << "clip is mostly silence";
    EXPECT_LT(std::abs(Mean(w)), 0.005) << "DC offset";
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
    EXPECT_GT(LowEnergyShare(bomb, 200.0), 0.7);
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

TEST(MusicLoop, PlaysOverAMinuteWithoutASeam) {
    WavData w = WavData::Load(GENERATED / "Sounds" / "Music.wav");
    ExpectValidFormat(w);
    ASSERT_TRUE(w.Error.empty());
    EXPECT_GE(w.Seconds(), 60.0);
    EXPECT_LE(w.Seconds(), 240.0);
    ExpectLevel(w);

    // The loop point: both ends near zero, and the step across the seam continues the slope on
    // either side of it, as any other pair of neighbouring samples would.
    const std::size_t n = w.Samples.size();
    ASSERT_GT(n, 4u);
    double last = w.Sample(n - 1), beforeLast = w.Sample(n - 2), first = w.Sample(0), second = w.Sample(1);
    EXPECT_LT(std::abs(first), 0.01);
    EXPECT_LT(std::abs(last), 0.01);
    double slopeIn = last - beforeLast, slopeAcross = first - last, slopeOut = second - first;
    EXPECT_LT(std::abs(slopeAcross - slopeIn), 0.01);
    EXPECT_LT(std::abs(slopeOut - slopeAcross), 0.01);

    // A loop that fades out and back in would pass the checks above; the music must play through.
    EXPECT_GT(Db(Rms(w, 0.0, 0.5)), -30.0);
    EXPECT_GT(Db(Rms(w, w.Seconds() - 0.5, w.Seconds())), -30.0);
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
