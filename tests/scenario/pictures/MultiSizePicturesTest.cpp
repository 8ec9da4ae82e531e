// Every scene and every menu panel drawn at 960x540, 1920x1080 and 2560x1440 must show the
// same picture: the large frames are shrunk to 960x540 and compared with the small one. Larger
// windows load the high-resolution sprite twins and draw far larger quads, so a fault that only
// shows on big screens (a wrong atlas frame, an overflowing rasteriser, a texture budget) shows
// here as a region that differs.
//
// Each journey runs three times from a fresh process state, once per size, into an offscreen
// frame. Frames between pictures run without drawing; a picture draws two. Set HT_PICTURES_DIR to keep every
// picture and its difference map; without it only the pictures of a failing comparison are written, into a
// scratch folder.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Storage.h"
#include "engine/platform/WallClock.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteSheet.h"
#include "game/cellengine/Cell.h"
#include "game/herd/Player.h"
#include "game/language/Texts.h"
#include "game/level/progress/LevelManager.h"
#include "game/menus/MainMenu.h"
#include "game/platform/DesktopVideoPanel.h"
#include "game/platform/EditorPopup.h"
#include "game/platform/MoreGameWebView.h"
#include "game/platform/NativePopupManager.h"
#include "game/platform/ServiceHosts.h"
#include "game/play/AutoPlayer.h"
#include "game/play/Game.h"
#include "game/timers/TimeController.h"
#include "support/Unwrap.h"

namespace fs = std::filesystem;
using engine::Engine;

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int SMALL_W = 960, SMALL_H = 540;
// Compared at half the small size: a one-pixel outline or text stroke drawn from the
// high-resolution art is as dark as the small one's once both are averaged over two pixels.
constexpr int COMPARED_W = 480, COMPARED_H = 270;

struct Size {
    int w, h;
    std::string Name() const { return std::to_string(w) + "x" + std::to_string(h); }
};
const Size kSizes[] = {{960, 540}, {1920, 1080}, {2560, 1440}};

// RGB as floats, row by row.
struct Image {
    int w = 0, h = 0;
    std::vector<float> px;
    float* At(int x, int y) { return &px[(static_cast<size_t>(y) * w + x) * 3]; }
    const float* At(int x, int y) const { return &px[(static_cast<size_t>(y) * w + x) * 3]; }
};

Image FromSurface(SDL_Surface* s) {
    Image img{s->w, s->h, std::vector<float>(static_cast<size_t>(s->w) * s->h * 3)};
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            float* o = img.At(x, y);
            o[0] = p[0], o[1] = p[1], o[2] = p[2];
        }
    return img;
}

// Shrinks along one axis by averaging, each source pixel weighted by how much of it falls in
// the target pixel (the sizes need not divide).
Image ShrinkAxis(const Image& in, int outLen, bool alongX) {
    const int inLen = alongX ? in.w : in.h;
    Image out{alongX ? outLen : in.w, alongX ? in.h : outLen, {}};
    out.px.assign(static_cast<size_t>(out.w) * out.h * 3, 0.0f);
    const double k = double(inLen) / outLen;
    for (int o = 0; o < outLen; ++o) {
        const double from = o * k, to = (o + 1) * k;
        for (int i = static_cast<int>(from); i < inLen && i < to; ++i) {
            const float wgt =
                static_cast<float>((std::min<double>(i + 1, to) - std::max<double>(i, from)) / k);
            const int other = alongX ? in.h : in.w;
            for (int j = 0; j < other; ++j) {
                const float* s = alongX ? in.At(i, j) : in.At(j, i);
                float* d = alongX ? out.At(o, j) : out.At(j, o);
                for (int c = 0; c < 3; ++c) d[c] += s[c] * wgt;
            }
        }
    }
    return out;
}

Image Shrink(const Image& in, int w, int h) {
    if (in.w == w && in.h == h) return in;
    return ShrinkAxis(ShrinkAxis(in, w, true), h, false);
}

// How far pixel (x, y) of `a` lies outside the colours of the 3x3 pixels around the same place
// in `b` (each channel against that neighbourhood's lowest and highest value; the largest
// channel counts). An edge half a pixel off blends into a colour between its neighbours, which
// counts as the same; a colour that is not there at all does not.
float Distance(const Image& a, const Image& b, int x, int y) {
    const float* p = a.At(x, y);
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const float* q = b.At(std::clamp(x + dx, 0, b.w - 1), std::clamp(y + dy, 0, b.h - 1));
            for (int c = 0; c < 3; ++c) {
                lo[c] = std::min(lo[c], q[c]);
                hi[c] = std::max(hi[c], q[c]);
            }
        }
    float d = 0;
    for (int c = 0; c < 3; ++c) d = std::max({d, lo[c] - p[c], p[c] - hi[c]});
    return d;
}

