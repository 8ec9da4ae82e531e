/*
 * Holds the game's texts as constant data and answers lookups by key and language: the string, its
 * character size and its font slot. A row of kRows belongs to one key and a column to one
 * language, so a lookup is index arithmetic after a range check. Compile-time checks tie row
 * positions to key values, which is what makes that arithmetic valid. The strings are converted
 * once, on the first valid text request, into a flat list shared by later calls; sizes and fonts
 * are read straight from the constants. Further methods map enum values to their names and back.
 */
#include "game/language/TextTable.h"

#include <array>
#include <vector>

namespace Kestrum::Language {
namespace {

// Font slot per language (columns EN RU ES FR DE NL IT ZH PT KO) for the three kinds of text.
enum FontPattern { MENU, SPEECH, NOTE };
// The first index is a FontPattern value and the second a language, so the three lines must stand
// in the order MENU, SPEECH, NOTE that the enum numbers 0, 1, 2. Swapping two lines without the
// enum would still compile and give menu labels the speech fonts. A new kind of text needs an
// enumerator, a line here and a larger first dimension. Korean takes slot 3 in all three patterns,
// so for that language the choice of pattern makes no difference.
constexpr int kFontPatterns[3][TextTable::LANGUAGE_COUNT] = {
    {0, 1, 1, 1, 1, 0, 1, 1, 1, 3},  // MENU: menu labels, display font for English and Dutch
    {2, 1, 1, 1, 1, 2, 1, 1, 1, 3},  // SPEECH: intro and outro speech, bubble font for English and Dutch
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 3},  // NOTE: notes, taunts and hints
};

// No language needs a vertical correction of its own; the per-font offsets of the scene do the work.
constexpr float kOffsetY[TextTable::LANGUAGE_COUNT] = {};

// The members are filled by position, since the rows of kRows are brace lists without member
// names; reordering them here means reordering every row. The struct holds only plain values and
// pointers to string literals, which lets the whole table be constexpr and be examined by
// static_assert.
struct Row {
    // Not used to find a row, as lookups go by position. It is there for RowsInKeyOrder(), which
    // compares it with the row's position, and to show a reader which text the row belongs to.
    TextKey key;
    // Picks a line of kFontPatterns rather than a font. The font itself depends on the language
    // too: a SPEECH row uses slot 2 for English but slot 1 for Russian.
    FontPattern fonts;
    // One size per language because translations differ in length: for SKIP the short English text
    // has 0.125f, while the much longer German ÜBERSPRINGEN has 0.05f. A list with fewer entries
    // than languages still compiles and fills the rest with 0.0f, so a new language needs a value
    // added to every row.
    float sizes[TextTable::LANGUAGE_COUNT];
    // A short list would leave null pointers in the remaining columns, and Strings() builds a
    // std::string from each entry, which is undefined for null. The static_asserts count rows, not
    // columns, so a language without a text still needs a literal here rather than nullptr. The
    // order matters as well, because the column number is the language value.
    const char* texts[TextTable::LANGUAGE_COUNT];
};

// One row per key: key, font pattern, character sizes, texts. Columns in language order:
// ENGLISH, RUSSIAN, SPANISH, FRENCH, GERMAN, DUTCH, ITALIAN, CHINESE, PORTUGUESE, KOREAN.
// A size is the factor given to the text mesh; it is chosen so the text fits the label it
// stands on. "\n" is a line break.
// clang-format off
constexpr Row kRows[] = {
    {TextKey::SELECT_SKIN,                MENU,    { 0.12f, 0.075f,  0.09f,  0.09f,  0.08f,   0.1f, 0.072f,  0.06f,  0.09f, 0.065f},
        {"SKIN", "ОБЛИК", "TRAJE", "TENUE", "KOSTÜM", "SKIN", "COSTUME", "皮肤", "VISUAL", "스킨"}},
    {TextKey::SELECT_LEVEL,               MENU,    { 0.14f,  0.12f,  0.12f,   0.1f,  0.12f,  0.14f, 0.115f,  0.12f,  0.12f,  0.12f},
        {"SELECT LEVEL", "ВЫБОР УРОВНЯ", "ELIGE UN NIVEL", "CHOISIS UN NIVEAU", "LEVEL WÄHLEN", "KIES EEN LEVEL", "SCEGLI IL LIVELLO", "选择关卡", "ESCOLHA A FASE", "레벨 선택"}},
    {TextKey::START_LEVEL_WITH_3_ZOMBIES, MENU,    {  0.1f, 0.085f, 0.085f, 0.085f, 0.085f,   0.1f, 0.085f, 0.085f, 0.085f, 0.085f},
        {"START LEVEL\nWITH 3 ZOMBIES", "НАЧАТЬ УРОВЕНЬ\nС 3 ЗОМБИ", "EMPIEZA EL NIVEL\nCON 3 ZOMBIS", "DÉMARRER\nAVEC 3 ZOMBIES", "LEVEL MIT\n3 ZOMBIES STARTEN", "START LEVEL\nMET 3 ZOMBIES", "INIZIA IL LIVELLO\nCON 3 ZOMBI", "带着3只僵尸\n开始关卡", "COMECE A FASE\nCOM 3 ZUMBIS", "좀비 3마리로\n레벨 시작"}},
    {TextKey::REMOVE_ADS,                 MENU,    { 0.08f,  0.06f, 0.065f,  0.06f, 0.065f,  0.08f, 0.065f, 0.065f, 0.065f, 0.065f},
        {"REMOVE\n'GAME OVER' ADS\nFOR 12 HOURS", "ОТКЛЮЧИТЬ РЕКЛАМУ\nПОСЛЕ ПОРАЖЕНИЯ\nНА 12 ЧАСОВ", "QUITAR\nANUNCIOS AL PERDER\nDURANTE 12 HORAS", "PLUS DE PUBS\nEN FIN DE PARTIE\nPENDANT 12 HEURES", "KEINE WERBUNG\nBEIM VERLIEREN\nFÜR 12 STUNDEN", "GEEN RECLAME\nBIJ 'GAME OVER'\n12 UUR LANG", "NIENTE PUBBLICITÀ\nAL 'GAME OVER'\nPER 12 ORE", "12小时内\n不再弹出\n游戏结束广告", "SEM ANÚNCIOS\nDE 'FIM DE JOGO'\nPOR 12 HORAS", "12시간 동안\n게임 오버 광고\n제거"}},
    {TextKey::GO,                         MENU,    { 0.15f, 0.105f,  0.11f, 0.105f, 0.125f,  0.15f, 0.125f, 0.125f, 0.125f, 0.125f},
        {"GO!", "ВПЕРЁД!", "¡VAMOS!", "ALLEZ !", "LOS!", "GO!", "VIA!", "出发！", "VAI!", "출발!"}},
    {TextKey::BACK,                       MENU,    {  0.1f, 0.085f, 0.085f, 0.078f, 0.077f,   0.1f, 0.066f, 0.085f, 0.085f, 0.085f},
        {"BACK", "НАЗАД", "ATRÁS", "RETOUR", "ZURÜCK", "TERUG", "INDIETRO", "返回", "VOLTAR", "뒤로"}},
    {TextKey::SCORE_RESET,                MENU,    { 0.12f,   0.1f,   0.1f,   0.1f, 0.095f,  0.11f,   0.1f,   0.1f,   0.1f,   0.1f},
        {"SCORE WILL\nBE RESET", "СЧЁТ БУДЕТ\nОБНУЛЁН", "LA PUNTUACIÓN\nSE REINICIARÁ", "LE SCORE SERA\nREMIS À ZÉRO", "PUNKTE WERDEN\nZURÜCKGESETZT", "SCORE WORDT\nGEWIST", "IL PUNTEGGIO\nSARÀ AZZERATO", "分数将\n被清零", "A PONTUAÇÃO\nSERÁ ZERADA", "점수가\n초기화됩니다"}},
    {TextKey::RESET_AT_GAME_OVER,         NOTE,    { 0.09f,  0.09f,  0.09f,  0.08f,  0.09f,  0.09f,  0.09f,  0.09f,  0.09f,  0.09f},
        {"UNTIL GAME OVER", "ДО ПОРАЖЕНИЯ", "HASTA PERDER", "JUSQU'AU GAME OVER", "BIS ZUM GAME OVER", "TOT GAME OVER", "FINO AL GAME OVER", "直到游戏结束", "ATÉ PERDER", "게임 오버까지"}},
    {TextKey::LOADING,                    NOTE,    { 0.25f,  0.25f,  0.25f,  0.25f,  0.25f,  0.25f,  0.25f,  0.25f,  0.25f,   0.2f},
        {"LOADING", "ЗАГРУЗКА", "CARGANDO", "CHARGEMENT", "LADEN", "LADEN", "CARICAMENTO", "加载中", "CARREGANDO", "로딩 중"}},
    {TextKey::LANGUAGE,                   MENU,    { 0.18f, 0.155f, 0.155f, 0.155f, 0.155f,  0.18f, 0.155f, 0.155f, 0.155f, 0.155f},
        {"LANGUAGE", "ЯЗЫК", "IDIOMA", "LANGUE", "SPRACHE", "TAAL", "LINGUA", "语言", "IDIOMA", "언어"}},
    {TextKey::START,                      MENU,    {0.125f, 0.105f,   0.1f, 0.105f, 0.105f, 0.125f, 0.105f, 0.105f, 0.105f, 0.105f},
        {"START", "СТАРТ", "EMPEZAR", "JOUER", "STARTEN", "START", "INIZIA", "开始", "INICIAR", "시작"}},
    {TextKey::RESUME,                     MENU,    { 0.18f, 0.105f, 0.135f,  0.13f,  0.12f, 0.135f, 0.155f, 0.155f, 0.135f, 0.155f},
        {"RESUME", "ПРОДОЛЖИТЬ", "CONTINUAR", "REPRENDRE", "FORTSETZEN", "HERVATTEN", "RIPRENDI", "继续", "CONTINUAR", "계속하기"}},
    {TextKey::RESTART,                    MENU,    { 0.18f, 0.155f, 0.155f, 0.115f, 0.155f,  0.18f, 0.155f, 0.155f, 0.155f, 0.155f},
        {"RESTART", "ЗАНОВО", "REINICIAR", "RECOMMENCER", "NEUSTART", "OPNIEUW", "RICOMINCIA", "重新开始", "REINICIAR", "다시 시작"}},
    {TextKey::MAIN_MENU,                  MENU,    { 0.18f, 0.145f,  0.14f,  0.14f, 0.155f,  0.18f,  0.13f, 0.155f,  0.14f, 0.155f},
        {"MAIN MENU", "ГЛАВНОЕ МЕНЮ", "MENÚ PRINCIPAL", "MENU PRINCIPAL", "HAUPTMENÜ", "HOOFDMENU", "MENU PRINCIPALE", "主菜单", "MENU PRINCIPAL", "메인 메뉴"}},
    {TextKey::MORE_GAMES,                 MENU,    {  0.1f, 0.085f, 0.085f, 0.085f, 0.085f,   0.1f, 0.085f, 0.085f, 0.085f, 0.085f},
        {"MORE GAMES", "ДРУГИЕ ИГРЫ", "MÁS JUEGOS", "PLUS DE JEUX", "MEHR SPIELE", "MEER SPELLEN", "ALTRI GIOCHI", "更多游戏", "MAIS JOGOS", "더 많은 게임"}},
    {TextKey::TITLE,                      NOTE,    { 0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f},
        {"", "(Холлоутайд)", "", "", "", "", "", "（幽潮）", "", ""}},
    {TextKey::SELECT_SKIN_TITLE,          MENU,    { 0.18f, 0.145f,  0.13f,  0.13f,  0.12f,  0.18f,  0.13f, 0.155f, 0.125f, 0.155f},
        {"SELECT SKIN", "ВЫБОР ОБЛИКА", "ELIGE TU TRAJE", "CHOISIS TA TENUE", "KOSTÜM WÄHLEN", "KIES JE SKIN", "SCEGLI IL COSTUME", "选择皮肤", "ESCOLHA O VISUAL", "스킨 선택"}},
    {TextKey::COMING_SOON,                MENU,    { 0.07f,  0.07f,  0.06f,  0.06f,  0.05f,  0.07f,  0.06f,  0.06f,  0.06f,  0.06f},
        {"COMING\nSOON", "СКОРО", "MUY\nPRONTO", "BIENTÔT\nDISPO", "BALD\nVERFÜGBAR", "KOMT\nERAAN", "IN\nARRIVO", "敬请\n期待", "EM\nBREVE", "곧\n출시"}},
    {TextKey::SKIP,                       MENU,    {0.125f, 0.058f, 0.105f, 0.105f,  0.05f, 0.074f, 0.105f, 0.105f, 0.105f, 0.105f},
        {"SKIP", "ПРОПУСТИТЬ", "SALTAR", "PASSER", "ÜBERSPRINGEN", "OVERSLAAN", "SALTA", "跳过", "PULAR", "건너뛰기"}},
    {TextKey::NEXT,                       MENU,    {0.125f, 0.105f, 0.077f, 0.095f, 0.105f, 0.086f, 0.105f, 0.105f, 0.089f, 0.105f},
        {"NEXT", "ДАЛЕЕ", "SIGUIENTE", "SUIVANT", "WEITER", "VOLGENDE", "AVANTI", "下一步", "AVANÇAR", "다음"}},
    {TextKey::WIN_MESSAGE,                MENU,    {0.175f,  0.14f,  0.15f,  0.15f, 0.145f, 0.175f,  0.15f,  0.15f, 0.145f,  0.15f},
        {"ISLAND CLEAR!\nALL PIRATES\nARE GONE", "ОСТРОВ ЗАЧИЩЕН!\nВСЕ ПИРАТЫ\nИСЧЕЗЛИ", "¡ISLA LIMPIA!\nNO QUEDA\nNI UN PIRATA", "ÎLE NETTOYÉE !\nPLUS AUCUN\nPIRATE", "INSEL GESÄUBERT!\nALLE PIRATEN\nSIND WEG", "EILAND LEEG!\nALLE PIRATEN\nZIJN WEG", "ISOLA RIPULITA!\nI PIRATI\nSONO SPARITI", "全岛肃清！\n海盗们\n都不见了", "ILHA LIMPA!\nTODOS OS PIRATAS\nSUMIRAM", "섬 소탕 완료!\n해적들이\n모두 사라졌다"}},
    {TextKey::TARGET_REACHED,             MENU,    {  0.2f,  0.17f,  0.17f,  0.14f,  0.17f, 0.185f,  0.17f,  0.17f,  0.17f,  0.17f},
        {"TARGET REACHED!\nSTORM THE BEACH!", "ЦЕЛЬ ДОСТИГНУТА!\nНА ШТУРМ ПЛЯЖА!", "¡OBJETIVO CUMPLIDO!\n¡ASALTA LA PLAYA!", "OBJECTIF ATTEINT !\nÀ L'ASSAUT DE LA PLAGE !", "ZIEL ERREICHT!\nSTÜRMT DEN STRAND!", "DOEL BEREIKT!\nBESTORM HET STRAND!", "OBIETTIVO RAGGIUNTO!\nASSALTA LA SPIAGGIA!", "目标达成！\n冲向海滩！", "META ALCANÇADA!\nINVADA A PRAIA!", "목표 달성!\n해변으로 돌격!"}},
    {TextKey::OUTRO_PIRATE_TEXT,          SPEECH,  { 0.09f,  0.07f,  0.07f,  0.07f, 0.052f,  0.08f,  0.07f, 0.065f,  0.07f,  0.07f},
        {"ABANDON\nALL HOPE!!!", "ОСТАВЬ\nНАДЕЖДУ!!!", "¡¡¡PERDED TODA\nESPERANZA!!!", "ABANDONNEZ\nTOUT ESPOIR !!!", "LASST ALLE\nHOFFNUNG FAHREN!!!", "LAAT ALLE\nHOOP VAREN!!!", "LASCIATE OGNI\nSPERANZA!!!", "放弃\n一切希望吧！！！", "PERCAM TODA\nA ESPERANÇA!!!", "모든 희망을\n버려라!!!"}},
    {TextKey::INTRO_1_PIRATE_1,           SPEECH,  {0.125f, 0.095f, 0.095f, 0.095f, 0.095f, 0.125f, 0.095f, 0.095f, 0.095f, 0.095f},
        {"You said\nit!", "Вот\nименно!", "¡Tú lo\nhas dicho!", "Tu l'as\ndit !", "Du sagst\nes!", "Zeg dat\nwel!", "Puoi dirlo\nforte!", "说得\n对！", "Falou\ntudo!", "내 말이\n그 말이야!"}},
    {TextKey::INTRO_1_PIRATE_2,           SPEECH,  {0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f},
        {"Yeah.", "Ага.", "Sí.", "Ouais.", "Jep.", "Ja.", "Già.", "嗯。", "É.", "그래."}},
    {TextKey::INTRO_1_PIRATE_3,           SPEECH,  {0.125f, 0.095f,  0.09f, 0.095f,  0.09f,  0.09f, 0.095f, 0.095f, 0.085f, 0.095f},
        {"Why would\nwe do that?", "Зачем нам\nэто делать?", "¿Y por qué\nharíamos eso?", "Pourquoi\non ferait ça ?", "Warum sollten\nwir das tun?", "Waarom zouden\nwe dat doen?", "Perché mai\ndovremmo?", "我们为什么\n要那么做？", "Por que a gente\nfaria isso?", "우리가 왜\n그래야 하는데?"}},
    {TextKey::INTRO_1_PIRATE_4,           SPEECH,  {0.125f, 0.095f, 0.095f, 0.095f, 0.095f, 0.125f, 0.095f, 0.095f, 0.095f, 0.095f},
        {"That place\nis creepy!", "Там\nжутко!", "¡Ese sitio\nda miedo!", "Ce coin\nfait flipper !", "Da ist es\nunheimlich!", "Die plek\nis eng!", "Quel posto\nè inquietante!", "那地方\n阴森森的！", "Aquele lugar\né sinistro!", "거긴\n으스스해!"}},
    {TextKey::INTRO_1_PIRATE_5,           SPEECH,  {0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.105f, 0.125f, 0.125f, 0.125f, 0.125f},
        {"SEE!", "ВИДИШЬ!", "¡¿VES?!", "TU VOIS !", "SIEHSTE!", "ZIE JE WEL!", "VISTO!", "看吧！", "VIU!", "거봐!"}},
    {TextKey::INTRO_1_PIRATE_6,           SPEECH,  {0.125f, 0.125f, 0.105f, 0.125f, 0.095f, 0.125f,  0.09f, 0.125f, 0.125f, 0.125f},
        {"CREEPY!", "ЖУТЬ!", "¡QUÉ MIEDO!", "FLIPPANT !", "UNHEIMLICH!", "ENG!", "INQUIETANTE!", "好吓人！", "SINISTRO!", "으스스해!"}},
    {TextKey::INTRO_1_PIRATE_7,           SPEECH,  {0.125f, 0.125f,  0.12f,  0.12f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f},
        {"Aaaaaaah!", "Аааааааа!", "¡Aaaaaaah!", "Aaaaaaah !", "Aaaaaaah!", "Aaaaaaah!", "Aaaaaaah!", "啊啊啊啊！", "Aaaaaaah!", "으아아아악!"}},
    {TextKey::INTRO_1_DUCK_1,             SPEECH,  {0.125f, 0.095f, 0.095f, 0.095f, 0.095f, 0.125f, 0.095f, 0.095f, 0.095f, 0.095f},
        {"Quack\nquack!", "Кря-\nкря!", "¡Cuac\ncuac!", "Coin\ncoin !", "Quak\nquak!", "Kwak\nkwak!", "Qua\nqua!", "嘎\n嘎！", "Quá\nquá!", "꽥\n꽥!"}},
    {TextKey::INTRO_1_DUCK_2,             SPEECH,  {0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f},
        {"Quack?", "Кря?", "¿Cuac?", "Coin ?", "Quak?", "Kwak?", "Qua?", "嘎？", "Quá?", "꽥?"}},
    {TextKey::INTRO_1_DUCK_3,             SPEECH,  {0.125f, 0.095f, 0.095f, 0.095f, 0.095f, 0.125f, 0.095f, 0.095f, 0.095f, 0.095f},
        {"Quack!\nQuack!", "Кря!\nКря!", "¡Cuac!\n¡Cuac!", "Coin !\nCoin !", "Quak!\nQuak!", "Kwak!\nKwak!", "Qua!\nQua!", "嘎！\n嘎！", "Quá!\nQuá!", "꽥!\n꽥!"}},
    {TextKey::INTRO_1_PIRATE5_1,          SPEECH,  {0.125f, 0.095f, 0.095f, 0.095f, 0.095f, 0.125f, 0.095f, 0.095f, 0.095f, 0.095f},
        {"Don't go\nin there!", "Не ходите\nтуда!", "¡No entréis\nahí!", "N'entrez\npas là !", "Geht da\nnicht rein!", "Ga daar\nniet in!", "Non entrate\nlì!", "别进\n那里去！", "Não entrem\naí!", "거기\n들어가지 마!"}},
    {TextKey::INTRO_1_PIRATE5_2,          SPEECH,  {0.125f, 0.125f, 0.125f, 0.115f, 0.125f, 0.125f,  0.11f, 0.125f, 0.125f, 0.125f},
        {"WAIT!", "СТОЙТЕ!", "¡ESPERAD!", "ATTENDEZ !", "WARTET!", "WACHT!", "ASPETTATE!", "等等！", "ESPEREM!", "기다려!"}},
    {TextKey::INTRO_1_PIRATE5_3,          SPEECH,  {0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f},
        {"GUYS!", "РЕБЯТА!", "¡CHICOS!", "LES GARS !", "LEUTE!", "JONGENS!", "RAGAZZI!", "伙计们！", "GALERA!", "얘들아!"}},
    {TextKey::INTRO_1_PIRATE5_4,          SPEECH,  {0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f},
        {"Aaaaaah!", "Ааааааа!", "¡Aaaaaah!", "Aaaaaah !", "Aaaaaah!", "Aaaaaah!", "Aaaaaah!", "啊啊啊！", "Aaaaaah!", "으아아악!"}},
    {TextKey::INTRO_2_PIRATE2_1,          SPEECH,  {  0.1f,   0.1f, 0.085f,   0.1f, 0.095f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f},
        {"...and then\nhe says:", "...а он\nтакой:", "...y entonces\nva y dice:", "...et là,\nil dit :", "...und dann\nsagt er:", "...en dan\nzegt hij:", "...e poi\nlui dice:", "……然后\n他说：", "...e aí\nele diz:", "...그러더니\n걔가 그래:"}},
    {TextKey::INTRO_2_PIRATE2_2,          SPEECH,  {  0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f, 0.095f,   0.1f,   0.1f,   0.1f},
        {"Yes way!", "Да\nточно!", "¡Que sí!", "Mais si !", "Doch!", "Echt wel!", "E invece sì!", "真的！", "Juro!", "진짜라니까!"}},
    {TextKey::INTRO_2_PIRATE2_3,          SPEECH,  {  0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f},
        {"Ahoy mate.", "Здорово,\nприятель.", "Hola,\ncamarada.", "Ohé,\nmatelot.", "Ahoi,\nKumpel.", "Ahoi,\nmaat.", "Ehilà,\ncompare.", "你好啊，\n伙计。", "Olá,\ncamarada.", "어이,\n친구."}},
    {TextKey::INTRO_2_PIRATE2_4,          SPEECH,  {  0.1f, 0.095f,  0.09f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f, 0.095f,   0.1f},
        {"With all\nthem\nzombies?!", "Мимо всех\nэтих\nзомби?!", "¿¡Con todos\nesos\nzombis!?", "Avec tous\nces\nzombies ?!", "Bei all\nden\nZombies?!", "Met al\ndie\nzombies?!", "Con tutti\nquegli\nzombi?!", "那里\n全是\n僵尸啊？！", "Com todos\naqueles\nzumbis?!", "그 많은\n좀비들을\n뚫고?!"}},
    {TextKey::INTRO_2_PIRATE2_5,          SPEECH,  {  0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f},
        {"Are you\nalright?", "Ты в\nпорядке?", "¿Estás\nbien?", "Ça va,\ntoi ?", "Alles\nokay?", "Gaat het\nwel?", "Stai\nbene?", "你\n还好吗？", "Você está\nbem?", "너\n괜찮아?"}},
    {TextKey::INTRO_2_PIRATE2_6,          SPEECH,  {  0.1f,   0.1f,   0.1f,   0.1f,  0.08f,   0.1f,   0.1f,   0.1f,   0.1f, 0.095f},
        {"That's not\nnormal,\nright?", "Это ведь\nстранно,\nда?", "Eso no es\nnormal,\n¿verdad?", "C'est pas\nnormal,\nhein ?", "Das ist\nnicht normal,\noder?", "Dat is niet\nnormaal,\ntoch?", "Non è\nnormale,\nvero?", "这\n不太正常\n吧？", "Isso não é\nnormal,\nné?", "저거\n정상 아니지,\n그치?"}},
    {TextKey::INTRO_2_PIRATE5_1,          SPEECH,  {  0.1f,   0.1f,   0.1f,  0.08f, 0.075f,   0.1f,   0.1f,   0.1f,  0.08f,   0.1f},
        {"No way!", "Да ладно!", "¡Venga ya!", "Sans blague !", "Nie im Leben!", "Echt niet!", "Ma dai!", "不可能！", "Não acredito!", "말도 안 돼!"}},
    {TextKey::INTRO_2_PIRATE5_2,          SPEECH,  {  0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f},
        {"Hey?\nWho's\nthat?", "Эй?\nА это\nкто?", "¿Eh?\n¿Quién\nes ese?", "Hé ?\nC'est\nqui, lui ?", "Hey?\nWer ist\ndas?", "Hé?\nWie is\ndat?", "Ehi?\nChi è\nquello?", "嘿？\n那是\n谁？", "Ei?\nQuem é\naquele?", "어?\n저게\n누구지?"}},
    {TextKey::INTRO_2_PIRATE5_3,          SPEECH,  {  0.1f, 0.075f, 0.075f, 0.075f, 0.075f,   0.1f, 0.095f, 0.075f, 0.075f, 0.075f},
        {"Did you\ncome from\nthat\nisland?", "Ты\nприплыл\nс того\nострова?", "¿Vienes\nde\naquella\nisla?", "Tu viens\nde\ncette\nîle ?", "Kommst\ndu von\ndieser\nInsel?", "Kom je\nvan\ndat\neiland?", "Vieni\nda\nquell'isola?", "你是\n从那个\n岛上\n来的？", "Você\nveio\ndaquela\nilha?", "너\n저 섬에서\n온\n거야?"}},
    {TextKey::INTRO_2_PIRATE5_4,          SPEECH,  {  0.1f,   0.1f, 0.095f, 0.095f, 0.075f,   0.1f,   0.1f,  0.08f, 0.075f, 0.085f},
        {"No mate,\nit's just\nyou.", "Нет, друг,\nтолько\nты.", "No, colega,\nsolo\ntú.", "Non, vieux,\ny a que\ntoi.", "Nein, Kumpel,\nnur\ndu.", "Nee, maat,\nalleen\njij.", "No, amico,\nsolo\ntu.", "没有，伙计，\n就你\n一个。", "Não, parceiro,\nsó\nvocê.", "아니,\n너\n하나뿐이야."}},
    {TextKey::INTRO_2_PIRATE5_5,          SPEECH,  {  0.1f,  0.09f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f},
        {"You don't\nlook so\ngood.", "Выглядишь\nты не\nочень.", "No tienes\nbuena\ncara.", "T'as pas\nl'air\nen forme.", "Du siehst\nnicht gut\naus.", "Je ziet er\nniet best\nuit.", "Non hai\nuna bella\ncera.", "你脸色\n不太\n好啊。", "Você não\nparece\nnada bem.", "안색이\n별로\n안 좋은데."}},
    {TextKey::INTRO_2_PIRATE5_6,          SPEECH,  {  0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f, 0.075f,   0.1f,   0.1f,   0.1f},
        {"Let's get\nout of\nhere!", "Валим\nотсюда\nскорее!", "¡Salgamos\nde\naquí!", "On se\ntire\nd'ici !", "Nichts\nwie weg\nhier!", "Laten we\nhier\nweggaan!", "Andiamocene\nda\nqui!", "我们\n快离开\n这儿！", "Vamos\nsair\ndaqui!", "여기서\n빨리\n나가자!"}},
    {TextKey::INTRO_2_PIRATE1_1,          SPEECH,  {  0.1f,   0.1f, 0.085f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f},
        {"Ahoy\nladdies!", "Здорово,\nребятки!", "¡Hola,\nmuchachos!", "Ohé,\nles gars !", "Ahoi,\nJungs!", "Ahoi,\njongens!", "Ehilà,\nragazzi!", "嘿，\n小伙子们！", "Olá,\nrapazes!", "어이,\n친구들!"}},
    {TextKey::INTRO_2_PIRATE1_2,          SPEECH,  {  0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f},
        {"I did.", "Оттуда.", "Así es.", "Eh oui.", "Jawohl.", "Klopt.", "Eh, sì.", "是啊。", "Vim, sim.", "그래, 맞아."}},
    {TextKey::INTRO_2_PIRATE1_3,          SPEECH,  {  0.1f,  0.09f,  0.08f,   0.1f,  0.08f, 0.085f,   0.1f,   0.1f, 0.085f,   0.1f},
        {"Has anyone\nelse made\nit here?", "Кто-нибудь\nещё сюда\nдобрался?", "¿Alguien más\nha llegado\nhasta aquí?", "Quelqu'un\nd'autre\na réussi ?", "Ist sonst\nnoch jemand\nhier?", "Heeft iemand\nanders het\ngehaald?", "Anche altri\nce l'hanno\nfatta?", "还有\n别人\n逃回来吗？", "Mais alguém\nconseguiu\nchegar?", "여기까지\n온 사람이\n또 있어?"}},
    {TextKey::INTRO_2_PIRATE1_4,          SPEECH,  {  0.1f,   0.1f,   0.1f, 0.095f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f},
        {"Just me?\n.....", "Только я?\n.....", "¿Solo yo?\n.....", "Juste moi ?\n.....", "Nur ich?\n.....", "Alleen ik?\n.....", "Solo io?\n.....", "只有我？\n……", "Só eu?\n.....", "나뿐이야?\n....."}},
    {TextKey::INTRO_2_PIRATE1_5,          SPEECH,  {  0.1f, 0.075f, 0.075f, 0.075f, 0.075f,   0.1f, 0.075f, 0.075f, 0.075f, 0.075f},
        {"One of\nthose\nthings\nbit me.", "Одна из\nэтих тварей\nменя\nукусила.", "Una de\nesas cosas\nme ha\nmordido.", "Une de\nces\nchoses\nm'a mordu.", "Eins der\nViecher\nhat mich\ngebissen.", "Een van\ndie\ndingen\nbeet me.", "Una di\nquelle\ncose\nmi ha morso.", "我被\n那些\n怪物\n咬了一口。", "Uma\ndaquelas\ncoisas\nme mordeu.", "저것들\n중 하나가\n날\n물었어."}},
    {TextKey::INTRO_2_PIRATE1_6,          SPEECH,  {  0.1f, 0.075f, 0.095f,   0.1f,  0.09f,   0.1f,   0.1f,   0.1f, 0.095f, 0.095f},
        {"But I'll be\nall right.", "Но я\nпоправлюсь.", "Pero estaré\nbien.", "Mais ça\nva aller.", "Aber das\nwird schon.", "Maar het\nkomt goed.", "Ma starò\nbene.", "不过\n我没事的。", "Mas eu vou\nficar bem.", "그래도\n난\n괜찮을 거야."}},
    {TextKey::INTRO_2_PIRATE1_7,          SPEECH,  {  0.1f, 0.085f,   0.1f,   0.1f,   0.1f,  0.09f,   0.1f,   0.1f,   0.1f,   0.1f},
        {"I just\nneed some\nrest.", "Мне просто\nнадо\nотдохнуть.", "Solo\nnecesito\ndescansar.", "J'ai juste\nbesoin de\nrepos.", "Ich brauch\nnur etwas\nRuhe.", "Ik moet\ngewoon even\nrusten.", "Ho solo\nbisogno di\nriposare.", "我只是\n需要\n休息一下。", "Só preciso\nde um\ndescanso.", "그냥\n좀 쉬면\n돼."}},
    {TextKey::INTRO_2_PIRATE1_8,          SPEECH,  {  0.1f, 0.095f,   0.1f,   0.1f, 0.085f, 0.085f,   0.1f,   0.1f,  0.09f,   0.1f},
        {"I'll be fi..", "Всё\nбудет хор..", "Estaré bi..", "Ça va al..", "Alles wird g..", "Het komt go..", "Starò be..", "我会没……", "Vou ficar b..", "난 괜찮.."}},
    {TextKey::INTRO_2_PIRATE1_9,          SPEECH,  {  0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f},
        {"f...", "хо...", "b...", "a...", "g...", "g...", "b...", "没……", "b...", "괜..."}},
    {TextKey::INTRO_2_PIRATE1_10,         SPEECH,  {  0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f},
        {"..", "..", "..", "..", "..", "..", "..", "……", "..", ".."}},
    {TextKey::INTRO_2_PIRATE1_11,         SPEECH,  {  0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f,   0.1f},
        {"Grr!", "Ррр!", "¡Grr!", "Grr !", "Grr!", "Grr!", "Grr!", "吼！", "Grr!", "크르르!"}},
    {TextKey::PIRATE_TAUNT_01,            NOTE,    { 0.05f, 0.035f,  0.04f,  0.05f,  0.04f,  0.04f, 0.045f,  0.05f,  0.04f,  0.04f},
        {"Drag yer filthy\ncorpse back\nto yer grave", "Тащи свой гнилой\nтруп обратно\nв могилу", "Arrastra tu sucio\ncadáver de vuelta\na la tumba", "Ramène ta\nsale carcasse\ndans ta tombe", "Schlepp deinen\nmiesen Kadaver\nzurück ins Grab", "Sleep je\nsmerige lijk\nterug naar je graf", "Trascina il tuo\nlurido cadavere\nnella fossa", "拖着你的\n臭尸体\n滚回坟墓去", "Arraste esse\ncadáver imundo\nde volta pra cova", "그 더러운 시체\n끌고\n무덤으로 돌아가라"}},
    {TextKey::PIRATE_TAUNT_02,            NOTE,    { 0.05f,  0.05f,  0.05f,  0.05f,  0.04f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f},
        {"I'll shatter\nyer yellow\nbones!", "Я переломаю\nтвои жёлтые\nкости!", "¡Te romperé\nesos huesos\namarillos!", "Je vais briser\ntes os\njaunis !", "Ich zertrümmere\ndeine gelben\nKnochen!", "Ik verbrijzel\nje gele\nbotten!", "Ti spezzerò\nquelle ossa\ngialle!", "我要\n打碎你那\n黄骨头！", "Vou quebrar\nesses ossos\namarelos!", "네 누런 뼈를\n박살\n내 주마!"}},
    {TextKey::PIRATE_TAUNT_03,            NOTE,    { 0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f},
        {"Arrrrr!", "Аррррр!", "¡Arrrrr!", "Arrrrr !", "Arrrrr!", "Arrrrr!", "Arrrrr!", "嗷嗷嗷！", "Arrrrr!", "아르르르!"}},
    {TextKey::PIRATE_TAUNT_04,            NOTE,    { 0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.04f,  0.05f,  0.05f,  0.05f},
        {"Keel over\nalready!", "Да сдохни\nуже!", "¡Cáete de\nuna vez!", "Crève\ndonc !", "Kipp endlich\num!", "Val nou\neens om!", "Schiatta\nuna buona volta!", "赶紧\n倒下吧！", "Cai\nlogo!", "그만 좀\n쓰러져라!"}},
    {TextKey::PIRATE_TAUNT_05,            NOTE,    { 0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f},
        {"You smell\nlike a\nbarnacle!", "Воняешь,\nкак тухлая\nракушка!", "¡Hueles\na percebe\npodrido!", "Tu pues\nla moule\npourrie !", "Du stinkst\nwie eine\nSeepocke!", "Je stinkt\nals een\nzeepok!", "Puzzi\ncome una\ncozza marcia!", "你身上\n一股\n藤壶味！", "Você fede\na craca\npodre!", "따개비\n냄새가\n진동하는군!"}},
    {TextKey::PIRATE_TAUNT_06,            NOTE,    { 0.05f,  0.05f,  0.05f,  0.04f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f},
        {"You'll never\ntake me\nalive!", "Живым\nвы меня\nне возьмёте!", "¡Jamás me\natraparéis\nvivo!", "Vous ne m'aurez\njamais\nvivant !", "Mich kriegt\nihr nie\nlebend!", "Levend\nkrijg je\nme nooit!", "Non mi\nprenderete\nmai vivo!", "休想\n活捉\n老子！", "Nunca vão\nme pegar\nvivo!", "날 산 채로\n잡을 순\n없다!"}},
    {TextKey::PIRATE_TAUNT_07,            NOTE,    { 0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f},
        {"We're at\nthe edge of\nthe map!", "Мы на\nсамом краю\nкарты!", "¡Estamos\nen el borde\ndel mapa!", "On est\nau bord\nde la carte !", "Wir sind\nam Rand\nder Karte!", "We zijn\nbij de rand\nvan de kaart!", "Siamo\nai confini\ndella mappa!", "我们到\n地图的\n尽头了！", "Estamos\nna borda\ndo mapa!", "여긴\n지도의\n끝이야!"}},
    {TextKey::PIRATE_TAUNT_08,            NOTE,    { 0.05f,  0.05f,  0.05f, 0.045f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f},
        {"They be\nmonsters!", "Это\nчудовища!", "¡Son\nmonstruos!", "Ce sont\ndes monstres !", "Das sind\nMonster!", "Het zijn\nmonsters!", "Sono\nmostri!", "它们是\n怪物！", "São\nmonstros!", "저것들은\n괴물이야!"}},
    {TextKey::PIRATE_TAUNT_09,            NOTE,    { 0.05f,  0.05f,  0.05f,  0.05f,  0.04f,  0.04f,  0.05f,  0.05f,  0.05f,  0.05f},
        {"Shiver me\ntimbers!", "Тысяча\nчертей!", "¡Rayos y\ncentellas!", "Mille\nsabords !", "Heiliger\nKlabautermann!", "Duizend bommen\nen granaten!", "Per mille\nbalene!", "见鬼\n了！", "Raios e\ntrovões!", "이런\n젠장!"}},
    {TextKey::PIRATE_TAUNT_10,            NOTE,    { 0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f},
        {"Your mother\nwas a\nhamster!", "Твоя мать\nбыла\nхомячихой!", "¡Tu madre\nera un\nhámster!", "Ta mère\nétait un\nhamster !", "Deine Mutter\nwar ein\nHamster!", "Je moeder\nwas een\nhamster!", "Tua madre\nera un\ncriceto!", "你妈\n是只\n仓鼠！", "Sua mãe\nera um\nhamster!", "네 엄마는\n햄스터였어!"}},
    {TextKey::PIRATE_TAUNT_11,            NOTE,    { 0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f},
        {"Prepare for\nyer doom!", "Готовься\nк погибели!", "¡Prepárate\npara tu fin!", "Prépare-toi\nà ta perte !", "Dein Ende\nist nah!", "Je einde\nis nabij!", "Preparati\nalla tua fine!", "准备\n受死吧！", "Prepare-se\npara o fim!", "최후를\n각오해라!"}},
    {TextKey::PIRATE_TAUNT_12,            NOTE,    { 0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f},
        {"Prepare to\ndie!!", "Готовься\nк смерти!!", "¡¡Prepárate\npara morir!!", "Prépare-toi\nà mourir !!", "Jetzt\nstirbst du!!", "Nu ga je\neraan!!", "Preparati\na morire!!", "纳命\n来！！", "Prepare-se\npara morrer!!", "죽을\n준비나 해!!"}},
    {TextKey::PIRATE_TAUNT_13,            NOTE,    { 0.05f,  0.04f,  0.05f,  0.05f,  0.05f, 0.045f,  0.05f,  0.05f,  0.05f,  0.05f},
        {"Go back\nwhence\nyou came!", "Убирайся\nтуда,\nоткуда пришёл!", "¡Vuelve\npor donde\nhas venido!", "Retourne\nd'où\ntu viens !", "Geh dahin\nzurück, wo du\nherkamst!", "Ga terug\nnaar waar je\nvandaan kwam!", "Torna\nda dove\nsei venuto!", "从哪儿来\n就滚回\n哪儿去！", "Volte\npara o lugar\nde onde veio!", "네가 온\n곳으로\n돌아가라!"}},
    {TextKey::PIRATE_TAUNT_14,            NOTE,    { 0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f},
        {"Stand down\ndemon!", "Назад,\nдемон!", "¡Atrás,\ndemonio!", "Arrière,\ndémon !", "Weiche,\nDämon!", "Terug,\ndemon!", "Indietro,\ndemonio!", "退下，\n恶魔！", "Para trás,\ndemônio!", "물러가라,\n악마여!"}},
    {TextKey::PIRATE_TAUNT_15,            NOTE,    { 0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f},
        {"Don't let\n'em near\nthe rum!", "Не пускайте\nих\nк рому!", "¡Que no se\nacerquen\nal ron!", "Éloignez-les\ndu\nrhum !", "Lasst sie\nnicht an\nden Rum!", "Laat ze\nniet bij\nde rum!", "Teneteli\nlontani\ndal rum!", "别让它们\n靠近\n朗姆酒！", "Não deixem\neles chegarem\nperto do rum!", "놈들을\n럼주 근처에\n못 오게 해!"}},
    {TextKey::PIRATE_SCREAM_01,           NOTE,    { 0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f},
        {"Run for\nyour life!", "Спасайся,\nкто может!", "¡Sálvese\nquien pueda!", "Sauve qui\npeut !", "Rette sich,\nwer kann!", "Rennen\nvoor je leven!", "Si salvi\nchi può!", "快\n逃命啊！", "Salve-se\nquem puder!", "살고 싶으면\n도망쳐!"}},
    {TextKey::PIRATE_SCREAM_02,           NOTE,    { 0.05f, 0.045f,  0.04f,  0.05f,  0.05f,  0.05f,  0.04f,  0.05f,  0.05f,  0.05f},
        {"Zorbella! They\nare coming\nfor me!", "Зорбелла! Они\nидут\nза мной!", "¡Zorbella! ¡Vienen\na por\nmí!", "Zorbella ! Ils\nviennent\nme chercher !", "Zorbella! Sie\nkommen\nmich holen!", "Zorbella! Ze\nkomen\nme halen!", "Zorbella! Stanno\nvenendo\na prendermi!", "佐贝拉！\n它们来\n抓我了！", "Zorbella! Eles\nestão vindo\nme pegar!", "조르벨라!\n놈들이\n날 잡으러 와!"}},
    {TextKey::PIRATE_SCREAM_03,           NOTE,    { 0.05f,  0.04f,  0.04f,  0.04f,  0.05f, 0.045f,  0.04f,  0.05f, 0.045f,  0.05f},
        {"I'm too\npretty\nto eat!", "Я слишком\nкрасив,\nчтоб меня есть!", "¡Soy demasiado\nguapo para\nque me coman!", "Je suis\ntrop beau\npour être mangé !", "Ich bin\nzu hübsch\nzum Fressen!", "Ik ben\nte mooi\nom op te eten!", "Sono troppo\nbello per\nessere mangiato!", "我这么帅，\n不能\n被吃掉！", "Sou bonito\ndemais\npra ser comido!", "난 너무\n잘생겨서\n먹으면 안 돼!"}},
    {TextKey::PIRATE_SCREAM_04,           NOTE,    { 0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f},
        {"The smell\nis\nhorrible!", "Какая\nужасная\nвонь!", "¡Qué\nolor tan\nhorrible!", "Cette odeur\nest\nhorrible !", "Der Gestank\nist\nfurchtbar!", "Wat een\nvreselijke\nstank!", "Che\npuzza\norribile!", "这味道\n太\n恶心了！", "Que\ncheiro\nhorrível!", "냄새가\n너무\n끔찍해!"}},
    {TextKey::PIRATE_SCREAM_05,           NOTE,    { 0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f},
        {"Aaaaah!", "Ааааа!", "¡Aaaaah!", "Aaaaah !", "Aaaaah!", "Aaaaah!", "Aaaaah!", "啊啊啊！", "Aaaaah!", "으아악!"}},
    {TextKey::PIRATE_SCREAM_06,           NOTE,    { 0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f},
        {"Noooo!", "Неееет!", "¡Nooooo!", "Noooon !", "Neiiin!", "Neeee!", "Nooooo!", "不——！", "Nããão!", "안 돼애애!"}},
    {TextKey::PIRATE_SCREAM_07,           NOTE,    { 0.05f,  0.05f,  0.05f,  0.05f,  0.05f, 0.045f,  0.05f,  0.05f,  0.05f,  0.05f},
        {"There's\nno more\nroom in hell!", "В аду\nбольше нет\nместа!", "¡Ya no\nqueda sitio\nen el infierno!", "Il n'y a plus\nde place\nen enfer !", "In der Hölle\nist kein Platz\nmehr!", "Er is\ngeen plek meer\nin de hel!", "Non c'è\npiù posto\nall'inferno!", "地狱里\n已经\n满员了！", "Não há\nmais espaço\nno inferno!", "지옥이\n꽉\n찼나 봐!"}},
    {TextKey::PIRATE_SCREAM_08,           NOTE,    { 0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f},
        {"Must...\nrun...\nfaster!", "Надо...\nбежать...\nбыстрее!", "Tengo...\nque correr...\n¡más rápido!", "Faut...\ncourir...\nplus vite !", "Muss...\nschneller...\nrennen!", "Moet...\nsneller...\nrennen!", "Devo...\ncorrere...\npiù veloce!", "得……\n跑……\n快点！", "Preciso...\ncorrer...\nmais rápido!", "더...\n빨리...\n달려야 해!"}},
    {TextKey::PIRATE_SCREAM_09,           NOTE,    { 0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f},
        {"Yikes!", "Ой-ой!", "¡Ay, mamá!", "Aïe aïe aïe !", "Huch!", "Oei!", "Mamma mia!", "妈呀！", "Eita!", "으악!"}},
    {TextKey::PIRATE_SCREAM_10,           NOTE,    { 0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f},
        {"Everyone\nfor\nthemselves!", "Каждый\nсам\nза себя!", "¡Cada uno\npor su\ncuenta!", "Chacun\npour\nsoi !", "Jeder\nfür\nsich!", "Ieder\nvoor\nzich!", "Ognuno\nper\nsé!", "各自\n逃命\n吧！", "Cada um\npor\nsi!", "각자\n알아서\n살아남아!"}},
    {TextKey::ZOMBIE_TAUNT_01,            NOTE,    { 0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f, 0.045f,  0.05f,  0.05f},
        {"Arg!", "Аргх!", "¡Arg!", "Argh !", "Arg!", "Arg!", "Arg!", "啊呃！", "Arg!", "아악!"}},
    {TextKey::ZOMBIE_TAUNT_02,            NOTE,    { 0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f, 0.045f},
        {"Grr!", "Ррр!", "¡Grr!", "Grr !", "Grr!", "Grr!", "Grr!", "吼！", "Grr!", "크르르!"}},
    {TextKey::ZOMBIE_TAUNT_03,            NOTE,    { 0.05f,  0.05f,  0.05f,  0.05f,  0.04f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f},
        {"Tee!", "Хи!", "¡Ji!", "Hi !", "Kicher!", "Hi!", "Ih!", "嘻嘻！", "Hi!", "히!"}},
    {TextKey::ZOMBIE_TAUNT_04,            NOTE,    { 0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f},
        {"Hee!", "Хе!", "¡Je!", "Hé hé !", "Hihi!", "Hihi!", "Ihih!", "嘿嘿！", "Hihi!", "헤!"}},
    {TextKey::ZOMBIE_TAUNT_05,            NOTE,    { 0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f},
        {"Pom!", "Бум!", "¡Pom!", "Pom !", "Pom!", "Pom!", "Pom!", "嘭！", "Pom!", "퐁!"}},
    {TextKey::ZOMBIE_TAUNT_06,            NOTE,    { 0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f},
        {"Pom!", "Бум!", "¡Pom!", "Pom !", "Pom!", "Pom!", "Pom!", "嘭！", "Pom!", "퐁!"}},
    {TextKey::ZOMBIE_TAUNT_07,            NOTE,    { 0.04f,  0.05f,  0.04f,  0.05f, 0.045f, 0.045f,  0.04f,  0.05f, 0.045f,  0.05f},
        {"Moan!", "Ууу!", "¡Uuuh!", "Ouh !", "Stöhn!", "Kreun!", "Ooouh!", "呜！", "Uuuh!", "끄응!"}},
    {TextKey::ZOMBIE_TAUNT_08,            NOTE,    {0.035f,  0.04f,  0.05f,  0.05f,  0.05f, 0.045f,  0.05f,  0.05f,  0.05f, 0.045f},
        {"Groan!", "Ыыых!", "¡Ugh!", "Rhâ !", "Ächz!", "Grom!", "Urgh!", "嗷！", "Argh!", "크어어!"}},
    {TextKey::ZOMBIE_TAUNT_09,            NOTE,    { 0.04f,  0.05f,  0.04f, 0.045f,  0.04f,  0.05f,  0.05f, 0.045f, 0.045f,  0.05f},
        {"Trick!", "Бу!", "¡Truco!", "Bouh !", "Saures!", "Boe!", "Buh!", "捣蛋！", "Susto!", "장난!"}},
    {TextKey::ZOMBIE_TAUNT_10,            NOTE,    { 0.04f,  0.05f, 0.045f, 0.045f,  0.04f,  0.04f, 0.045f, 0.045f,  0.05f,  0.05f},
        {"Treat!", "Ням!", "¡Trato!", "Miam !", "Süßes!", "Snoep!", "Gnam!", "给糖！", "Doce!", "사탕!"}},
    {TextKey::ANIMAL_TAUNT_01,            NOTE,    { 0.04f,  0.04f,  0.04f,  0.04f,  0.04f,  0.04f,  0.04f,  0.04f,  0.04f,  0.04f},
        {"Oink!", "Хрю!", "¡Oinc!", "Groin !", "Grunz!", "Knor!", "Oink!", "哼哼！", "Oinc!", "꿀꿀!"}},
    {TextKey::ANIMAL_TAUNT_02,            NOTE,    { 0.04f,  0.04f,  0.04f,  0.04f,  0.04f,  0.04f,  0.04f,  0.04f,  0.04f,  0.04f},
        {"!", "!", "!", "!", "!", "!", "!", "！", "!", "!"}},
    {TextKey::ANIMAL_TAUNT_03,            NOTE,    { 0.04f,  0.04f,  0.04f,  0.04f,  0.04f,  0.04f,  0.04f,  0.04f,  0.04f,  0.04f},
        {"?", "?", "?", "?", "?", "?", "?", "？", "?", "?"}},
    {TextKey::ANIMAL_TAUNT_04,            NOTE,    { 0.04f,  0.04f,  0.04f,  0.04f,  0.04f,  0.04f,  0.04f,  0.04f,  0.04f,  0.04f},
        {"Bwaak!", "Ко-ко!", "¡Cocó!", "Cot cot !", "Gack!", "Tok!", "Coccodè!", "咯咯！", "Có!", "꼬꼬!"}},
    {TextKey::HINT_1,                     NOTE,    {  1.0f,  0.83f, 0.865f,  0.89f,   1.0f, 0.885f, 0.915f,   1.0f,  0.88f,   1.0f},
        {"Persuade pirates to\njoin your horde.", "Убеди пиратов\nвступить в твою орду.", "Convence a los piratas\nde unirse a tu horda.", "Persuade les pirates\nde rejoindre ta horde.", "Überrede Piraten,\ndeiner Horde\nbeizutreten.", "Haal piraten over om\nbij je horde te komen.", "Convinci i pirati\na unirsi alla tua orda.", "说服海盗们\n加入你的尸群。", "Convença os piratas\na entrar na sua horda.", "해적들을 설득해\n무리에 합류시키세요."}},
    {TextKey::HINT_2,                     NOTE,    {  0.8f,   0.8f,   0.8f,   0.8f,   0.8f,   0.8f,   0.8f,   0.8f,   0.8f,   0.8f},
        {"Destroy objects\nto collect coins!", "Ломай предметы,\nчтобы собирать\nмонеты!", "¡Destruye objetos\npara conseguir\nmonedas!", "Détruis des objets\npour gagner\ndes pièces !", "Zerstöre Objekte,\num Münzen\nzu sammeln!", "Vernietig objecten\nom munten\nte verzamelen!", "Distruggi oggetti\nper raccogliere monete!", "破坏物体\n收集金币！", "Destrua objetos\npara coletar moedas!", "물체를 부수고\n코인을 모으세요!"}},
    {TextKey::HINT_3,                     NOTE,    {  0.8f,   0.8f,   0.8f,   0.8f,   0.8f,   0.8f,   0.8f,   0.8f,   0.8f,   0.8f},
        {"\n\nEat animals\nto get\npower cards!", "\n\nЕшь животных,\nчтобы получать\nкарты силы!", "\n\n¡Cómete a los animales\npara conseguir\ncartas de poder!", "\n\nMange des animaux\npour obtenir\ndes cartes bonus !", "\n\nFriss Tiere,\num Power-Karten\nzu bekommen!", "\n\nEet dieren\nom powerkaarten\nte krijgen!", "\n\nMangia gli animali\nper ottenere\ncarte potere!", "\n\n吃掉动物\n获得\n能力卡！", "\n\nComa animais\npara ganhar\ncartas de poder!", "\n\n동물을 먹고\n파워 카드를\n얻으세요!"}},
    {TextKey::HINT_4,                     NOTE,    {  0.8f,   0.8f,   0.8f,   0.8f,   0.8f,   0.8f,   0.8f,   0.8f,   0.8f,   0.8f},
        {"Use coins to activate\npower cards.", "Трать монеты,\nчтобы активировать\nкарты силы.", "Usa monedas\npara activar las\ncartas de poder.", "Utilise des pièces pour\nactiver les cartes bonus.", "Aktiviere Power-Karten\nmit Münzen.", "Gebruik munten\nom powerkaarten\nte activeren.", "Usa le monete\nper attivare\nle carte potere.", "使用金币\n激活能力卡。", "Use moedas para ativar\nas cartas de poder.", "코인을 사용해\n파워 카드를 활성화하세요."}},
    {TextKey::HINT_5,                     NOTE,    {  0.8f,   0.8f,   0.8f,   0.8f,   0.8f,   0.8f,   0.8f,   0.8f,   0.8f,   0.8f},
        {"Or...", "Или...", "O...", "Ou...", "Oder...", "Of...", "Oppure...", "或者……", "Ou...", "아니면..."}},
    {TextKey::HINT_6,                     NOTE,    {  0.8f,   0.8f,   0.8f,   0.8f,   0.8f,   0.8f,   0.8f,   0.8f,   0.8f,   0.8f},
        {"Save coins to unlock\nnew costumes!", "Копи монеты,\nчтобы открыть\nновые облики!", "¡Ahorra monedas\npara desbloquear\nnuevos trajes!", "Économise des pièces\npour débloquer\nde nouvelles tenues !", "Spare Münzen,\num neue Kostüme\nfreizuschalten!", "Spaar munten om\nnieuwe skins\nvrij te spelen!", "Risparmia monete\nper sbloccare\nnuovi costumi!", "攒下金币\n解锁新皮肤！", "Economize moedas\npara desbloquear\nnovos visuais!", "코인을 모아\n새 스킨을\n잠금 해제하세요!"}},
    {TextKey::ZOMBIE_TAUNT_11,            NOTE,    { 0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f},
        {"Ho!", "Хо!", "¡Jo!", "Ho !", "Ho!", "Ho!", "Oh!", "嚯！", "Ho!", "호!"}},
    {TextKey::ZOMBIE_TAUNT_12,            NOTE,    { 0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f,  0.05f},
        {"Ho!", "Хо!", "¡Jo!", "Ho !", "Ho!", "Ho!", "Oh!", "嚯！", "Ho!", "호!"}},
    {TextKey::EXIT_CONFIRM,               MENU,    {0.125f, 0.075f,  0.08f,  0.09f,  0.08f, 0.105f, 0.075f, 0.105f,   0.1f, 0.105f},
        {"Exit game?", "Выйти из игры?", "¿Salir del juego?", "Quitter le jeu ?", "Spiel beenden?", "Spel afsluiten?", "Uscire dal gioco?", "退出游戏？", "Sair do jogo?", "게임 종료?"}},
    {TextKey::YES,                        MENU,    {0.125f, 0.105f, 0.105f, 0.105f, 0.105f, 0.125f, 0.105f, 0.105f, 0.105f, 0.105f},
        {"Yes", "Да", "Sí", "Oui", "Ja", "Ja", "Sì", "确定", "Sim", "예"}},
    {TextKey::NO,                         MENU,    {0.125f, 0.105f, 0.105f, 0.105f, 0.105f, 0.125f, 0.105f, 0.105f, 0.105f, 0.105f},
        {"No", "Нет", "No", "Non", "Nein", "Nee", "No", "取消", "Não", "아니요"}},
    {TextKey::VIDEO_FREE,                 MENU,    {0.125f, 0.065f, 0.105f, 0.093f, 0.105f, 0.115f, 0.105f, 0.105f, 0.105f, 0.105f},
        {"FREE", "БЕСПЛАТНО", "GRATIS", "GRATUIT", "GRATIS", "GRATIS", "GRATIS", "免费", "GRÁTIS", "무료"}},
    {TextKey::FREE_MONEY_TITLE,           MENU,    {0.125f, 0.065f, 0.085f,  0.08f,  0.09f, 0.095f, 0.095f, 0.105f, 0.095f, 0.105f},
        {"FREE COINS", "БЕСПЛАТНЫЕ МОНЕТЫ", "MONEDAS GRATIS", "PIÈCES GRATUITES", "GRATIS-MÜNZEN", "GRATIS MUNTEN", "MONETE GRATIS", "免费领取金币", "MOEDAS GRÁTIS", "무료 코인"}},
    {TextKey::FREE_GET,                   MENU,    {0.125f,   0.1f, 0.094f, 0.074f, 0.092f, 0.102f, 0.105f, 0.105f, 0.098f, 0.105f},
        {"CLAIM", "ЗАБРАТЬ", "RECOGER", "RÉCUPÉRER", "ABHOLEN", "OPHALEN", "RITIRA", "领取", "COLETAR", "받기"}},
    {TextKey::MORE_GAME,                  MENU,    {0.125f, 0.105f, 0.105f, 0.105f, 0.105f, 0.125f, 0.105f,  0.03f, 0.105f, 0.105f},
        {"MORE GAMES", "ДРУГИЕ ИГРЫ", "MÁS JUEGOS", "PLUS DE JEUX", "MEHR SPIELE", "MEER SPELLEN", "ALTRI GIOCHI", "更多游戏", "MAIS JOGOS", "더 많은 게임"}},
    {TextKey::OFFLINE_GET,                MENU,    {0.125f,   0.1f, 0.094f, 0.074f, 0.092f, 0.102f, 0.105f, 0.105f, 0.098f, 0.105f},
        {"CLAIM", "ЗАБРАТЬ", "RECOGER", "RÉCUPÉRER", "ABHOLEN", "OPHALEN", "RITIRA", "领取", "COLETAR", "받기"}},
    {TextKey::OFFLINE_DOUBLE_GET,         MENU,    {0.125f, 0.105f,   0.1f,  0.08f, 0.095f, 0.105f, 0.105f, 0.105f,   0.1f, 0.105f},
        {"CLAIM x2", "ЗАБРАТЬ x2", "RECOGER x2", "RÉCUPÉRER x2", "ABHOLEN x2", "OPHALEN x2", "RITIRA x2", "双倍领取", "COLETAR x2", "2배 받기"}},
};
// clang-format on

static_assert(std::size(kRows) == TextTable::KEY_COUNT, "one row per key");

// Compares each row's key, as a number, with the row's position. The lookups index kRows and the
// flat string list by key value and never search for the key, so a row out of place would make
// them return another key's text, size and font without any error. Being constexpr, the check can
// run inside the static_assert below, where a misplaced row stops the build and nothing is left to
// do at run time.
constexpr bool RowsInKeyOrder() {
    // The bound is KEY_COUNT, which the static_assert above has required to equal the array
    // length. With too few rows, the read past the end would itself be rejected during constant
    // evaluation.
    for (int i = 0; i < TextTable::KEY_COUNT; ++i) {
        // SELECT_SKIN has to be 0, SELECT_LEVEL 1 and so on down the table. If those two rows
        // changed places, position 0 would hold key 1 and the check would fail at the first step.
        // A repeated key is caught too, as one number can't equal two positions.
        if (static_cast<int>(kRows[i].key) != i) return false;
    }
    return true;
}
// Together with the row count this proves that each key value from 0 to KEY_COUNT - 1 has exactly
// one row, at the index of the same number. To add a text, put its row where its enumerator
// stands, which need not be next to related texts: ZOMBIE_TAUNT_11 comes after HINT_6, well away
// from ZOMBIE_TAUNT_10.
static_assert(RowsInKeyOrder(), "rows must be listed in key order");

// Turns one list entry into its spelling as a string literal followed by a comma, so expanding a
// whole list gives the elements of an array initialiser. The entry SKIP, for example, becomes the
// literal "SKIP" and a comma. It is undefined right after the two arrays because macros ignore
// namespaces and would stay visible in the rest of the translation unit.
#define KESTRUM_NAME(name) #name,
// The names stand in list order, so entry i is the name of key i only as long as the enumerators
// are numbered in that same order from 0. KeyName() relies on this, and RowsInKeyOrder() checks
// the rows of texts, not these names. The elements are views of string literals, which live for
// the whole program, so a view handed to a caller doesn't dangle.
constexpr std::string_view kKeyNames[] = {KESTRUM_TEXT_KEYS(KESTRUM_NAME)};
// The same scheme for languages. Its order must also agree with the columns of kRows and
// kFontPatterns, since one language number is used for all of them: with Dutch in the sixth
// column, number 5 has to select the Dutch text, size, font and name.
constexpr std::string_view kLanguageNames[] = {KESTRUM_TEXT_LANGUAGES(KESTRUM_NAME)};
#undef KESTRUM_NAME

// Gives the flat list of all texts as std::string objects. Text() returns a const std::string
// reference, so the strings have to exist somewhere that outlives the call; creating one per call
// would leave the reference dangling. The list isn't changed after it is built, which keeps
// references into it valid until static objects are destroyed at program end.
const std::vector<std::string>& Strings() {
    // A function-local static is initialised the first time control reaches it, and the language
    // guarantees that one thread does so while others wait. The lambda runs for that single
    // initialisation, so the vector can be filled step by step and still be const afterwards.
    // Building on first use also avoids depending on the order in which globals of different
    // source files are set up.
    static const std::vector<std::string> strings = [] {
        std::vector<std::string> all;
        // Reserving the final number, one slot per key and language, lets the vector allocate its
        // buffer once and keeps it from moving strings while it grows.
        all.reserve(TextTable::KEY_COUNT * TextTable::LANGUAGE_COUNT);
        // Rows outside, languages inside: Text() counts on this order when it multiplies by
        // LANGUAGE_COUNT. With ten languages, SELECT_SKIN fills slots 0 to 9, SELECT_LEVEL 10 to
        // 19 and START_LEVEL_WITH_3_ZOMBIES 20 to 29. Turning the loops round would keep the same
        // number of strings but put them in the wrong places.
        for (const Row& row : kRows) {
            // Copies each literal up to its terminating zero, so a text can't contain a zero
            // character of its own. A blank text has to be stored like the others; leaving one out
            // would shift every later text by one slot.
            for (const char* text : row.texts) all.emplace_back(text);
        }
        // Returning the local by name lets it be moved or built in place, so the strings aren't
        // copied a second time on their way into the static.
        return all;
    }();
    // After the first call, the cost is only the check that the static is already initialised.
    return strings;
}

// Gives the key as the number used for rows. There is no range check here: the value may be
// negative or past the end, and the lookups test it with IsValid() before they index with it.
int Index(TextKey key) {
    return static_cast<int>(key);
}
// The overload for languages gives the column number, again unchecked. One name for both lets the
// lookups read as row and column, while the parameter types still tell the compiler which enum is
// meant.
int Index(TextLanguage language) {
    return static_cast<int>(language);
}

}  // namespace

