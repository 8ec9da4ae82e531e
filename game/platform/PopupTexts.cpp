/*
 * Holds the popup messages as a table with one row per PopupText and one column per language, and
 * looks them up, fills their placeholders and puts them on labels. The literals are turned into
 * strings once, on the first lookup, and later lookups return references into that copy. A text
 * with placeholders goes from Get through Format before it is shown, because Show writes its text
 * as given.
 */
#include "game/platform/PopupTexts.h"

#include <array>

#include "engine/render/TextMesh.h"
#include "game/language/Texts.h"

namespace {

using Row = std::array<const char*, 10>;  // the text table's language order

// clang-format off
const std::array<Row, static_cast<size_t>(PopupText::TOTAL)> kRows{{
    {"Claim failed", "Не удалось получить", "No se pudo recoger", "Échec de la récupération", "Abholen fehlgeschlagen",
     "Ophalen mislukt", "Ritiro non riuscito", "领取失败", "Falha ao coletar", "받기 실패"},
    {"You have reached today's claim limit", "Сегодняшний лимит исчерпан", "Has alcanzado el límite de hoy",
     "Limite du jour atteinte", "Das heutige Limit ist erreicht", "De limiet van vandaag is bereikt",
     "Hai raggiunto il limite di oggi", "您今日领取已达上限", "Você atingiu o limite de hoje", "오늘의 받기 한도에 도달했어요"},
    {"The video is not ready yet", "Видео ещё не готово", "El vídeo aún no está listo", "La vidéo n'est pas encore prête",
     "Das Video ist noch nicht bereit", "De video is nog niet klaar", "Il video non è ancora pronto", "广告还没准备好",
     "O vídeo ainda não está pronto", "영상이 아직 준비되지 않았어요"},
    {"Claimed!", "Получено!", "¡Recogido!", "Récupéré !", "Abgeholt!", "Opgehaald!", "Ritirato!", "领取成功", "Coletado!",
     "받기 성공"},
    {"You received 200 coins", "Получено 200 монет", "Has recibido 200 monedas", "Tu as reçu 200 pièces",
     "Du hast 200 Münzen erhalten", "Je hebt 200 munten gekregen", "Hai ricevuto 200 monete", "恭喜您获得200金币",
     "Você recebeu 200 moedas", "200 코인을 받았어요"},
    {"You received {0} coins", "Получено монет: {0}", "Has recibido {0} monedas", "Tu as reçu {0} pièces",
     "Du hast {0} Münzen erhalten", "Je hebt {0} munten gekregen", "Hai ricevuto {0} monete", "恭喜您获得{0}金币",
     "Você recebeu {0} moedas", "{0} 코인을 받았어요"},
    {"OK", "ОК", "Vale", "OK", "OK", "OK", "OK", "好的", "OK", "확인"},
    {"While you were away\nyour zombies earned {0} coins\n(record level {1}, {2} coins/hour)",
     "Пока тебя не было,\nзомби заработали монет: {0}\n(рекорд: уровень {1}, {2} монет/час)",
     "Mientras no estabas,\ntus zombis ganaron {0} monedas\n(récord: nivel {1}, {2} monedas/hora)",
     "Pendant ton absence,\ntes zombies ont gagné {0} pièces\n(record : niveau {1}, {2} pièces/heure)",
     "Während du weg warst,\nhaben deine Zombies {0} Münzen verdient\n(Rekord: Level {1}, {2} Münzen/Stunde)",
     "Terwijl je weg was,\nverdienden je zombies {0} munten\n(record: level {1}, {2} munten/uur)",
     "Mentre eri via,\ni tuoi zombi hanno guadagnato {0} monete\n(record: livello {1}, {2} monete/ora)",
     "不在的这段时间\n僵尸创收{0}金币\n（记录{1}关，{2}金币/小时）",
     "Enquanto você esteve fora,\nseus zumbis ganharam {0} moedas\n(recorde: nível {1}, {2} moedas/hora)",
     "자리를 비운 동안\n좀비들이 {0} 코인을 벌었어요\n(기록 {1}레벨, 시간당 {2} 코인)"},
    {"More games needs an internet connection.\nConnect and try again.",
     "Для других игр нужен интернет.\nПодключись и попробуй снова.",
     "Más juegos necesita conexión a internet.\nConéctate y vuelve a intentarlo.",
     "Plus de jeux a besoin d'une connexion internet.\nConnecte-toi et réessaie.",
     "Mehr Spiele braucht eine Internetverbindung.\nVerbinde dich und versuch es noch einmal.",
     "Meer spellen heeft een internetverbinding nodig.\nMaak verbinding en probeer het opnieuw.",
     "Altri giochi richiede una connessione a internet.\nConnettiti e riprova.",
     "更多游戏需要网络连接。\n请联网后重试。",
     "Mais jogos precisa de conexão com a internet.\nConecte-se e tente de novo.",
     "더 많은 게임을 보려면 인터넷 연결이 필요해요.\n연결한 뒤 다시 시도해 주세요."},
    {"The page opened in your browser.", "Страница открылась в браузере.", "La página se abrió en tu navegador.",
     "La page s'est ouverte dans ton navigateur.", "Die Seite wurde in deinem Browser geöffnet.",
     "De pagina is geopend in je browser.", "La pagina si è aperta nel tuo browser.", "页面已在浏览器中打开。",
     "A página foi aberta no seu navegador.", "브라우저에서 페이지를 열었어요."},
}};
// clang-format on

std::array<std::array<std::string, 10>, static_cast<size_t>(PopupText::TOTAL)> BuildStrings() {
    // Every enumerator before TOTAL needs its own row, in enum order, with all ten entries. A
    // missing entry would compile as a null pointer, and building a std::string from null is
    // undefined behaviour.
    std::array<std::array<std::string, 10>, static_cast<size_t>(PopupText::TOTAL)> out;
    for (size_t i = 0; i < kRows.size(); ++i)
        for (size_t l = 0; l < 10; ++l) out[i][l] = kRows[i][l];
    return out;
}

}  // namespace