constexpr float DIFFERENT = 48.0f;  // of 255: a pixel that clearly shows something else
constexpr int TILE = 30;            // 16 x 9 tiles at 480 x 270
// Right pictures differ in at most 7 % of a square and 0.3 % of the frame (text set at other
// pixel sizes, outlines drawn from other art); a wrong picture fills whole squares.
constexpr double TILE_LIMIT = 0.15;  // share of a square's pixels allowed to differ
constexpr double FRAME_LIMIT = 0.02;

struct Comparison {
    double frameShare = 0, worstTileShare = 0;
    int worstX = 0, worstY = 0;
    std::vector<Uint8> mask;  // 255 where the pixels differ
};

Comparison Compare(const Image& small, const Image& shrunk) {
    Comparison c;
    c.mask.assign(static_cast<size_t>(small.w) * small.h, 0);
    std::vector<int> tiles(static_cast<size_t>((small.w + TILE - 1) / TILE) * ((small.h + TILE - 1) / TILE),
                           0);
    const int across = (small.w + TILE - 1) / TILE;
    int differing = 0;
    for (int y = 0; y < small.h; ++y)
        for (int x = 0; x < small.w; ++x) {
            const float d = std::max(Distance(small, shrunk, x, y), Distance(shrunk, small, x, y));
            if (d <= DIFFERENT) continue;
            ++differing;
            ++tiles[(y / TILE) * across + x / TILE];
            c.mask[static_cast<size_t>(y) * small.w + x] = 255;
        }
    c.frameShare = double(differing) / (double(small.w) * small.h);
    for (size_t t = 0; t < tiles.size(); ++t) {
        const double share = double(tiles[t]) / (TILE * TILE);
        if (share > c.worstTileShare) {
            c.worstTileShare = share;
            c.worstX = static_cast<int>(t % across) * TILE;
            c.worstY = static_cast<int>(t / across) * TILE;
        }
    }
    return c;
}

void WritePng(const Image& img, const fs::path& file) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, img.w, img.h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            const float* q = img.At(x, y);
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<Uint8>(std::lround(std::clamp(q[c], 0.0f, 255.0f)));
            p[3] = 255;
        }
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}

// The small picture, dimmed, with the differing pixels in red.
Image DifferenceMap(const Image& small, const Comparison& c) {
    Image out = small;
    for (int y = 0; y < small.h; ++y)
        for (int x = 0; x < small.w; ++x) {
            float* p = out.At(x, y);
            if (c.mask[static_cast<size_t>(y) * small.w + x])
                p[0] = 255, p[1] = 0, p[2] = 0;
            else
                for (int k = 0; k < 3; ++k) p[k] = p[k] * 0.35f;
        }
    return out;
}

// One journey through the game at one size: pictures by name, in the order taken.
class Journey {
public:
    Journey(const Size& size, const fs::path& data) : _size(size) {
        Engine::Reset();
        engine::PlayerPrefs::Close();
        fs::remove_all(data);
        EXPECT_TRUE(engine::Storage::SetDataFolder(data.string()).ok);
        _clock.Install();
        engine::Application::platform = engine::RuntimePlatform::LinuxEditor;  // videos complete at once
        Kestrum::Language::Texts::SetCurrentLanguage(Kestrum::Language::Texts::LANGUAGE::ENGLISH);
        MoreGameWebView::UrlOpener = [](const std::string&) { return true; };
        Start();
    }
    ~Journey() { engine::Platform::Shutdown(); }

    // Runs frames without drawing.
    void Run(int frames) { Engine::RunFrames(frames, kDt); }
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) Run(1);
        return done();
    }
    // Draws two frames (a turned sprite standing still is drawn from its filled copy in the
    // second) and keeps the last.
    void Picture(const std::string& name) {
        engine::Platform::SetDrawing(true);
        Engine::Frame(kDt);
        Engine::Frame(kDt);
        std::string error;
        SDL_Surface* s = Unwrap(engine::RenderDevice::ReadPixels(), error);
        EXPECT_NE(s, nullptr) << error;
        if (s) {
            pictures.emplace_back(name, FromSurface(s));
            SDL_FreeSurface(s);
        }
        highResolution = engine::SpriteSheet::UsesHighResolution();
        engine::Platform::SetDrawing(false);
    }
    bool LoadScene(const std::string& scene) {
        std::string error;
        const bool ok = Unwrap(engine::SceneManager::LoadSceneNow(scene), error);
        EXPECT_TRUE(ok) << scene << ": " << error;
        return ok;
    }

    std::vector<std::pair<std::string, Image>> pictures;
    bool highResolution = false;