// Tells whether a key has a row in the table. The text, size and font lookups call this first,
// because they index their arrays without further bounds checks. NONE and TOTAL have names but no
// rows, so they count as invalid here, and so does a number cast to TextKey that lies outside the
// range.
bool TextTable::IsValid(TextKey key) {
    // A half-open range: 0 is the first row, KEY_COUNT - 1 the last, and KEY_COUNT itself is
    // already outside. The lower test is needed because the value is compared as a signed int, and
    // -1 would pass the upper one.
    return Index(key) >= 0 && Index(key) < KEY_COUNT;
}

// Tells whether a language has a column. A bad language would be harder to notice than a bad key,
// because a wrong column in the flat string list can still fall inside the list and give a text of
// a neighbouring key.
bool TextTable::IsValid(TextLanguage language) {
    // With ten columns the accepted values run from 0 for the first to 9 for Korean, and 10 is
    // rejected.
    return Index(language) >= 0 && Index(language) < LANGUAGE_COUNT;
}

// Turns the key and language into one position in the flat list. It returns a reference to a
// stored string and copies nothing, so repeated calls are cheap, and the reference stays usable
// for as long as the program's static objects exist. For a pair that isn't in the table the result
// is an empty string and not an error, so a caller that must tell a bad key from a blank text has
// to ask IsValid() itself.
const std::string& TextTable::Text(TextKey key, TextLanguage language) {
    // The fallback has to be static since the function returns a reference; an ordinary local
    // would be gone by the time the caller reads it. Invalid requests share this one object.
    static const std::string empty;
    // Both parts are tested before the position is computed. Without the language test, key 0 with
    // language 10 would give 0 * 10 + 10 = 10, a position inside the list that belongs to the
    // first language of key 1. Testing first also means that an invalid request doesn't cause the
    // list to be built.
    if (!IsValid(key) || !IsValid(language)) return empty;
    // Row times row length plus column. For SELECT_LEVEL in German that is 1 * 10 + 4 = 14, which
    // holds "LEVEL WÄHLEN". The vector's operator[] does no bounds check, so this line depends on
    // the test above.
    return Strings()[Index(key) * LANGUAGE_COUNT + Index(language)];
}

