/*
 * Finds the system font behind a slot path, opens font files through SDL_ttf and answers size and
 * glyph questions about them. FindSystemFont walks a slot's candidates, trying the known path
 * before asking fc-match, and remembers the outcome; Open then turns a file and face into a Font.
 * A Font holds one TTF_Font that Face resizes in place, so all users of the same Font share its
 * current size. MissingGlyphs works on the code points DecodeUtf8 yields.
 */
#include "engine/render/Font.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "engine/render/Material.h"

extern char** environ;

namespace engine {

namespace {

bool EnsureTtf() {
    // SDL_ttf counts its initialisations, so TTF_Init runs only while none is outstanding. A
    // failed start is not remembered: the next Open tries again.
    return TTF_WasInit() > 0 || TTF_Init() == 0;
}

// The part of pattern before the colon doubles as the family name that FcMatch looks for in the
// answer, so it must be spelled as fontconfig reports it.
struct Candidate {
    const char* file;  // known Debian path
    int face;
    const char* pattern;  // fontconfig pattern when the file is elsewhere
};

// Each slot's fonts, best first. Collections index their faces 0 JP, 1 KR, 2 SC.
const std::vector<std::pair<std::string, std::vector<Candidate>>>& Slots() {
    static const std::vector<std::pair<std::string, std::vector<Candidate>>> slots = {
        {Font::DISPLAY,
         {{"/usr/share/fonts/opentype/lobster/lobster.otf", 0, "Lobster Two:style=Bold Italic"},
          {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0, "DejaVu Sans:style=Bold"}}},
        {Font::GENERAL,
         {{"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2, "Noto Sans CJK SC:style=Bold"},
          {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2, "Noto Sans CJK SC:style=Regular"}}},
        {Font::BUBBLE,
         {{"/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf", 0, "Comic Neue:style=Bold"},
          {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, "DejaVu Sans:style=Book"}}},
        {Font::KOREAN,
         {{"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 1, "Noto Sans CJK KR:style=Bold"},
          {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 1, "Noto Sans CJK KR:style=Regular"}}},
    };
    return slots;
}

// Asks fontconfig for the file of a pattern. The pattern is one of ours; no shell is involved.
bool FcMatch(const char* pattern, std::string& file, int& face) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, stdout becomes the pipe's write end, the unused read end is closed, and stderr
    // goes to /dev/null.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const char* argv[] = {"fc-match", "-f", "%{file}\n%{index}\n%{family}", pattern, nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "fc-match", &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go before the loop below: while it stays open,
    // read would not report end of file and would wait forever.
    close(fds[1]);
    std::string out;
    if (rc == 0) {
        char buf[512];
        ssize_t n;
        while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
        // Reaps the child so that it does not stay a zombie. The pipe is drained first, so the
        // child cannot be stuck on a full pipe while the parent waits here.
        int status = 0;
        waitpid(pid, &status, 0);
    }
    close(fds[0]);
    if (rc != 0) return false;
    auto nl = out.find('\n');
    if (nl == std::string::npos) return false;
    // The output is file, index and family on three lines: "/a/b.ttc\n2\nNoto Sans CJK SC" gives
    // path "/a/b.ttc", index "2" and the family. Without a second line break the rest is taken as
    // the index and the family stays empty, which the check below turns down.
    auto nl2 = out.find('\n', nl + 1);
    std::string path = out.substr(0, nl),
                index = out.substr(nl + 1, nl2 == std::string::npos ? nl2 : nl2 - nl - 1);
    std::string family = nl2 == std::string::npos ? "" : out.substr(nl2 + 1);
    // fc-match always answers with something; only take it when it is the family asked for.
    std::string wanted = pattern;
    // "DejaVu Sans:style=Book" is cut to "DejaVu Sans". It is searched for rather than compared,
    // because fontconfig may list several names for one family.
    wanted = wanted.substr(0, wanted.find(':'));
    if (family.find(wanted) == std::string::npos) return false;
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
    // The outputs are written only after the last check, so a failed call leaves them as they
    // were; FindSystemFont relies on this to keep an empty result while it moves on to the next
    // candidate.
    file = path;
    face = std::atoi(index.c_str());
    return true;
}

}  // namespace

std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The leading bits of the first byte give the sequence length; 0 marks a stray
        // continuation byte or an invalid lead. The bytes C3 A9 have length 2: C3 leaves 3, and (3
        // << 6) | 0x29 makes 0xE9, which is é.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3F);
        }
        // Only one byte is skipped, so decoding picks up again at the next possible lead byte. A
        // sequence cut short after two bytes therefore yields two U+FFFD, and valid text behind it
        // survives.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

Font::~Font() {
    // Once SDL_ttf has been shut down a face may no longer be closed, so a Font that outlives the
    // library leaves it alone.
    if (_ttf && TTF_WasInit()) TTF_CloseFont(_ttf);
}

std::vector<std::string> Font::SlotPaths() {
    std::vector<std::string> v;
    for (auto& [p, c] : Slots()) v.push_back(p);
    return v;
}

// Returns false with an empty file both for an unknown slot and for one without an installed font.
// That outcome is cached too, so fc-match does not run again for it.
bool Font::FindSystemFont(const std::string& slotPath, std::string& file, int& faceIndex) {
    // Fonts are not installed while the game runs: each slot is looked up once per process.
    static auto* found = new std::map<std::string, std::pair<std::string, int>>();
    if (auto it = found->find(slotPath); it != found->end()) {
        file = it->second.first;
        faceIndex = it->second.second;
        return !file.empty();
    }
    std::pair<std::string, int> result{"", 0};
    for (auto& [p, candidates] : Slots()) {
        if (p != slotPath) continue;
        for (const auto& c : candidates) {
            std::error_code ec;
            if (std::filesystem::is_regular_file(c.file, ec)) {
                result = {c.file, c.face};
                break;
            }
            if (FcMatch(c.pattern, result.first, result.second)) break;
        }
    }
    (*found)[slotPath] = result;
    file = result.first;
    faceIndex = result.second;
    return !file.empty();
}

Result<std::shared_ptr<Font>> Font::Open(const std::string& file, int faceIndex) {
    if (!EnsureTtf()) {
        return Result<std::shared_ptr<Font>>::Failure(std::string("the font library cannot start: ") +
                                                      TTF_GetError());
    }
    // The starting size of 32 is recorded in _size below, so a first Face(32) needs no resize.
    TTF_Font* f = TTF_OpenFontIndex(file.c_str(), 32, faceIndex);
    if (!f) {
        return Result<std::shared_ptr<Font>>::Failure(file + ": not a usable font (face " +
                                                      std::to_string(faceIndex) + "): " + TTF_GetError());
    }
    auto font = std::make_shared<Font>();
    font->_file = file;
    font->_face = faceIndex;
    font->_ttf = f;
    font->_size = 32;
    font->material = std::make_shared<Material>();
    return Result<std::shared_ptr<Font>>::Success(std::move(font));
}

std::string Font::familyName() {
    const char* n = _ttf ? TTF_FontFaceFamilyName(_ttf) : nullptr;
    return n ? n : "";
}

// The returned face still belongs to this Font and keeps the size only until a call asks for
// another, so fetch it again before each use at a given size. Sizes below 1 count as 1, and _size
// changes only when SDL_ttf accepts the new size.
TTF_Font* Font::Face(int pixelSize) {
    if (!_ttf) return nullptr;
    pixelSize = std::max(1, pixelSize);
    if (pixelSize != _size && TTF_SetFontSize(_ttf, pixelSize) == 0) _size = pixelSize;
    return _ttf;
}

bool Font::HasGlyph(char32_t cp) {
    return _ttf && TTF_GlyphIsProvided32(_ttf, static_cast<Uint32>(cp)) != 0;
}

std::vector<char32_t> Font::MissingGlyphs(const std::string& utf8) {
    std::vector<char32_t> missing;
    for (char32_t c : DecodeUtf8(utf8)) {
        if (c == '\n' || c == '\r' || c == ' ' || c == '\t') continue;
        // Each missing code point is listed once, in order of first appearance.
        if (!HasGlyph(c) && std::find(missing.begin(), missing.end(), c) == missing.end())
            missing.push_back(c);
    }
    return missing;
}

}  // namespace engine
