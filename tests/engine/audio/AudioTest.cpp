// Sound: clip files and their errors, playback timing without a sound device, volume, mute,
// looping, one-shots, the channel pool, the master volume and the fallback to the silent driver.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/platform/Storage.h"
#include "support/LogCapture.h"
#include "support/Unwrap.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Appends the low 16 bits, low byte first, as both RIFF and Ogg store their numbers: 0x1234
// becomes the bytes 34 12. Higher bits are dropped, which lets Put32 pass its upper half after a
// plain shift.
void Put16(std::string& s, uint32_t v) {
    s += char(v & 0xff);
    s += char((v >> 8) & 0xff);
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xffff);
    Put16(s, v >> 16);
}

// Describes a WAV file for Wav() to build. Tests override fields with designated initialisers,
// which must follow the declaration order here. Impossible values such as zero channels are
// allowed on purpose, since the error cases need them.
struct WavShape {
    int rate = 22050;
    int channels = 1;
    int bits = 16;
    // The format tag of the fmt chunk: 1 is integer PCM, 3 is IEEE float, and 0x55 stands for MP3.
    int tag = 1;
    uint32_t frames = 11025;  // half a second
    int blockAlign = -1;      // -1: the right one
};

// Builds a whole file in memory: 12 bytes of RIFF/WAVE header, a 24-byte fmt chunk, then the data
// chunk at offset 36 with its samples from offset 44. BrokenFilesGiveClearErrors cuts the string
// at these offsets, so a change of layout must be carried over there.
std::string Wav(const WavShape& w) {
    // An override goes into both the header and the data size, so a wrong block size still gives
    // chunks whose lengths add up and the reader has just that one thing to complain about.
    int align = w.blockAlign >= 0 ? w.blockAlign : w.channels * w.bits / 8;
    std::string data(size_t(w.frames) * size_t(std::max(align, 0)), '\0');
    // Sets the high byte of each little-endian 16-bit sample to 0..63, so the samples climb from 0
    // to 16128 and start over every 64. The mixer test relies on the data not being all zero. The
    // bound i + 1 keeps the write inside when the size is odd, as with 11025 frames of 3 bytes.
    for (size_t i = 0; i + 1 < data.size(); i += 2) data[i + 1] = char((i / 2) % 64);  // a quiet ramp
    std::string s = "RIFF";
    // The RIFF size leaves out its own 8 bytes: "WAVE", the fmt header and body, the data header
    // and the samples. The default shape has 22050 data bytes, which gives 22086 for a file of
    // 22094.
    Put32(s, uint32_t(4 + 8 + 16 + 8 + data.size()));
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, uint32_t(w.tag));
    Put16(s, uint32_t(w.channels));
    Put32(s, uint32_t(w.rate));
    Put32(s, uint32_t(w.rate * align));
    Put16(s, uint32_t(align));
    Put16(s, uint32_t(w.bits));
    s += "data";
    Put32(s, uint32_t(data.size()));
    return s + data;
}