// Gives the character size factor from the same row that supplies the text. It works on the
// constexpr table and doesn't touch Strings(), so asking for a size doesn't cause the strings to
// be built.
float TextTable::Size(TextKey key, TextLanguage language) {
    // An invalid pair gives zero. The sizes written in the table are above zero, so this result
    // can be told apart from a real one.
    if (!IsValid(key) || !IsValid(language)) return 0.0f;
    // No multiplication here, unlike in the string list: kRows is an array of rows, so row and
    // column are indexed separately. SKIP in German, column 4, gives 0.05f.
    return kRows[Index(key)].sizes[Index(language)];
}

// Finds the font slot in two steps, because a row stores only its kind of text. The key leads to
// the row's pattern, and pattern and language together lead to the slot. A change in kFontPatterns
// therefore reaches every row of that kind at once, while moving a single text to other fonts
// means changing the pattern in its row.
int TextTable::Font(TextKey key, TextLanguage language) {
    // An invalid pair gives -1 because 0 is a real slot, the one English and Dutch menu labels
    // use. A caller that takes the result as an array index has to check for it.
    if (!IsValid(key) || !IsValid(language)) return -1;
    // The pattern is an unscoped enum, so it converts to the line number by itself. For
    // OUTRO_PIRATE_TEXT in Dutch the row says SPEECH, which is 1, Dutch is column 5, and
    // kFontPatterns[1][5] is 2. The same key in French, column 3, gives 1.
    return kFontPatterns[kRows[Index(key)].fonts][Index(language)];
}