private:
    void Start() {
        engine::PlatformOptions o;
        o.headless = true;
        o.offscreen = true;
        o.width = _size.w;
        o.height = _size.h;
        std::string error;
        ASSERT_TRUE(Unwrap(engine::Platform::Start(o), error)) << error;
        engine::Platform::SetDrawing(false);
    }
    Size _size;
    engine::ManualClock _clock{*engine::LocalDateTime::Make(2026, 6, 1, 12, 0)};
};

using Steps = std::function<void(Journey&)>;

MainMenu* BootMenu(Journey& j) {
    if (!j.LoadScene("MainMenu")) return nullptr;
    j.RunUntil(
        [] {
            MainMenu* m = engine::FindObjectOfType<MainMenu>();
            return m && m->State() != MainMenu::STATE::LIMBO && m->State() != MainMenu::STATE::INITIALIZING &&
                   TimeController::Instance() && TimeController::Instance()->IsInitComplete().Value();
        },
        600);
    j.Run(30);  // panels slide in
    return engine::FindObjectOfType<MainMenu>();
}

void FrontEnd(Journey& j) {
    engine::PlayerPrefs::SetInt("HLT_HIGHEST_LEVEL", 4);
    engine::PlayerPrefs::SetString(MainMenu::OFFLINE_KEY, "2026-06-01 10:00");
    std::string error;
    EXPECT_TRUE(Unwrap(ServiceHosts::Set(ServiceHosts::Kind::MORE_GAMES, "https://games.example.org"), error))
        << error;
    MainMenu* menu = BootMenu(j);
    ASSERT_NE(menu, nullptr);
    j.Picture("offline-reward");
    menu->OnGetOfflineReward(0);
    j.Run(20);
    j.Picture("claimed-popup");
    if (NativePopupManager::Current()) engine::Destroy(NativePopupManager::Current()->gameObject());
    j.Run(30);
    j.Picture("title");
    menu->OnLanguageButton(0);
    j.Run(30);
    j.Picture("language");
    menu->OnBack(0);
    j.Run(30);
    menu->OnStart(0);
    j.Run(30);
    j.Picture("loadout");
    menu->OnSkin(0);
    j.Run(30);
    j.Picture("skins");
    menu->OnBack(0);
    j.Run(30);
    menu->OnGetFreeMoney(0);
    j.Run(30);
    j.Picture("free-coins");
    menu->OnBack(0);
    j.Run(30);
    menu->OnBack(0);
    j.Run(30);
    menu->OnMoreGames(0);
    j.Run(30);
    j.Picture("more-games");
    menu->OnBack(0);
    j.Run(30);
    menu->OnExit(0);
    j.Run(30);
    j.Picture("exit-dialog");
}

void Level(Journey& j) {
    Game* game = nullptr;
    auto state = [&] {
        if (Game* g = engine::FindObjectOfType<Game>()) game = g;
        return game ? game->State() : Game::STATE::LIMBO;
    };
    AutoPlayer* bot = AutoPlayer::Install(false);
    LevelManager::SetLevel(2);
    ASSERT_TRUE(j.LoadScene("piratebay"));
    ASSERT_TRUE(j.RunUntil([&] { return state() == Game::STATE::SHOWING_HINTS; }, 600));
    j.Run(20);
    j.Picture("hints");
    ASSERT_TRUE(j.RunUntil([&] { return state() == Game::STATE::IDLE; }, 60 * 60));
    j.Run(12 * 60);  // the bot plays a while
    j.Picture("play");
    engine::DestroyImmediate(bot->gameObject());
    game->OnPause();
    j.Run(30);
    j.Picture("pause");
    game->OnLanguage();
    j.Run(30);
    j.Picture("pause-language");
    engine::Input::ScriptKeyDown(engine::KeyCode::Escape);  // back to the pause menu
    j.Run(1);
    engine::Input::ScriptKeyUp(engine::KeyCode::Escape);
    j.Run(30);
    game->OnResume();
    j.Run(2);
    game->GetPlayer()->AllHerdSize = LevelManager::TargetHerdSize();
    ASSERT_TRUE(j.RunUntil([&] { return state() == Game::STATE::SHOWING_LEVEL_COMPLETE; }, 120 * 60));
    j.Run(40);
    j.Picture("level-complete");
    game->OnNextLevel(0);
    ASSERT_TRUE(j.RunUntil([&] { return state() == Game::STATE::IDLE; }, 90 * 60));
    j.Run(90);
    for (auto* c : game->GetPlayer()->Cells()) engine::Destroy(c->gameObject());
    ASSERT_TRUE(j.RunUntil([&] { return state() == Game::STATE::SHOWING_GAME_OVER; }, 5 * 60));
    j.Run(40);
    j.Picture("game-over");
}