// Ogg framing for fixtures: pages with correct checksums around made-up packets.
uint32_t OggCrc(const std::string& page) {
    // Starts from zero, feeds each byte in at the top bit and inverts nothing at the end. The
    // usual zlib-style CRC-32 reflects and inverts, so it cannot stand in for this loop.
    uint32_t crc = 0;
    for (unsigned char c : page) {
        crc ^= uint32_t(c) << 24;
        for (int k = 0; k < 8; ++k) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}
// Wraps one packet in one page. The type holds the Ogg header flags: 2 opens the stream, 4 ends
// it, 0 is a page in between. The segment count has to fit one byte, so a packet may be at most
// 65024 bytes long.
std::string OggPage(int type, uint64_t granule, uint32_t seq, const std::string& packet) {
    std::string p = "OggS";
    p += '\0';
    p += char(type);
    Put32(p, uint32_t(granule));
    Put32(p, uint32_t(granule >> 32));
    // The same serial on every page makes them belong to one logical stream.
    Put32(p, 0x1234);  // stream serial
    Put32(p, seq);
    Put32(p, 0);  // checksum, filled in below
    // The packet length is written as a run of 255s closed by a smaller byte: 300 becomes 255, 45.
    // The closing byte is added even when it is 0, as for a length of exactly 255, because a run
    // that ends on 255 would mean the packet continues on the next page.
    std::string lacing;
    size_t left = packet.size();
    while (left >= 255) lacing += char(255), left -= 255;
    lacing += char(left);
    p += char(lacing.size());
    p += lacing + packet;
    // The checksum covers the whole page with its own field still zero, so it has to be computed
    // after everything else is appended and patched in last. The field sits at offset 22: 4 bytes
    // of "OggS", version, type, 8 of granule, 4 of serial and 4 of sequence.
    uint32_t crc = OggCrc(p);
    for (int i = 0; i < 4; ++i) p[22 + i] = char((crc >> (8 * i)) & 0xff);
    return p;
}
// Three pages: a genuine Vorbis identification header, a filler page and a last page whose granule
// position is the total sample count. The later packets are not real Vorbis data, so the result
// can be measured but not decoded. The filler is 300 bytes long so that its lacing takes more than
// one byte.
std::string Ogg(int rate, int channels, uint64_t samples) {
    std::string id = "\x01vorbis";
    Put32(id, 0);
    id += char(channels);
    Put32(id, uint32_t(rate));
    // Maximum, nominal and minimum bitrate; zero leaves a limit unset.
    Put32(id, 0), Put32(id, 128000), Put32(id, 0);
    id += char(0xb8);
    id += char(1);
    return OggPage(2, 0, 0, id) + OggPage(0, 0, 1, std::string(300, 'x')) + OggPage(4, samples, 2, "audio");
}

class AudioTest : public testing::Test {
protected:
    // The folder has to exist before the first Write, because an ofstream does not create
    // directories. Tests that write elsewhere, such as to Prefabs, create that folder themselves.
    void SetUp() override {
        _root = fs::path(Storage::DataFolder()) / "content";
        fs::create_directories(_root / "Sounds");
        Resources::SetSearchRoots({_root.string()});
    }

    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // the caller loads the file. Binary mode keeps them unchanged.
    void Write(const std::string& rel, const std::string& bytes) {
        std::ofstream(_root / rel, std::ios::binary) << bytes;
    }
    // Goes through a real file and the resource lookup, so the clip also gets its path. A failed
    // load is recorded with its message but does not end the test, and the caller then holds null.
    std::shared_ptr<AudioClip> Clip(const std::string& name, const WavShape& w = {}) {
        Write("Sounds/" + name + ".wav", Wav(w));
        std::string error;
        auto c = Unwrap(Resources::TryLoad<AudioClip>("Sounds/" + name), error);
        EXPECT_TRUE(c) << error;
        return c;
    }
    static AudioSource* Source(std::shared_ptr<AudioClip> clip, bool loop = false) {
        auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        s->loop = loop;
        return s;
    }
    // isPlaying after each of `frames` frames of `dt`: "P" playing, "-" silent.
    static std::string Track(AudioSource* s, int frames, double dt = 0.1) {
        // The state is sampled after the frame has run, so the frame that reaches the end of a
        // clip already shows "-".
        std::string out;
        for (int i = 0; i < frames; ++i) {
            Engine::Frame(dt);
            out += s->isPlaying() ? "P" : "-";
        }
        return out;
    }

    fs::path _root;
    testsupport::LogCapture _capture;
    // Refers to the live list inside _capture, so _capture has to stay declared above it: members
    // are initialised in declaration order.
    std::vector<std::string>& _log = _capture.lines;
};

TEST_F(AudioTest, WavClipTakesItsLengthFromTheHeader) {
    auto c = Clip("Beep", {.rate = 22050, .channels = 2, .bits = 16, .frames = 33075});
    ASSERT_TRUE(c);
    EXPECT_EQ(c->format(), AudioClip::Format::WAV);
    EXPECT_EQ(c->frequency(), 22050);
    EXPECT_EQ(c->channels(), 2);
    // Samples are counted per channel: 33075 for this stereo clip, not 66150, and 33075 / 22050
    // gives the 1.5 s below.
    EXPECT_EQ(c->samples(), 33075);
    EXPECT_FLOAT_EQ(c->length(), 1.5f);
    EXPECT_EQ(c->path, "Sounds/Beep");
    auto f = Clip("Float", {.rate = 48000, .bits = 32, .tag = 3, .frames = 12000});
    ASSERT_TRUE(f);
    EXPECT_FLOAT_EQ(f->length(), 0.25f);
}

TEST_F(AudioTest, OggClipTakesItsLengthFromTheLastPage) {
    // The first two pages carry granule 0, so the 88200 / 44100 = 2 s can come from nowhere but
    // the last page.
    Write("Sounds/Tune.ogg", Ogg(44100, 2, 88200));
    std::string error;
    auto c = Unwrap(Resources::TryLoad<AudioClip>("Sounds/Tune"), error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->format(), AudioClip::Format::OGG);
    EXPECT_EQ(c->channels(), 2);
    EXPECT_EQ(c->frequency(), 44100);
    EXPECT_FLOAT_EQ(c->length(), 2.0f);
}

TEST_F(AudioTest, BrokenFilesGiveClearErrors) {
    std::string wav = Wav({});
    std::string ogg = Ogg(44100, 1, 1000);
    std::string badCrc = ogg;
    // Flips one bit inside the last packet. The page framing and all lengths stay right, so the
    // checksum is the one thing that can give the damage away.
    badCrc[badCrc.size() - 2] ^= 0x40;
    std::string noFmt = "RIFF" + wav.substr(4, 8) + wav.substr(36);  // RIFF/WAVE, then straight to data
    // A well-formed first page with a correct checksum, so the reader gets as far as the packet
    // and finds no Vorbis mark there.
    std::string notVorbis = OggPage(2, 0, 0, std::string(40, 'o'));
    // The bytes are saved as name.ext and the load must fail with a message holding the fragment
    // in expect. The numbers follow from the default shape: cutting 100 bytes leaves 21950 of the
    // 22050 claimed by the data chunk, tag 0x55 prints as 85, and a block size of 3 contradicts 1
    // * 16 / 8 = 2.
    struct Case {
        const char* name;
        std::string bytes;
        const char* ext;
        const char* expect;
    } cases[] = {
        {"Empty", "", "wav", "empty"},
        {"Text", "hello, I am not a sound", "wav", "neither a WAV nor an Ogg Vorbis file"},
        {"NoWave", "RIFF\x04\0\0\0AVI ", "wav", "no RIFF/WAVE header"},
        {"NoFmt", noFmt, "wav", "no fmt chunk"},
        {"Cut", wav.substr(0, wav.size() - 100), "wav", "\"data\" chunk at offset 36 claims 22050 bytes"},
        {"Mp3", Wav({.tag = 0x55}), "wav", "unsupported encoding (format 85"},
        {"Align", Wav({.blockAlign = 3}), "wav", "block size 3 does not match 1 channels of 16 bits"},
        {"Rate", Wav({.rate = 3}), "wav", "implausible sample rate 3 Hz"},
        {"NoChannels", Wav({.channels = 0}), "wav", "unsupported channel count 0"},
        {"OggCut", ogg.substr(0, ogg.size() - 3), "ogg", "ends past the end of the file (truncated file?)"},
        {"OggCrc", badCrc, "ogg", "is damaged (checksum mismatch)"},
        {"OggJunk", ogg + "junk", "ogg", "cut short"},
        {"OggOpus", notVorbis, "ogg", "not Ogg Vorbis"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = std::string("Sounds/") + c.name + "." + c.ext;
        Write(file, c.bytes);
        std::string error;
        EXPECT_FALSE(Unwrap(Resources::TryLoad<AudioClip>(std::string("Sounds/") + c.name), error));
        // The load asks for a name without an extension, so the message must name the file that
        // was actually found, not just repeat the request.
        EXPECT_NE(error.find(file), std::string::npos) << error;
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(Unwrap(Resources::TryLoad<AudioClip>("Sounds/Nothing"), error));
    // The whole text is compared here, which also fixes the order in which the two extensions are
    // listed.
    EXPECT_EQ(error, "no sound \"Sounds/Nothing\" (looked for Sounds/Nothing.wav and Sounds/Nothing.ogg)");
}

// Runs that play nothing know clips by their headers; anything the first bytes cannot settle
// goes to the full read and its message.
TEST_F(AudioTest, HeaderOnlyClipsMatchTheFullReadOrStepAside) {
    std::string wav = Wav({.rate = 44100, .channels = 2, .frames = 44100});  // 1 s, 176 kB
    // A long chunk before fmt puts the header past the first bytes.
    std::string body = "WAVELIST";
    // wav.substr(12) starts at the fmt chunk, so the LIST chunk moves it from offset 12 to 12 + 8
    // + 10000 = 10020. The file stays valid, and the full read is expected to cope with it.
    Put32(body, 10000);
    body += std::string(10000, 'x') + wav.substr(12);
    std::string late = "RIFF";
    Put32(late, uint32_t(body.size()));
    late += body;
    struct Case {
        const char* name;
        std::string bytes;
        // Whether the header alone must be enough. "Cut" has a perfect header but fewer bytes than
        // its data chunk claims, so a reader that trusted the header would accept a file the full
        // read refuses.
        bool byHeader;
    } cases[] = {
        {"Plain", wav, true},
        {"LateHeader", late, false},
        {"Cut", wav.substr(0, wav.size() - 100), false},
        {"Ogg", Ogg(44100, 1, 1000), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The Ogg case gets the .wav extension as well, so its name does not give it away.
        Write(std::string("Sounds/") + c.name + ".wav", c.bytes);
        std::string file = (_root / "Sounds" / (std::string(c.name) + ".wav")).string();
        auto byHeader = AudioClip::FromHeader(file);
        EXPECT_EQ(bool(byHeader), c.byHeader);
        std::string error;
        auto full = Unwrap(AudioClip::FromBytes(c.bytes, file), error);
        if (byHeader && full) {
            EXPECT_EQ(byHeader->samples(), full->samples());
            EXPECT_EQ(byHeader->frequency(), full->frequency());
            EXPECT_EQ(byHeader->channels(), full->channels());
        }
    }
}

TEST_F(AudioTest, ContentCheckLoadsSoundFiles) {
    Write("Sounds/Good.wav", Wav({}));
    Write("Sounds/Bad.ogg", "OggS but not really");
    auto problems = ContentCheck::Run();
    // Problems about other content are ignored. The bad file must be reported once, neither missed
    // nor listed twice.
    int mine = 0;
    for (auto& p : problems) {
        if (p.find("Sounds/Good") != std::string::npos) ADD_FAILURE() << p;
        if (p.find("Sounds/Bad.ogg") != std::string::npos) ++mine;
    }
    EXPECT_EQ(mine, 1);
}

TEST_F(AudioTest, HeadlessClipPlaysForExactlyItsLength) {
    auto s = Source(Clip("Half"));  // 0.5 s
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // On the silent backend a sound advances by the time given to Engine::Frame, so lengths can be
    // checked exactly and without waiting.
    EXPECT_EQ(AudioDevice::backend(), AudioBackend::SILENT);
    EXPECT_EQ(Track(s, 7), "PPPP---");  // 0.1 s frames: the fifth frame reaches 0.5 s
    s->Play();
    Engine::RunFrames(2, 0.1);
    EXPECT_NEAR(s->time(), 0.2, 1e-6);
    s->Play();  // restarts from the beginning
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    // A full 0.5 s follows the restart. Had the sound gone on from 0.2 s, the track would read
    // "PP---".
    EXPECT_EQ(Track(s, 5), "PPPP-");
    s->Play();
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, SoundRunsOnUnscaledTimeAndPausesWithTheApplication) {
    auto s = Source(Clip("Half"));
    Time::timeScale = 0;  // a paused level still hears its sounds end
    s->Play();
    EXPECT_EQ(Track(s, 5), "PPPP-");

    Time::timeScale = 1;
    s->Play();
    Engine::Frame(0.2);
    Engine::SetApplicationPaused(true);
    // Ten frames are 1 s, twice the length of the clip. A paused sound keeps its position and
    // still counts as playing.
    EXPECT_EQ(Track(s, 10), "PPPPPPPPPP");
    Engine::SetApplicationPaused(false);
    // 0.2 s were heard before the pause, so the remaining 0.3 s end on the third frame.
    EXPECT_EQ(Track(s, 3), "PP-");
}

TEST_F(AudioTest, LoopingAndSwitchingLoopOffMidway) {
    auto s = Source(Clip("Half"), true);
    s->Play();
    EXPECT_EQ(Track(s, 12), std::string(12, 'P'));
    EXPECT_NEAR(s->time(), 0.2, 1e-6);  // 1.2 s into a 0.5 s loop
    s->loop = false;                    // the current round plays out
    // The position stays at 0.2 s when the flag changes: the next frames reach 0.3, 0.4 and then
    // the end at 0.5.
    EXPECT_EQ(Track(s, 4), "PP--");
}

TEST_F(AudioTest, OneShotsLayerOnTopAndStopEndsThemToo) {
    auto beep = Clip("Half");
    auto longer = Clip("Long", {.frames = 22050});  // 1 s
    auto s = Source(beep);
    // The source has not started its main clip, yet the one-shot alone makes it count as playing,
    // and VoiceVolume then reports the volume of the one-shot.
    s->PlayOneShot(longer, 0.5f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(AudioDevice::VoiceVolume(s), 0.5f);
    s->Play();
    EXPECT_EQ(AudioDevice::activeVoices(), 2);
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    EXPECT_EQ(Track(s, 7), "PPPPPPP");  // the main clip ends at 0.5 s, the one-shot plays on
    EXPECT_EQ(AudioDevice::activeVoices(), 1);
    // Adds a second one-shot to the long one still running, so Stop has more than one voice to
    // end.
    s->PlayOneShot(beep);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(AudioDevice::activeVoices(), 0);
}

TEST_F(AudioTest, MuteAndVolumeShapeTheVoiceButKeepItPlaying) {
    auto s = Source(Clip("Long", {.frames = 22050}));
    s->volume = 0.25f;
    s->Play();
    EXPECT_FLOAT_EQ(AudioDevice::VoiceVolume(s), 0.25f);
    s->mute = true;
    Engine::Frame(0.1);
    EXPECT_TRUE(s->isPlaying());
    // A muted voice reports 0 and keeps its place in time; -1, as after Stop below, means there is
    // no voice at all.
    EXPECT_FLOAT_EQ(AudioDevice::VoiceVolume(s), 0.0f);
    s->mute = false;
    s->volume = 7;  // out of range: clamped
    EXPECT_FLOAT_EQ(AudioDevice::VoiceVolume(s), 1.0f);
    // NaN fails every comparison, so a plain clamp would let it through. It has to come out as
    // silence.
    s->volume = std::nanf("");
    EXPECT_FLOAT_EQ(AudioDevice::VoiceVolume(s), 0.0f);
    s->Stop();
    EXPECT_FLOAT_EQ(AudioDevice::VoiceVolume(s), -1.0f);
}

TEST_F(AudioTest, MasterVolumeIsTheMixersAndClamped) {
    struct {
        float set, expect;
        int mixer;
    } cases[] = {
        {0.5f, 0.5f, 64}, {0.0f, 0.0f, 0}, {3.0f, 1.0f, 128}, {-1.0f, 0.0f, 0}, {std::nanf(""), 0.0f, 0}};
    for (auto& c : cases) {
        AudioListener::SetVolume(c.set);
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.expect);
        // An argument of -1 asks SDL_mixer for the value without changing it. Its scale runs from
        // 0 to 128, so 0.5 becomes 64.
        EXPECT_EQ(Mix_MasterVolume(-1), c.mixer);
    }
    AudioListener::SetVolume(0.25f);
    AudioDevice::Open();  // opening keeps the volume set before
    EXPECT_EQ(Mix_MasterVolume(-1), 32);
    Engine::Reset();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_EQ(Mix_MasterVolume(-1), 128);
}

TEST_F(AudioTest, ThirtyTwoChannelsAndTheOldestSoundGivesWay) {
    EXPECT_EQ(AudioDevice::channelCount(), 0);
    AudioDevice::Open();
    EXPECT_GE(AudioDevice::CHANNELS, 32);
    EXPECT_EQ(AudioDevice::channelCount(), AudioDevice::CHANNELS);
    // Here too -1 is a query; any other number would resize the pool.
    EXPECT_EQ(Mix_AllocateChannels(-1), AudioDevice::CHANNELS);
    EXPECT_EQ(AudioDevice::driver(), "dummy");

    auto clip = Clip("Long", {.frames = 22050});
    auto music = Source(clip, true);
    music->Play();
    std::vector<AudioSource*> sfx;
    // Together with the music this asks for one voice more than there are channels. The short
    // frame after each start gives the effects distinct ages, and with 32 channels all starts fit
    // into 0.32 s, so none of the 1 s clips ends by itself. The music is the oldest sound of all
    // and survives because it loops.
    for (int i = 0; i < AudioDevice::CHANNELS; ++i) {
        sfx.push_back(Source(clip));
        sfx.back()->Play();
        Engine::Frame(0.01);
    }
    // One sound too many: the oldest effect is cut, the looping music is spared.
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(sfx[0]->isPlaying());
    for (size_t i = 1; i < sfx.size(); ++i) EXPECT_TRUE(sfx[i]->isPlaying()) << i;
    EXPECT_EQ(AudioDevice::activeVoices(), AudioDevice::CHANNELS);
}

TEST_F(AudioTest, PlayOnAwakeFollowsEnablingAndDestroyFreesTheVoice) {
    auto clip = Clip("Half");
    GameObject* go = GameObject::Create("jukebox");
    // Deactivated before the source is added, so the clip can be set before the first enabling
    // tries to play it.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = clip;
    EXPECT_FALSE(s->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    go->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();  // a disabled source stays silent, with a warning
    EXPECT_FALSE(s->isPlaying());
    ASSERT_FALSE(_log.empty());
    EXPECT_NE(_log.back().find("cannot play a disabled audio source (jukebox)"), std::string::npos);

    s->playOnAwake = false;
    go->SetActive(true);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    // By the time of the count just 0.01 s of the 0.5 s clip has passed, so the voice can be gone
    // only because its object is.
    Destroy(go);
    Engine::Frame(0.01);
    EXPECT_EQ(AudioDevice::activeVoices(), 0);
}

TEST_F(AudioTest, TemplateSourceLoadsItsFieldsAndPlaysOnInstantiate) {
    // The sound has to be written before the template is loaded: the clip is resolved during that
    // load, as the broken template below shows by failing there and not at play time.
    Write("Sounds/Theme.wav", Wav({.frames = 22050}));
    fs::create_directories(_root / "Prefabs");
    Write("Prefabs/Music.prefab.json", R"({"name": "Music", "components": [
        {"type": "AudioSource", "clip": "Sounds/Theme", "loop": true, "volume": 0.5, "mute": false,
         "playOnAwake": true},
        {"type": "AudioListener"}]})");
    std::string error;
    auto prefab = Unwrap(Resources::TryLoad<Prefab>("Prefabs/Music"), error);
    ASSERT_TRUE(prefab) << error;
    GameObject* go = Instantiate(*prefab);
    auto* s = go->GetComponent<AudioSource>();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->loop);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(AudioDevice::VoiceVolume(s), 0.5f);
    // 1.5 s is longer than the 1 s clip, so the source still plays only if the loop flag was read
    // and applied.
    EXPECT_EQ(Track(s, 15), std::string(15, 'P'));

    Write("Prefabs/Broken.prefab.json",
          R"({"name": "Broken", "components": [{"type": "AudioSource", "clip": "Sounds/Missing"}]})");
    EXPECT_FALSE(Unwrap(Resources::TryLoad<Prefab>("Prefabs/Broken"), error));
    EXPECT_NE(error.find("no sound \"Sounds/Missing\""), std::string::npos) << error;
}

TEST_F(AudioTest, NoDeviceFallsBackToTheSilentDriverAndCarriesOn) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied at once, because a later setenv may invalidate the pointer getenv returned.
    std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioBackend b = AudioDevice::Open();
    // The environment is restored before the first assertion, so a failure cannot leave the bogus
    // driver behind for later tests. A variable that was not set is removed again, not set to an
    // empty text.
    if (saved.empty())
        unsetenv("SDL_AUDIODRIVER");
    else
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);

    EXPECT_EQ(b, AudioBackend::SILENT);
    EXPECT_EQ(AudioDevice::driver(), "dummy");
    EXPECT_EQ(AudioDevice::channelCount(), AudioDevice::CHANNELS);
    // The fallback costs exactly one log line, and the channels are there as usual, so sources
    // play on without special handling.
    ASSERT_EQ(_log.size(), 1u);
    EXPECT_NE(_log[0].find("no sound device"), std::string::npos) << _log[0];
    auto s = Source(Clip("Half"));
    s->Play();
    EXPECT_EQ(Track(s, 5), "PPPP-");

    // A fresh state forgets the forced driver.
    Engine::Reset();
    const char* hint = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    EXPECT_EQ(std::string(hint ? hint : ""), saved);
}