// Takes only a language, since the correction applies to a language as a whole and not to single
// texts. With the present table the answer is 0.0f for each language; an entry set in kOffsetY
// would show up here without a change to this method.
float TextTable::OffsetY(TextLanguage language) {
    // The range test guards the array read, and an invalid language gets 0.0f, which means no
    // shift. With the present table that equals a real answer, so the result can't be used to
    // detect a bad language.
    return IsValid(language) ? kOffsetY[Index(language)] : 0.0f;
}

// Gives the enumerator's spelling, the reverse of ParseKey(). The two special values are handled
// by hand because they lie outside the range that indexes kKeyNames. The returned view refers to
// static text and may be kept. For an unknown number it is an empty view whose data() is null, so
// it must not be passed on as a C string.
std::string_view TextTable::KeyName(TextKey key) {
    // Has to come before the range test in the last line, which would turn this value into the
    // empty view.
    if (key == TextKey::NONE) return "NONE";
    // Like NONE, it has no row and fails IsValid(), yet gets a readable name, which ParseKey()
    // needs to recognise it.
    if (key == TextKey::TOTAL) return "TOTAL";
    // A valid key indexes the names directly: SELECT_LEVEL, number 1, gives the second name of the
    // list. The test comes first because a built-in array read with a bad index is undefined.
    return IsValid(key) ? kKeyNames[Index(key)] : std::string_view{};
}