// A scene of its own, after a second and a half.
Steps Scene(const std::string& name) {
    return [name](Journey& j) {
        if (!j.LoadScene(name)) return;
        j.Run(90);
        j.Picture(name);
    };
}

// The rewarded-video panel of the desktop player over its preview scene.
void VideoPanel(Journey& j) {
    engine::Application::platform = engine::RuntimePlatform::LinuxPlayer;
    if (!j.LoadScene("adpreview")) return;
    ASSERT_TRUE(j.RunUntil([] { return DesktopVideoPanel::Current() != nullptr; }, 600));
    j.Run(30);
    j.Picture("video-panel");
}

struct JourneyCase {
    std::string name;
    Steps steps;
};

void PrintTo(const JourneyCase& c, std::ostream* os) {
    *os << c.name;
}

class MultiSizePictures : public testing::TestWithParam<JourneyCase> {};

TEST_P(MultiSizePictures, LargeWindowsShowTheSmallPicture) {
    const JourneyCase& c = GetParam();
    const char* keep = std::getenv("HT_PICTURES_DIR");
    const fs::path out =
        keep ? fs::path(keep) : fs::temp_directory_path() / ("ht-pictures-" + std::to_string(getpid()));
    const fs::path data = fs::temp_directory_path() / ("ht-pictures-data-" + std::to_string(getpid()));
    std::map<std::string, std::vector<Image>> bySize;  // picture -> one image per size
    std::vector<std::string> order;
    for (const Size& size : kSizes) {
        Journey j(size, data / size.Name());
        c.steps(j);
        EXPECT_EQ(j.highResolution, size.w > SMALL_W)
            << size.Name() << ": the high-resolution sheets are used on large screens only";
        for (auto& [name, img] : j.pictures) {
            if (!bySize.count(name)) order.push_back(name);
            bySize[name].push_back(std::move(img));
        }
    }
    fs::remove_all(data);
    ASSERT_FALSE(order.empty()) << "the journey took no picture";
    for (const std::string& name : order) {
        auto& imgs = bySize[name];
        ASSERT_EQ(imgs.size(), std::size(kSizes)) << name << " was not reached at every size";
        const Image small = Shrink(imgs[0], COMPARED_W, COMPARED_H);
        for (size_t i = 1; i < imgs.size(); ++i) {
            const std::string size = kSizes[i].Name();
            const Image shrunk = Shrink(imgs[i], COMPARED_W, COMPARED_H);
            const Comparison cmp = Compare(small, shrunk);
            if (std::getenv("HT_PICTURES_STATS"))
                std::printf("%s %s %s frame %.3f%% tile %.2f%% at %d,%d\n", c.name.c_str(), name.c_str(),
                            size.c_str(), cmp.frameShare * 100, cmp.worstTileShare * 100, cmp.worstX,
                            cmp.worstY);
            const bool bad = cmp.worstTileShare > TILE_LIMIT || cmp.frameShare > FRAME_LIMIT;
            if (bad || keep) {
                fs::create_directories(out);
                WritePng(imgs[0], out / (c.name + "-" + name + "-960x540.png"));
                WritePng(Shrink(imgs[i], SMALL_W, SMALL_H),
                         out / (c.name + "-" + name + "-" + size + "-shrunk.png"));
                WritePng(DifferenceMap(small, cmp), out / (c.name + "-" + name + "-" + size + "-diff.png"));
            }
            EXPECT_FALSE(bad) << name << " at " << size << ": " << cmp.frameShare * 100
                              << " % of the frame differs, " << cmp.worstTileShare * 100
                              << " % of the 30-pixel square at (" << cmp.worstX << ", " << cmp.worstY
                              << ") of the 480x270 picture; pictures in " << out.string();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Journeys, MultiSizePictures,
    testing::Values(JourneyCase{"front", FrontEnd}, JourneyCase{"level", Level},
                    JourneyCase{"splash", Scene("splash")}, JourneyCase{"videopanel", VideoPanel},
                    JourneyCase{"island", Scene("island")}, JourneyCase{"sandbox", Scene("sandbox")},
                    JourneyCase{"gallery", Scene("gallery")}, JourneyCase{"hazards", Scene("hazards")},
                    JourneyCase{"prototype", Scene("prototype")},
                    JourneyCase{"controltest", Scene("controltest")},
                    JourneyCase{"spawnsettings", Scene("spawnsettings")},
                    JourneyCase{"wavesettings", Scene("wavesettings")}, JourneyCase{"boot", Scene("boot")}),
    [](const testing::TestParamInfo<JourneyCase>& info) { return info.param.name; });

}  // namespace