// The mixer path proper, through the driver that writes the mix into a file in real time.
TEST_F(AudioTest, MixerPlaysTheSamplesFinishesAndPausesWithTheApplication) {
    std::string raw = (fs::path(Storage::DataFolder()) / "mix.raw").string();
    const char* before = std::getenv("SDL_AUDIODRIVER");
    std::string saved = before ? before : "";
    // Both variables must be in place before Open, which is where SDL picks its driver and the
    // output file.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    AudioBackend b = AudioDevice::Open();
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    unsetenv("SDL_DISKAUDIOFILE");
    ASSERT_EQ(b, AudioBackend::MIXER);
    EXPECT_EQ(AudioDevice::channelCount(), AudioDevice::CHANNELS);

    auto s = Source(Clip("Short", {.rate = 44100, .frames = 4410}));  // 0.1 s
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // The end comes from the audio device, not from the frame time, so the loop has to really
    // sleep. The limit of 500 rounds, about 5 s for a 0.1 s clip, keeps a stuck voice from hanging
    // the test.
    for (int i = 0; i < 500 && s->isPlaying(); ++i) {  // the device plays in real time
        Engine::Frame(0.01);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(s->isPlaying());

    // A clip known by its header alone reads its samples when it first plays.
    Write("Sounds/Lazy.wav", Wav({.rate = 44100, .frames = 4410}));
    auto lazy = AudioClip::FromHeader((_root / "Sounds" / "Lazy.wav").string());
    ASSERT_TRUE(lazy);
    auto late = Source(lazy);
    late->Play();
    EXPECT_TRUE(late->isPlaying());
    Engine::Frame(0.01);
    // A failed late read of the samples would be expected to leave a message, so the log must
    // still be empty.
    EXPECT_TRUE(_log.empty()) << _log.front();
    late->Stop();

    auto music = Source(Clip("Loop", {.rate = 44100, .frames = 4410}), true);
    music->Play();
    Engine::SetApplicationPaused(true);
    Engine::Frame(0.01);
    // With -1 SDL_mixer returns the number of paused channels. The other sounds have ended by now,
    // so the music is the one counted. The frame in between lets the pause reach the mixer.
    EXPECT_EQ(Mix_Paused(-1), 1);
    Engine::SetApplicationPaused(false);
    Engine::Frame(0.01);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_TRUE(music->isPlaying());
    // Closing ends the writing, so the file is complete before it is read back.
    AudioDevice::Close();

    std::ifstream in(raw, std::ios::binary);
    std::string mixed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 17640 bytes, four for each of the 4410 frames of the short clip. Size alone would also be
    // reached by silence, hence the search for a non-zero byte.
    EXPECT_GT(mixed.size(), 4410u * 4);
    EXPECT_NE(mixed.find_first_not_of('\0'), std::string::npos) << "the mix is all silence";
}

}  // namespace