// The counterpart of KeyName() for languages. The result is the identifier as spelled in the
// language list, not a name translated for players. TextExport::ToText() puts it at the start of
// each line, so renaming an entry in that list also changes the exported file.
std::string_view TextTable::LanguageName(TextLanguage language) {
    // The special values come first here too, since they have no column and the last line would
    // give them an empty view.
    if (language == TextLanguage::NONE) return "NONE";
    if (language == TextLanguage::TOTAL) return "TOTAL";
    // A number outside the range gives an empty view, so a caller that prints the result shows
    // nothing for it rather than a wrong language.
    return IsValid(language) ? kLanguageNames[Index(language)] : std::string_view{};
}

// Finds a key by producing each name through KeyName() and comparing, so the two directions can't
// drift apart and a new key needs no change here. The match is exact: case, underscores and spaces
// count, and "skip" doesn't find SKIP. The search is linear, with up to KEY_COUNT + 2 comparisons,
// which is fine for occasional parsing but adds up if done for many texts in every frame.
std::optional<TextKey> TextTable::ParseKey(std::string_view name) {
    // Runs from -1 to KEY_COUNT inclusive, one step beyond the valid range on either side, so that
    // NONE and TOTAL are tried as well. This needs NONE to be -1 and TOTAL to be KEY_COUNT. With
    // other values their names would not be found, and an empty name would match the empty view
    // that KeyName() gives for the gap.
    for (int i = -1; i <= KEY_COUNT; ++i) {
        // string_view compares contents and not addresses, so the name may come from any buffer
        // and needs no terminating zero. A result of NONE or TOTAL counts as found, so a caller
        // that needs a real text has to test the key with IsValid() afterwards.
        if (KeyName(static_cast<TextKey>(i)) == name) return static_cast<TextKey>(i);
    }
    // An unknown name is reported as no value rather than as NONE, since NONE is itself a name
    // that can be parsed. Callers can thus tell a deliberate "NONE" from a misspelt key.
    return std::nullopt;
}

// Does for language names what ParseKey() does for keys, with LanguageName() as the source of the
// names. It accepts the identifiers of the language list, not short codes such as "EN" or "de", so
// a caller that has a system locale must translate it first.
std::optional<TextLanguage> TextTable::ParseLanguage(std::string_view name) {
    // With ten languages the loop tries twelve values, -1 to 10. As with the keys, the outer two
    // are there for NONE and TOTAL and depend on those having exactly these numbers.
    for (int i = -1; i <= LANGUAGE_COUNT; ++i) {
        // The whole name has to match; a prefix such as "ENG" is not enough. NONE and TOTAL are
        // returned as found values here too, although they have no column.
        if (LanguageName(static_cast<TextLanguage>(i)) == name) return static_cast<TextLanguage>(i);
    }
    // Reached only when no name matched. The choice of a fallback language is left to the caller.
    return std::nullopt;
}

}  // namespace Kestrum::Language