const std::string& PopupTexts::Get(PopupText text, int language) {
    // Built on the first call and kept until the program ends, so the returned references stay
    // valid and callers need not copy them.
    static const auto strings = BuildStrings();
    static const std::string empty;
    const auto t = static_cast<size_t>(text);
    // TOTAL itself and anything above it end here. A negative value does too, because the cast to
    // size_t turns it into a huge number.
    if (t >= strings.size()) return empty;
    // Column 0 is English, so a language of -1 or 12 reads as English instead of indexing outside
    // the row.
    if (language < 0 || language >= 10) language = 0;
    return strings[t][static_cast<size_t>(language)];
}

const std::string& PopupTexts::Get(PopupText text) {
    return Get(text, static_cast<int>(Kestrum::Language::Texts::CurrentLanguage()));
}

// Copies the pattern in one pass and swaps in values as it meets placeholders. "You received {0}
// coins" with the single value "50" becomes "You received 50 coins". Inserted values are not
// scanned again, so a value that contains "{1}" stays as it is. Working on bytes does not harm the
// translated texts, since in UTF-8 the braces and digits never occur inside a longer character.
std::string PopupTexts::Format(const std::string& pattern, const std::vector<std::string>& values) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // Only a single digit between braces counts, so "{10}" is copied as plain text. The length
        // test comes before the reads at i + 2 and keeps a "{" near the end of the pattern from
        // reading past it.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
            pattern[i + 1] <= '9') {
            const size_t n = static_cast<size_t>(pattern[i + 1] - '0');
            // A placeholder without a value stays visible: with two values, "{2}" is copied
            // unchanged.
            if (n < values.size()) {
                out += values[n];
                // Together with the loop's own step this skips the three characters of the
                // placeholder.
                i += 2;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

void PopupTexts::Show(engine::TextMesh* label, const std::string& text) {
    if (!label) return;
    label->text = text;
    using Kestrum::Language::Texts;
    // The font is looked up under the same text id whatever the message is, and on every call, so
    // a label shown again after a language change gets its font chosen anew.
    label->font = Texts::GetFont(Texts::TEXTS::FREE_GET, label->font);
}
